// join_path.h: a name joined to a folder, without doubling the separator.
#pragma once

#include <string>
#include <string_view>

namespace zephyn::files {

// dir + "/" + name; no "/" is added after a dir that already ends in "/" or "\"; an empty dir gives the name.
std::string joinPath(std::string_view dir, std::string_view name);

}  // namespace zephyn::files
