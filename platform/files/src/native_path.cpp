// native_path.cpp: stored Windows-form paths (drive letters, "\", any letter case) to native paths.
#include "zephyn/files/native_path.h"

#include "zephyn/files/join_path.h"
#include "zephyn/text/ascii.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace zephyn::files {
namespace {

constexpr std::string_view kProgramToken = "&ZephynPath";

bool isLetter(char c) { return text::asciiUpper(c) >= 'A' && text::asciiUpper(c) <= 'Z'; }
bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// The entry of the folder whose name equals part without regard to case; the first in
// byte order when several do, so the choice does not depend on the folder's order.
std::string findNoCase(const std::string& folder, const std::string& part) {
  std::vector<std::string> matches;
  if (DIR* d = opendir(folder.empty() ? "." : folder.c_str())) {
    while (dirent* e = readdir(d))
      if (text::equalsNoCase(e->d_name, part)) matches.emplace_back(e->d_name);
    closedir(d);
  }
  if (matches.empty()) return {};
  return *std::min_element(matches.begin(), matches.end());
}

// Where the stored text starts from, and the rest of it.
struct Start {
  std::string base;
  std::string_view rest;
  bool driveRoot = false;  // ".." cannot climb above it
};

Start startOf(std::string_view s, const std::string& programDirectory) {
  if (s.size() >= kProgramToken.size() && text::equalsNoCase(s.substr(0, kProgramToken.size()), kProgramToken))
    return {programDirectory, s.substr(kProgramToken.size()), false};
  if (s.size() >= 2 && isLetter(s[0]) && s[1] == ':') return {driveFolder(s[0], programDirectory), s.substr(2), true};
  if (s[0] == '\\') return {driveFolder('c', programDirectory), s, true};
  if (s[0] == '/') return {"/", s, false};
  return {programDirectory, s, false};
}

std::vector<std::string> partsOf(std::string_view rest, bool driveRoot) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < rest.size()) {
    size_t end = i;
    while (end < rest.size() && !isSeparator(rest[end])) ++end;
    std::string part(rest.substr(i, end - i));
    i = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == ".." && !parts.empty() && parts.back() != "..") {
      parts.pop_back();
    } else if (part != ".." || !driveRoot) {
      parts.push_back(part);
    }
  }
  return parts;
}

}  // namespace

std::string driveFolder(char letter, const std::string& programDirectory) {
  return joinPath(joinPath(programDirectory, "drives"), std::string(1, text::asciiLower(letter)));
}

std::string nativePath(std::string_view stored, const std::string& programDirectory) {
  std::string_view s = text::trimView(stored);
  if (s.empty()) return {};
  Start start = startOf(s, programDirectory);
  std::string path = start.base;
  bool resolving = true;  // once a part matches nothing, the parts below it cannot exist
  for (const std::string& part : partsOf(start.rest, start.driveRoot)) {
    std::string next = joinPath(path, part);
    if (resolving && part != ".." && !exists(next)) {
      std::string found = findNoCase(path, part);
      if (found.empty()) resolving = false; else next = joinPath(path, found);
    }
    path = next;
  }
  return path;
}

}  // namespace zephyn::files
