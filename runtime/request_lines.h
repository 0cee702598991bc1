// Automation requests cut from a byte stream, one per line end, for both the headless and the window
// backends. A line over the limit is never held: its bytes are dropped as they come, and it is handed out
// once, marked too long, when its line end arrives, so every line sent still gets exactly one reply.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace tvx {

// No request of the protocol comes near this; a longer line is a fault of the tester's script.
constexpr size_t kMaxRequestLine = 1 << 20;

struct RequestLine {
    std::string text;  // without its line end ("\n" or "\r\n"); empty when too long
    bool tooLong = false;
};

class RequestLines {
public:
    explicit RequestLines(size_t maxLine = kMaxRequestLine) : max_(maxLine) {}
    // Appends the lines these bytes complete.
    void feed(const char* data, size_t size, std::vector<RequestLine>& out);
    // The input has ended: a last line without its line end still counts.
    void finish(std::vector<RequestLine>& out);
    // Bytes held for the line not yet ended; never more than the limit and a "\r".
    size_t held() const { return part_.size(); }

private:
    void endLine(std::vector<RequestLine>& out);
    size_t max_;
    std::string part_;
    bool skipping_ = false;  // the current line went over the limit
};

}  // namespace tvx
