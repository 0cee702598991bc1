// Lines from standard input without blocking, for automation while a window runs its loop.
#pragma once
#include <vector>

#include "runtime/request_lines.h"

namespace tvx {

class StdinLines {
public:
    explicit StdinLines(int fd = 0) : fd_(fd) {}
    // Appends the complete lines that have arrived (a line over the limit once, marked too long); never waits.
    void poll(std::vector<RequestLine>& out);
    // The input has ended and every line has been handed out.
    bool ended() const { return eof_; }

private:
    int fd_;
    RequestLines lines_;
    bool eof_ = false;
};

}  // namespace tvx
