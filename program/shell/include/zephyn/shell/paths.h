// paths.h: joining names to directories and the existence tests the settings code needs.
#pragma once

#include <string>
#include <string_view>

namespace zephyn::shell {

// dir + "/" + name, without doubling a separator; an empty dir gives the name.
std::string joinPath(std::string_view dir, std::string_view name);

bool fileExists(const std::string& nativePathName);
bool directoryExists(const std::string& nativePathName);

}  // namespace zephyn::shell
