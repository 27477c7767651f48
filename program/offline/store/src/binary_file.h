// binary_file.h: reading a small file whole and writing or deleting it, for the marks files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace zephyn::store {

// The file's bytes; an empty string for a missing file; no value when it exists but cannot be read.
std::optional<std::string> readFileOrEmpty(const std::string& path);

// The file's length, 0 when it is missing.
size_t fileLength(const std::string& path);

// Rewrites the file atomically with bytes; empty bytes delete it.
std::error_code replaceOrDelete(const std::string& path, std::string_view bytes);

// Little-endian fields of the records.
inline uint32_t readLe32(const char* p) {
  auto b = [&](int i) { return uint32_t(static_cast<unsigned char>(p[i])); };
  return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}
inline uint16_t readLe16(const char* p) {
  return uint16_t(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1]) << 8);
}
inline void appendLe32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}
inline void appendLe16(std::string& out, uint16_t v) {
  out.push_back(char(v & 0xff));
  out.push_back(char(v >> 8));
}

}  // namespace zephyn::store
