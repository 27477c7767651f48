// secret_memory.cpp: core dumps off and the dumpable flag cleared; secrets overwritten before release.
#include "zephyn/shell/secret_memory.h"

#include <cstring>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace zephyn::shell {

bool keepSecretsOutOfCoreDumps() {
  struct rlimit none {0, 0};
  bool ok = ::setrlimit(RLIMIT_CORE, &none) == 0;
  return ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0 && ok;
}

void wipeSecret(std::string& secret) {
  // The whole capacity: a shorter value may have replaced a longer one in the same buffer.
  if (secret.capacity() > 0) ::explicit_bzero(secret.data(), secret.capacity());
  secret.clear();
}

}  // namespace zephyn::shell
