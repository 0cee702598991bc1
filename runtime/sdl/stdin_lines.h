// Lines from standard input without blocking, for automation while a window runs its loop.
#pragma once
#include <string>
#include <vector>

namespace tvx {

class StdinLines {
public:
    explicit StdinLines(int fd = 0) : fd_(fd) {}
    // Appends the complete lines that have arrived (without their line ends); never waits.
    void poll(std::vector<std::string>& out);
    // The input has ended and every line has been handed out.
    bool ended() const { return eof_ && buf_.empty(); }

    // A line longer than this is handed out in pieces rather than held without bound.
    static constexpr size_t kMaxLine = 1 << 20;

private:
    int fd_;
    std::string buf_;
    bool eof_ = false;
};

}  // namespace tvx
