/*
 * Takes whatever input has arrived on the descriptor, in chunks of up to 4096 bytes, and passes it
 * to the line splitter, stopping when nothing is ready or the input ends.
 */
#include "runtime/sdl/stdin_lines.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace tvx {

void StdinLines::poll(std::vector<RequestLine>& out) {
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
        // End of input, or an error other than EINTR and EAGAIN, is final: finish() runs once,
        // here.
        if (n <= 0) {
            eof_ = true;
            lines_.finish(out);
            break;
        }
        lines_.feed(chunk, static_cast<size_t>(n), out);
    }
}

}  // namespace tvx
