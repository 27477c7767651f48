// paths.h: the library's path rules (split, merge, make absolute), shared by the file exports and the readers.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace zphn {

// Both "\" and "/" separate; a drive is a letter and ":" at the start.
inline bool isSeparator(char c) { return c == '\\' || c == '/'; }
bool hasDrive(const char* path);

// The limits of this platform's paths (the parts are cut to them; longer merged paths fail).
constexpr size_t kMaxPath = 4095;
constexpr size_t kMaxDirectory = 4095;
constexpr size_t kMaxName = 255;
constexpr size_t kMaxExtension = 255;

struct PathParts {
  std::string drive;      // "C:" or empty
  std::string directory;  // with its leading and trailing separators, "\DATA\MSGS\"
  std::string name;       // without the extension
  std::string extension;  // with its dot, ".MSG"
};

// Leading blanks are skipped; a last part "." or ".." is a directory.
PathParts splitPath(const char* path);

// Drive letter, directory (a separator added when missing), name, extension (a dot added
// when missing). Empty when the result would pass kMaxPath.
std::string makePath(const char* drive, const char* directory, const char* name, const char* extension);

// The absolute form of a path, relative parts taken from currentDirectory (a Windows-form
// "C:\DATA" or a native "/home/pat"); "." and ".." resolved. No value when a ".." climbs
// above the root or the result passes kMaxPath. The result separates with "\" when it has a
// drive and with "/" otherwise.
std::optional<std::string> fullPath(const char* path, const std::string& currentDirectory);

// True for "X:\" (or "X:/"): the root of a drive.
bool isDriveRoot(const std::string& path);

}  // namespace zphn
