// path_util.h: the few things the engine asks of a native path: its name, its directory, a name joined
// to a directory, and whether something is there.
#pragma once

#include "zephyn/files/join_path.h"

#include <string>

namespace zephyn::online {

std::string baseName(const std::string& path);     // after the last "/" or "\"
std::string directoryOf(const std::string& path);  // before the last "/"; "." when there is none
using files::joinPath;
bool pathExists(const std::string& path);           // anything at all by that name
bool regularFileExists(const std::string& path);

// ETX (Ctrl+C): wakes the host, interrupts what it is doing.
inline constexpr char kEtx = 3;

}  // namespace zephyn::online
