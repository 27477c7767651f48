// text_helpers.h: the few ASCII text helpers the builder needs: the store's, and lower-case folding.
#pragma once

#include "zephyn/store/store_text.h"

namespace zephyn::builder::text {

using store::text::equalsNoCase;
using store::text::isBlank;
using store::text::trim;
using store::text::upper;
using store::text::upperCase;

inline char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

}  // namespace zephyn::builder::text
