// latin1.h: texts of one byte per character (the host's, the captures') turned into UTF-8 for what shows them.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace zephyn::text {

// Each byte is the Latin-1 character of its number: those from 0x80 take two UTF-8 bytes.
inline std::string utf8FromLatin1(std::string_view bytes) {
  auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
  if (std::all_of(bytes.begin(), bytes.end(), ascii)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char ch : bytes) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace zephyn::text
