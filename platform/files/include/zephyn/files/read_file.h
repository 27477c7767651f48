// read_file.h: reading a whole file (telling a missing file from one that cannot be read) and its lines.
#pragma once

#include <string>
#include <system_error>
#include <vector>

namespace zephyn::files {

// Reads a whole file. A missing file gives std::errc::no_such_file_or_directory. When given, *opened
// tells whether the file could be opened at all (a folder opens but cannot be read).
std::error_code readWholeFile(const std::string& path, std::string& content, bool* opened = nullptr);

// The file's lines appended to lines, split at LF; a CR before the LF (or a lone CR at the very end)
// belongs to the line end; a last line without its line end is kept. False when it cannot be read.
// (Settings and capture lists, where a file of CR alone is split at CR too, use profile::splitLines.)
bool readLines(const std::string& path, std::vector<std::string>& lines);

}  // namespace zephyn::files
