// Cutting automation input into request lines: one line out per line in, wherever the reads split the
// bytes, and a line over the limit handed out once as too long without its bytes being kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/request_lines.h"

using tvx::RequestLine;
using tvx::RequestLines;

namespace {

constexpr size_t kLimit = 8;
const char* kTooLong = "<too long>";

// The lines as text, a too-long one as kTooLong.
std::vector<std::string> cut(const std::vector<std::string>& reads, bool ended, size_t* held = nullptr) {
    RequestLines reader(kLimit);
    std::vector<RequestLine> lines;
    size_t most = 0;
    for (const std::string& r : reads) {
        reader.feed(r.data(), r.size(), lines);
        most = std::max(most, reader.held());
    }
    if (ended) reader.finish(lines);
    if (held) *held = most;
    std::vector<std::string> out;
    for (auto& l : lines) {
        EXPECT_TRUE(!l.tooLong || l.text.empty());
        out.push_back(l.tooLong ? kTooLong : l.text);
    }
    return out;
}

struct Case {
    const char* what;
    std::vector<std::string> reads;
    bool ended;
    std::vector<std::string> lines;
};

TEST(RequestLines, OneLinePerLineEndWhereverReadsSplit) {
    const std::vector<Case> cases = {
        {"two in one read", {"ab\ncd\n"}, false, {"ab", "cd"}},
        {"one over three reads", {"a", "b", "c\n"}, false, {"abc"}},
        {"crlf, split between cr and lf", {"ab\r", "\ncd\r\n"}, false, {"ab", "cd"}},
        {"empty lines are lines", {"\n\r\n"}, false, {"", ""}},
        {"unended line waits", {"ab"}, false, {}},
        {"unended line at the end of input", {"ab"}, true, {"ab"}},
        {"nothing at the end of input", {"ab\n"}, true, {"ab"}},
        {"exactly the limit", {"12345678\n"}, false, {"12345678"}},
        {"exactly the limit with crlf", {"12345678\r\n"}, false, {"12345678"}},
        {"one over the limit", {"123456789\n"}, false, {kTooLong}},
        {"one over the limit ending in cr", {"123456789\r\n"}, false, {kTooLong}},
        {"far over, in pieces, then short lines",
         {"1234", "56789abc", "defgh", "\nok\nfine\n"},
         false,
         {kTooLong, "ok", "fine"}},
        {"two too long in a row", {"123456789012\n123456789012\n"}, false, {kTooLong, kTooLong}},
        {"too long at the end of input", {"123456789012"}, true, {kTooLong}},
        {"one over the limit at the end of input", {"123456789"}, true, {kTooLong}},
        {"the limit and a cr at the end of input", {"12345678\r"}, true, {"12345678"}},
        {"too long still coming", {"123456789012"}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cut(c.reads, c.ended), c.lines);
    }
}

TEST(RequestLines, HoldsNoMoreThanTheLimit) {
    size_t held = 0;
    std::vector<std::string> reads(100, "0123456789");
    reads.push_back("\n{}\n");
    EXPECT_EQ(cut(reads, false, &held), (std::vector<std::string>{kTooLong, "{}"}));
    EXPECT_LE(held, kLimit + 1);
}

}  // namespace
