#include "runtime/sdl/stdin_lines.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace tvx {

void StdinLines::poll(std::vector<std::string>& out) {
    char chunk[4096];
    // Bounded: a flood of input must not starve the frame loop.
    for (int reads = 0; !eof_ && reads < 64; ++reads) {
        pollfd p{fd_, POLLIN, 0};
        int ready = ::poll(&p, 1, 0);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) break;
        ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) {
            eof_ = true;
            break;
        }
        buf_.append(chunk, static_cast<size_t>(n));
    }
    size_t start = 0;
    for (;;) {
        size_t nl = buf_.find('\n', start);
        if (nl == std::string::npos) break;
        size_t end = nl > start && buf_[nl - 1] == '\r' ? nl - 1 : nl;
        out.emplace_back(buf_, start, end - start);
        start = nl + 1;
    }
    buf_.erase(0, start);
    while (buf_.size() >= kMaxLine) {
        out.emplace_back(buf_, 0, kMaxLine);
        buf_.erase(0, kMaxLine);
    }
    // A last line without its line end still counts once the input is over.
    if (eof_ && !buf_.empty()) {
        out.push_back(std::move(buf_));
        buf_.clear();
    }
}

}  // namespace tvx
