// main.cpp: zephyn-hostsim: opens the cable, loads the world and serves one call after another.
#include <csignal>
#include <cstdio>
#include <memory>
#include <random>

#include "call.h"
#include "host/service.h"
#include "host/session.h"
#include "line.h"
#include "modem.h"
#include "options.h"

#ifndef HOSTSIM_DEFAULT_WORLD
#define HOSTSIM_DEFAULT_WORLD ""
#endif

namespace {
// The handler only sets the flag, since little else is allowed inside a signal handler; the loops
// that wait notice it and end.
void onSignal(int) { hostsim::g_stopping = true; }
}  // namespace

int main(int argc, char** argv) {
  using namespace hostsim;
  Options options;
  std::string message;
  switch (parseOptions(argc, argv, options, message)) {
    case ParseResult::Help:
      std::fputs(helpText().c_str(), stdout);
      return 0;
    case ParseResult::Error:
      std::fprintf(stderr, "zephyn-hostsim: %s\n", message.c_str());
      return 2;
    case ParseResult::Run:
      break;
  }
  if (options.world.empty()) options.world = HOSTSIM_DEFAULT_WORLD;

  Service service(options);
  // The recorder is opened only once the world has loaded, so message holds the text of whichever
  // step failed.
  if (!loadWorld(options.world, service.world, message) || !service.recorder.open(options.record, message)) {
    std::fprintf(stderr, "zephyn-hostsim: %s\n", message.c_str());
    return 2;
  }
  Transcript transcript;
  if (!options.transcript.empty() && !transcript.open(options.transcript)) {
    std::fprintf(stderr, "zephyn-hostsim: cannot write %s\n", options.transcript.c_str());
    return 2;
  }

  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  // Without this, a write to a connection the program has closed would kill the simulator instead
  // of returning an error.
  std::signal(SIGPIPE, SIG_IGN);

  std::unique_ptr<Line> line = options.pty.empty() ? openTcpLine(options.tcp, message) : openPtyLine(options.pty, message);
  if (!line) {
    std::fprintf(stderr, "zephyn-hostsim: %s\n", message.c_str());
    return 2;
  }
  std::printf("zephyn-hostsim: ready on %s\n", line->describe().c_str());
  // Output to a pipe is buffered, so a script waiting for the ready line would not see it without
  // the flush.
  std::fflush(stdout);

  std::mt19937 rng(options.seed);
  Wire wire(*line, transcript, options);
  // Each call gets a fresh Session, while service lives on across calls.
  Modem modem(wire, options, [&](Call& call) { Session(service, call).run(); }, rng);
  while (!g_stopping) {
    if (!line->awaitPeer()) break;
    if (modem.serve()) line->drop();
    // A program that leaves without a completed call does not use up the once option.
    if (options.once && modem.callsCompleted() > 0) break;
  }
  transcript.flush();
  return 0;
}
