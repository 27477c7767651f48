// paths.cpp: splitting a path into drive, directory, name and extension, merging parts, making a path absolute.
#include "paths.h"

#include "text.h"

#include <cstring>
#include <vector>

namespace zphn {
namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

size_t lastSeparator(const std::string& s) { return s.find_last_of("\\/"); }

std::string cut(std::string s, size_t limit) {
  if (s.size() > limit) s.resize(limit);
  return s;
}

// The separator a merged path goes on with: the directory's own, else "\" for a drive path
// and "/" (this platform's) for one without.
char separatorFor(const std::string& directory, bool drive) {
  size_t at = lastSeparator(directory);
  if (at != std::string::npos) return directory[at];
  return drive ? '\\' : '/';
}

// Adds each part of a relative path to the stack of parts; false when ".." climbs above the root.
bool pushParts(std::vector<std::string>& parts, const std::string& path) {
  size_t i = 0;
  while (i <= path.size()) {
    size_t end = path.find_first_of("\\/", i);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(i, end - i);
    i = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (parts.empty()) return false;
      parts.pop_back();
    } else {
      parts.push_back(part);
    }
  }
  return true;
}

}  // namespace

bool hasDrive(const char* path) { return path && isLetter(path[0]) && path[1] == ':'; }

bool isDriveRoot(const std::string& path) {
  return path.size() == 3 && hasDrive(path.c_str()) && isSeparator(path[2]);
}

PathParts splitPath(const char* path) {
  PathParts parts;
  if (!path) return parts;
  std::string rest(SkipBlanks(path));
  if (rest.size() > kMaxPath) rest.resize(kMaxPath);
  if (hasDrive(rest.c_str())) {
    parts.drive = rest.substr(0, 2);
    rest.erase(0, 2);
  }
  size_t sep = lastSeparator(rest);
  size_t nameStart = sep == std::string::npos ? 0 : sep + 1;
  std::string last = rest.substr(nameStart);
  if (last == "." || last == "..") {  // names a directory: all of it is the directory
    parts.directory = cut(rest, kMaxDirectory);
    return parts;
  }
  size_t dot = last.rfind('.');
  if (dot != std::string::npos) parts.extension = cut(last.substr(dot), kMaxExtension);
  parts.name = cut(last.substr(0, dot), kMaxName);
  parts.directory = cut(rest.substr(0, nameStart), kMaxDirectory);
  return parts;
}

std::string makePath(const char* drive, const char* directory, const char* name, const char* extension) {
  std::string path;
  bool withDrive = drive && *drive;
  if (withDrive) {
    path += drive[0];
    path += ':';
  }
  if (directory && *directory) {
    std::string dir(directory);
    path += dir;
    if (!isSeparator(dir.back())) path += separatorFor(dir, withDrive);
  }
  if (name) path += name;
  if (extension && *extension) {
    if (extension[0] != '.') path += '.';
    path += extension;
  }
  return path.size() > kMaxPath ? std::string() : path;
}

std::optional<std::string> fullPath(const char* path, const std::string& currentDirectory) {
  std::string rest = path ? path : "";
  std::string drive;
  bool currentHasDrive = hasDrive(currentDirectory.c_str());
  std::string currentRest = currentHasDrive ? currentDirectory.substr(2) : currentDirectory;
  if (hasDrive(rest.c_str())) {
    drive = rest.substr(0, 2);
    rest.erase(0, 2);
    // Another drive than the current one: its current directory is its root.
    if (!currentHasDrive || asciiUpper(currentDirectory[0]) != asciiUpper(drive[0])) currentRest.clear();
  } else if (currentHasDrive) {
    drive = std::string(1, asciiUpper(currentDirectory[0])) + ":";
  }
  std::vector<std::string> parts;
  bool absolute = !rest.empty() && isSeparator(rest[0]);
  if (!absolute && !pushParts(parts, currentRest)) return std::nullopt;
  if (!pushParts(parts, rest)) return std::nullopt;
  char sep = drive.empty() ? '/' : '\\';
  std::string result = drive;
  for (const std::string& part : parts) result += sep + part;
  if (parts.empty()) result += sep;  // the root itself
  if (result.size() > kMaxPath) return std::nullopt;
  return result;
}

}  // namespace zphn
