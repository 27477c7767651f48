// replace_token.cpp: exact-case replacement of every occurrence of a token.
#include "zephyn/shell/replace_token.h"

namespace zephyn::shell {

std::string ReplaceToken(std::string_view text, std::string_view token, std::string_view value) {
  if (token.empty()) return std::string(text);
  std::string out;
  size_t from = 0;
  for (size_t at = text.find(token); at != std::string_view::npos; at = text.find(token, from)) {
    out.append(text, from, at - from);
    out.append(value);
    from = at + token.size();
  }
  out.append(text, from, std::string_view::npos);
  return out;
}

}  // namespace zephyn::shell
