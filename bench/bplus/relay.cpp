// relay.cpp: joins two ends of a line (commands on their standard input and output, or devices)
// and passes bytes both ways at a nominal serial rate, as a modem link would.
//
//   zephyn-bench-relay [--rate BPS] [--timeout S] {--line PATH | -- CMD ARGS...} {--line PATH | -- CMD ARGS...}
//
// A byte takes ten bit times (start, eight data, stop). Each direction holds at most 4 KB in
// flight, like a modem's buffer, so a sender that outruns the line is held back. The relay ends
// when both commands have exited (or a command side has exited and the other side is a
// device), and prints the elapsed seconds on standard error.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct End {
    int fd = -1;
    pid_t child = -1;
    bool exited = false;
    bool closed = false;
};

struct Direction {
    std::string buffer;
    double credit = 0;
    size_t passed = 0;
};

constexpr size_t kInFlight = 4096;

void makeRaw(int fd)
{
    termios t{};
    if (tcgetattr(fd, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(fd, TCSANOW, &t);
    }
}

bool openEnd(std::vector<char*>& args, const char* line, End& end)
{
    if (line) {
        end.fd = ::open(line, O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (end.fd < 0)
            return false;
        makeRaw(end.fd);
        return true;
    }
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0)
        return false;
    args.push_back(nullptr);
    end.child = fork();
    if (end.child == 0) {
        dup2(pair[1], 0);
        dup2(pair[1], 1);
        close(pair[0]);
        close(pair[1]);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(pair[1]);
    end.fd = pair[0];
    fcntl(end.fd, F_SETFL, O_NONBLOCK);
    return true;
}

// Reads what the source has, as far as the direction's buffer allows.
void take(End& from, Direction& d)
{
    if (from.closed || d.buffer.size() >= kInFlight)
        return;
    char block[kInFlight];
    ssize_t n = ::read(from.fd, block, kInFlight - d.buffer.size());
    if (n > 0)
        d.buffer.append(block, static_cast<size_t>(n));
    else if (n == 0 || (errno != EAGAIN && errno != EINTR && errno != EIO))
        from.closed = true;
}

// Writes as many bytes as the rate allows since the last round.
void give(Direction& d, End& to, double seconds, double bytesPerSecond)
{
    d.credit = std::min(d.credit + seconds * bytesPerSecond, 64.0);
    if (d.buffer.empty()) {
        d.credit = std::min(d.credit, 1.0);
        return;
    }
    size_t allowed = std::min(d.buffer.size(), static_cast<size_t>(d.credit));
    if (allowed == 0 || to.closed)
        return;
    ssize_t n = ::write(to.fd, d.buffer.data(), allowed);
    if (n > 0) {
        d.buffer.erase(0, static_cast<size_t>(n));
        d.credit -= static_cast<double>(n);
        d.passed += static_cast<size_t>(n);
    }
}

void reap(End& end)
{
    if (end.child > 0 && !end.exited) {
        int status = 0;
        if (waitpid(end.child, &status, WNOHANG) == end.child)
            end.exited = true;
    }
}

bool finished(const End& a, const End& b)
{
    bool aDone = a.child > 0 ? a.exited : true;
    bool bDone = b.child > 0 ? b.exited : true;
    if (a.child < 0 && b.child < 0)
        return false;
    return (a.child > 0 && b.child > 0) ? aDone && bDone : (a.child > 0 ? aDone : bDone);
}

} // namespace

int main(int argc, char** argv)
{
    signal(SIGPIPE, SIG_IGN);
    double rate = 115200;
    double timeout = 600;
    std::vector<char*> sides[2];
    const char* lines[2] = {nullptr, nullptr};
    int side = -1;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (side >= 0 && side < 2 && arg != "--" && arg != "--line" && !sides[side].empty()) {
            sides[side].push_back(argv[i]);
        } else if (arg == "--rate" && i + 1 < argc) {
            rate = std::atof(argv[++i]);
        } else if (arg == "--timeout" && i + 1 < argc) {
            timeout = std::atof(argv[++i]);
        } else if (arg == "--line" && i + 1 < argc && side < 1) {
            lines[++side] = argv[++i];
        } else if (arg == "--" && side < 1) {
            ++side;
            if (i + 1 < argc)
                sides[side].push_back(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: zephyn-bench-relay [--rate BPS] [--timeout S] "
                                 "{--line PATH | -- CMD ...} {--line PATH | -- CMD ...}\n");
            return 2;
        }
    }
    if (side != 1) {
        std::fprintf(stderr, "zephyn-bench-relay: two ends are needed\n");
        return 2;
    }
    End ends[2];
    for (int s = 0; s < 2; ++s) {
        if (!openEnd(sides[s], lines[s], ends[s])) {
            std::fprintf(stderr, "zephyn-bench-relay: cannot open end %d: %s\n", s + 1, std::strerror(errno));
            return 1;
        }
    }
    const double bytesPerSecond = rate / 10.0;
    Direction ab, ba;
    auto start = Clock::now();
    auto last = start;
    while (!finished(ends[0], ends[1])) {
        pollfd fds[2] = {{ends[0].fd, POLLIN, 0}, {ends[1].fd, POLLIN, 0}};
        poll(fds, 2, 1);
        auto now = Clock::now();
        double seconds = std::chrono::duration<double>(now - last).count();
        last = now;
        take(ends[0], ab);
        take(ends[1], ba);
        give(ab, ends[1], seconds, bytesPerSecond);
        give(ba, ends[0], seconds, bytesPerSecond);
        reap(ends[0]);
        reap(ends[1]);
        if (std::chrono::duration<double>(now - start).count() > timeout) {
            std::fprintf(stderr, "zephyn-bench-relay: timed out\n");
            for (auto& e : ends)
                if (e.child > 0 && !e.exited)
                    kill(e.child, SIGTERM);
            return 1;
        }
    }
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::fprintf(stderr, "relay: %.3f s, %zu bytes one way, %zu the other\n", elapsed, ab.passed, ba.passed);
    return 0;
}
