// native_path.h: turning the paths that settings store (Windows form allowed) into paths to open.
#pragma once

#include <string>
#include <string_view>

namespace zephyn::shell {

// A stored path as the file system wants it: separators "\" become "/". The program directory
// is native already; stored paths are mostly "&ZephynPath" plus a relative part.
std::string nativePath(std::string_view stored);

// dir + "/" + name, without doubling a separator; an empty dir gives the name.
std::string joinPath(std::string_view dir, std::string_view name);

bool fileExists(const std::string& nativePathName);
bool directoryExists(const std::string& nativePathName);

}  // namespace zephyn::shell
