// bplus_host.cpp: a host side of a B Plus download on standard input and output, for timing the
// program's side through the relay when no simulated service is at hand.
//
//   zephyn-bench-bplus-host FILE [--window N] [--block BYTES] [--check 0|1]
#include "line_io.h"
#include "loopback_host.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

// Plays the sending host for one file: it loads the file into a LoopbackHost, turns the options
// into that host's offer, and then carries bytes between the line and the host until the host is
// done or the line closes. The host itself does no input or output; it takes bytes through feed
// and leaves its answers in out. The exit code is 0 only when the host is done and has not failed.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: zephyn-bench-bplus-host FILE [--window N] [--block BYTES] [--check 0|1]\n");
        return 2;
    }
    bplus_test::LoopbackHost host;
    std::ifstream in(argv[1], std::ios::binary);
    host.file.assign(std::istreambuf_iterator<char>(in), {});
    host.requestName = "BENCH.BIN";
    host.requestFacts = " " + std::to_string(host.file.size());
    // Options come in name and value pairs. The block size is given in bytes but offered in units
    // of 128, so --block 1024 offers 8.
    for (int i = 2; i + 1 < argc; i += 2) {
        std::string arg = argv[i];
        int value = std::atoi(argv[i + 1]);
        if (arg == "--window")
            host.offer.windowSend = static_cast<uint8_t>(value);
        else if (arg == "--block")
            host.offer.blockSize = static_cast<uint8_t>(value / 128);
        else if (arg == "--check")
            host.offer.checkMethod = static_cast<uint8_t>(value);
    }
    bench::Line line;
    // The program's side stays in terminal mode until it sees this ENQ, so it has to go out before
    // the loop.
    line.write(reinterpret_cast<const uint8_t*>("\x05"), 1);
    auto lastTick = std::chrono::steady_clock::now();
    uint8_t buffer[4096];
    while (!host.done && !line.closed) {
        size_t n = line.read(buffer, sizeof buffer, 10);
        host.feed(std::string(reinterpret_cast<const char*>(buffer), n));
        if (!host.out.empty()) {
            line.write(reinterpret_cast<const uint8_t*>(host.out.data()), host.out.size());
            host.out.clear();
        }
        // The read above waits at most 10 ms, so a quiet line still gets its tick about once a
        // second.
        if (std::chrono::steady_clock::now() - lastTick >= std::chrono::seconds(1)) {
            lastTick = std::chrono::steady_clock::now();
            host.tick();
        }
    }
    std::fprintf(stderr, "bplus-host: %s, %d time-outs, %d NAKs\n", host.done && !host.failed ? "sent" : "failed",
                 host.timeouts, host.naks);
    return host.done && !host.failed ? 0 : 1;
}
