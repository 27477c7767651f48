// service.h: the state of the simulated service that outlives a call: the world as changed by the calls,
// the recorder and the fault counters.
#pragma once

#include "host/recorder.h"
#include "options.h"
#include "world.h"

namespace hostsim {

struct Service {
  const Options& options;
  World world;
  Recorder recorder;
  int logonAttempts = 0;   // across calls, for --reject-logons
  bool transferDropped = false;   // --drop-in-transfer has struck
  int itemsStored = 0;            // posts and mails stored, across calls, for --drop-after-confirm

  explicit Service(const Options& o) : options(o) {}
  std::string userId() const { return options.user.empty() ? world.account.userId : options.user; }
  std::string userName() const { return options.userName.empty() ? world.account.name : options.userName; }
  bool passwordMatches(const std::string& typed) const;
};

}  // namespace hostsim
