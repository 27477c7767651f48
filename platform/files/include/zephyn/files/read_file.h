// read_file.h: reading a whole file (telling a missing file from one that cannot be read) and its lines.
#pragma once

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace zephyn::files {

// Reads a whole file. A missing file gives std::errc::no_such_file_or_directory. When given, *opened
// tells whether the file could be opened at all (a folder opens but cannot be read).
std::error_code readWholeFile(const std::string& path, std::string& content, bool* opened = nullptr);

// The text split at LF; a CR before the LF (or a lone CR at the very end) belongs to the line end.
// A last line without its line end is kept; an empty text has no lines.
std::vector<std::string> splitLines(std::string_view text);

// The file's lines as splitLines gives them, appended to lines; false when it cannot be read.
bool readLines(const std::string& path, std::vector<std::string>& lines);

}  // namespace zephyn::files
