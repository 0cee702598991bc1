// Fuzz target for the automation request reader: bytes cut into lines in reads of sizes the bytes choose
// give exactly one line per line end (and one for an unended last line), none longer than the limit,
// with never more than the limit held; each line then reads as a request or gives an error message.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/automation.h"
#include "runtime/request_lines.h"

namespace {

// Small enough that the fuzzer reaches it often; the cutting is the same at any limit.
constexpr size_t kLimit = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte chooses the read size, as a pipe splits the same bytes differently each run.
    const size_t step = 1 + data[0] % 97;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const size_t n = size - 1;

    tvx::RequestLines reader(kLimit);
    std::vector<tvx::RequestLine> lines;
    for (size_t at = 0; at < n; at += step) {
        reader.feed(bytes + at, std::min(step, n - at), lines);
        if (reader.held() > kLimit + 1) std::abort();
    }
    reader.finish(lines);

    size_t ends = static_cast<size_t>(std::count(bytes, bytes + n, '\n'));
    if (n > 0 && bytes[n - 1] != '\n') ++ends;
    if (lines.size() != ends) std::abort();

    // Read back the same way in one piece: the reads' sizes must not change what the lines are.
    tvx::RequestLines whole(kLimit);
    std::vector<tvx::RequestLine> once;
    whole.feed(bytes, n, once);
    whole.finish(once);
    if (once.size() != lines.size()) std::abort();
    for (size_t i = 0; i < lines.size(); ++i) {
        const tvx::RequestLine& l = lines[i];
        if (l.tooLong != once[i].tooLong || l.text != once[i].text) std::abort();
        if (l.text.size() > kLimit || l.text.find('\n') != std::string::npos) std::abort();
        if (l.tooLong) continue;
        std::string error;
        auto request = tvx::parseRequest(l.text, error);
        if (!request && error.empty()) std::abort();
    }
    // The protocol's own limit, on a line as long as the fuzzer's input.
    std::string error;
    auto request = tvx::parseRequest(std::string(bytes, n), error);
    if (!request && error.empty()) std::abort();
    return 0;
}
