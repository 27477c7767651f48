// binary_file.cpp: whole-file reads and atomic rewrites (or deletion) of the marks files.
#include "binary_file.h"

#include "zephyn/files/atomic_write.h"
#include "zephyn/files/read_file.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace zephyn::store {

// Whole-file access in which a missing file and an empty one mean the same: reading gives an empty
// string for either, and storing nothing removes the file.
std::optional<std::string> readFileOrEmpty(const std::string& path) {
  std::string bytes;
  std::error_code error = files::readWholeFile(path, bytes);
  if (error == std::errc::no_such_file_or_directory) return std::string();
  if (error) return std::nullopt;
  return bytes;
}

size_t fileLength(const std::string& path) {
  struct stat st {};
  // Directories and other non-regular files count as length 0 too.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  return static_cast<size_t>(st.st_size);
}

std::error_code replaceOrDelete(const std::string& path, std::string_view bytes) {
  if (!bytes.empty()) return files::writeFileAtomically(path, bytes);
  // A file already gone counts as deleted, so clearing a list twice succeeds.
  if (std::remove(path.c_str()) != 0 && errno != ENOENT) return {errno, std::generic_category()};
  return {};
}

}  // namespace zephyn::store
