// atomic_write.h: whole-file reads and atomic rewrites (temporary file in the same directory, then rename).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace zephyn::profile {

// Writes `content` to a temporary file beside `path`, flushes it to disk and renames it over
// `path`. On any failure the temporary file is removed, the old file stays whole, and the error
// is returned. The new file keeps the old one's permissions, or gets `mode` when one is given
// (0600 for files that hold secrets); a file that did not exist gets `mode` or 0666 less umask.
// A symbolic link is followed: its target is replaced, the link stays.
std::error_code writeFileAtomically(const std::string& path, std::string_view content,
                                    std::optional<unsigned> mode = std::nullopt);

// Reads a whole file. A missing file gives std::errc::no_such_file_or_directory.
std::error_code readWholeFile(const std::string& path, std::string& content);

}  // namespace zephyn::profile
