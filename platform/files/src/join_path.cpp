// join_path.cpp: a name joined to a folder.
#include "zephyn/files/join_path.h"

namespace zephyn::files {

std::string joinPath(std::string_view dir, std::string_view name) {
  if (dir.empty()) return std::string(name);
  std::string out(dir);
  if (out.back() != '/' && out.back() != '\\') out += '/';
  out.append(name);
  return out;
}

}  // namespace zephyn::files
