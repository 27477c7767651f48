// secret_memory.h: keeping the opened password out of core dumps, and wiping it when it is no longer needed.
#pragma once

#include <string>

namespace zephyn::shell {

// From now on this process writes no core dump and cannot be attached to by other processes of the user
// (the opened password is in its memory). Idempotent; false when the system refused.
bool keepSecretsOutOfCoreDumps();

// Overwrites the text's whole buffer (in a way the compiler keeps) and empties it.
void wipeSecret(std::string& secret);

}  // namespace zephyn::shell
