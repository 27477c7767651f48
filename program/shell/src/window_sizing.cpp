// window_sizing.cpp: parsing and formatting of remembered window sizes and text-area fonts.
#include "zephyn/shell/window_sizing.h"

#include "zephyn/text/ascii.h"
#include "zephyn/profile/profile.h"

#include <vector>

namespace zephyn::shell {

namespace {

// The ";"-terminated fields of a value; text after the last ";" is not a field.
std::vector<std::string> terminatedFields(std::string_view value) {
  // An empty field between two ";" is kept as "", so the fields after it hold their positions.
  std::vector<std::string> out;
  size_t from = 0;
  for (size_t at = value.find(';'); at != std::string_view::npos; at = value.find(';', from)) {
    out.push_back(text::trim(value.substr(from, at - from)));
    from = at + 1;
  }
  return out;
}

// The clamp comes before the cast because a long can hold values that an int cannot; "2000000;"
// becomes 1000000.
int number(const std::string& field) {
  long n = profile::leadingNumber(field);
  return n > 1000000 ? 1000000 : (n < -1000000 ? -1000000 : static_cast<int>(n));
}

}  // namespace

// "0;640;480" gives nullopt, as its 480 has no ";" and only two fields count. Fields past the
// third are ignored.
std::optional<WindowSize> parseWindowSize(std::string_view value) {
  std::vector<std::string> f = terminatedFields(value);
  if (f.size() < 3) return std::nullopt;
  return WindowSize{number(f[0]), number(f[1]), number(f[2])};
}

// The closing ";" is required: without it parseWindowSize would find two fields and reject the
// value.
std::string formatWindowSize(const WindowSize& size) {
  return std::to_string(size.state) + ";" + std::to_string(size.width) + ";" + std::to_string(size.height) + ";";
}

// The defaults of WindowRestore stand when nothing is stored, when the state is neither 0 nor 2,
// or when a state 0 size has a side below 1.
WindowRestore restoreDecision(const std::optional<WindowSize>& stored) {
  WindowRestore r;
  if (!stored) return r;
  if (stored->state == 2) {
    r.action = WindowRestore::Maximize;
    r.centre = false;
  } else if (stored->state == 0 && stored->width >= 1 && stored->height >= 1) {
    r.action = WindowRestore::Resize;
    r.width = stored->width;
    r.height = stored->height;
  }
  return r;
}

std::optional<std::string> windowSizeToSave(WindowState state, int width, int height) {
  if (state != WindowState::Normal) return std::nullopt;
  return formatWindowSize(WindowSize{0, width, height});
}

std::optional<TextAreaFont> parseTextAreaFont(std::string_view value) {
  std::vector<std::string> f = terminatedFields(value);
  if (f.size() < 4) return std::nullopt;
  TextAreaFont font{number(f[0]) != 0, number(f[1]) != 0, f[2], number(f[3])};
  // Sizes 6 and 18 are both accepted.
  if (font.name.empty() || font.size < 6 || font.size > 18) return std::nullopt;
  return font;
}

}  // namespace zephyn::shell
