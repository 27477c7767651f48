// receive_filter.h: the receive translation: per received byte, a replacement text (possibly empty).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zephyn::serial {

class ReceiveFilter {
 public:
  // Every byte passes unchanged.
  void clearAll();
  // Installs (active) or removes the replacement of one byte.
  void set(unsigned char byte, std::string replacement, bool active = true);
  // The translation of one byte, appended to `out`.
  void translate(unsigned char byte, std::string& out) const;
  std::string apply(std::string_view bytes) const;

  // The standard translation: NUL and LF (and their 8-bit forms) dropped, CR (and 141) becomes CR LF,
  // every other byte with the eighth bit set loses it.
  void installStandard();

 private:
  std::array<std::optional<std::string>, 256> table_{};
};

// A filter line of a LOADFILTER file: "character=replacement". Each side is one character, a caret
// control ("^M"), a decimal code ("#13") or empty (the character is dropped). False when the line is not one.
bool parseFilterLine(const std::string& line, unsigned char& byte, std::string& replacement);

}  // namespace zephyn::serial
