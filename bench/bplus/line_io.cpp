// line_io.cpp: reading and writing the benchmark ends' line.
#include "line_io.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace bench {

// Waits with poll before each read, so a quiet line holds the caller no longer than the given
// time, and repeats partial writes until the whole block is out. Both directions share the closed
// flag: once end of file or a lasting error sets it, reads return 0 and writes do nothing.
bool Line::open(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0)
        return false;
    termios t{};
    if (tcgetattr(fd, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(fd, TCSANOW, &t);
    }
    in = out = fd;
    return true;
}

size_t Line::read(uint8_t* buffer, size_t size, int ms)
{
    if (closed)
        return 0;
    pollfd p{in, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0)
        return 0;
    ssize_t n = ::read(in, buffer, size);
    if (n <= 0) {
        // No bytes on a ready descriptor means end of file; EAGAIN and EINTR leave the line open
        // for another try.
        if (n == 0 || (errno != EAGAIN && errno != EINTR))
            closed = true;
        return 0;
    }
    return static_cast<size_t>(n);
}

void Line::write(const uint8_t* data, size_t n)
{
    while (n > 0 && !closed) {
        ssize_t done = ::write(out, data, n);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN) {
                pollfd p{out, POLLOUT, 0};
                poll(&p, 1, 100);
                continue;
            }
            closed = true;
            return;
        }
        data += done;
        n -= static_cast<size_t>(done);
    }
}

} // namespace bench
