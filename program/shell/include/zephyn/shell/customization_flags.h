// customization_flags.h: the six "Y"/"N" letters that say which configuration dialogs are complete.
#pragma once

#include <string>
#include <string_view>

namespace zephyn::shell {

inline constexpr std::string_view kCompleteFlags = "YYYYYY";
inline constexpr std::string_view kFreshFlags = "NNNNNN";

// Exactly six letters: a short value is padded with "N", a longer one cut; a letter other
// than "Y" (any case) counts as "N".
std::string normalizeFlags(std::string_view flags);

// Whether dialog `dialog` (1 to 6) is complete in normalized flags.
bool flagDone(std::string_view flags, int dialog);
std::string withFlagDone(std::string flags, int dialog);

}  // namespace zephyn::shell
