// replace_token.h: ReplaceToken, the exact-case token replacement shared by settings and the script builder.
#pragma once

#include <string>
#include <string_view>

namespace zephyn::shell {

// Replaces every occurrence of `token` (matched with its exact letter case) in `text` by `value`,
// from left to right; the search goes on behind each inserted value, so a value that contains
// the token is inserted once. An empty token leaves the text as it is.
std::string ReplaceToken(std::string_view text, std::string_view token, std::string_view value);

}  // namespace zephyn::shell
