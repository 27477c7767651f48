// trim.h: a text without the white space around it, for the names and filter lines the layer reads.
#pragma once

#include <cctype>
#include <string>

namespace zephyn::serial {

inline std::string trimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

}  // namespace zephyn::serial
