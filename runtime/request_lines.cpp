#include "runtime/request_lines.h"

#include <cstring>

namespace tvx {

void RequestLines::endLine(std::vector<RequestLine>& out) {
    if (!part_.empty() && part_.back() == '\r') part_.pop_back();
    // The one byte of slack is only for that "\r".
    if (skipping_ || part_.size() > max_) {
        out.push_back({{}, true});
    } else {
        out.push_back({std::move(part_), false});
    }
    part_.clear();
    skipping_ = false;
}

void RequestLines::feed(const char* data, size_t size, std::vector<RequestLine>& out) {
    while (size > 0) {
        const char* nl = static_cast<const char*>(std::memchr(data, '\n', size));
        size_t take = nl ? static_cast<size_t>(nl - data) : size;
        if (!skipping_) {
            // One byte of slack for the "\r" of a "\r\n" that ends a line of exactly the limit.
            if (part_.size() + take > max_ + 1) {
                skipping_ = true;
                part_.clear();
                part_.shrink_to_fit();
            } else {
                part_.append(data, take);
            }
        }
        if (!nl) break;
        endLine(out);
        data += take + 1;
        size -= take + 1;
    }
}

void RequestLines::finish(std::vector<RequestLine>& out) {
    if (skipping_ || !part_.empty()) endLine(out);
}

}  // namespace tvx
