// customization_flags.cpp: padding, cutting and setting the customization flags.
#include "zephyn/shell/customization_flags.h"

#include "zephyn/text/ascii.h"

namespace zephyn::shell {

// Keeps the customization state as one letter per dialog, counted from 1. Normalizing lays the
// stored letters over kFreshFlags, so "yxY" sets the first and third; the other functions read or
// set a single position.
std::string normalizeFlags(std::string_view flags) {
  std::string out(kFreshFlags);
  for (size_t i = 0; i < out.size() && i < flags.size(); ++i)
    if (text::asciiUpper(flags[i]) == 'Y') out[i] = 'Y';
  return out;
}

bool flagDone(std::string_view flags, int dialog) {
  return dialog >= 1 && static_cast<size_t>(dialog) <= flags.size() && flags[static_cast<size_t>(dialog) - 1] == 'Y';
}

std::string withFlagDone(std::string flags, int dialog) {
  flags = normalizeFlags(flags);
  // A number outside 1 to 6 changes nothing.
  if (dialog >= 1 && dialog <= 6) flags[static_cast<size_t>(dialog) - 1] = 'Y';
  return flags;
}

}  // namespace zephyn::shell
