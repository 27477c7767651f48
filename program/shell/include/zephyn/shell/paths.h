// paths.h: joining names to directories and the existence tests the settings code needs.
#pragma once

#include "zephyn/files/join_path.h"

#include <string>
#include <string_view>

namespace zephyn::shell {

using files::joinPath;

bool fileExists(const std::string& nativePathName);
bool directoryExists(const std::string& nativePathName);

}  // namespace zephyn::shell
