// sha256.h: SHA-256, so the world keeps a digest of the account's password rather than the password.
#pragma once

#include <string>

namespace hostsim {

// Lower-case hexadecimal digest of the bytes.
std::string sha256Hex(const std::string& bytes);

}  // namespace hostsim
