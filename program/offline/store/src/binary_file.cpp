// binary_file.cpp: whole-file reads and atomic rewrites (or deletion) of the marks files.
#include "binary_file.h"

#include "zephyn/files/atomic_write.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace zephyn::store {

namespace {
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
}  // namespace

std::optional<std::string> readWholeFile(const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    if (errno == ENOENT) return std::string();
    return std::nullopt;
  }
  std::string bytes;
  char buffer[8192];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, n);
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

size_t fileLength(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  return static_cast<size_t>(st.st_size);
}

std::error_code replaceOrDelete(const std::string& path, std::string_view bytes) {
  if (!bytes.empty()) return files::writeFileAtomically(path, bytes);
  if (std::remove(path.c_str()) != 0 && errno != ENOENT) return {errno, std::generic_category()};
  return {};
}

}  // namespace zephyn::store
