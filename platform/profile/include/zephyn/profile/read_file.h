// read_file.h: reading a whole file, telling a missing file from one that cannot be read.
#pragma once

#include <string>
#include <system_error>

namespace zephyn::profile {

// Reads a whole file. A missing file gives std::errc::no_such_file_or_directory.
std::error_code readWholeFile(const std::string& path, std::string& content);

}  // namespace zephyn::profile
