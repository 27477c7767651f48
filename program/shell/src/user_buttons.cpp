// user_buttons.cpp: reading the user button definition file.
#include "zephyn/shell/user_buttons.h"

#include "zephyn/files/native_path.h"
#include "zephyn/text/ascii.h"
#include "zephyn/profile/profile.h"
#include "zephyn/shell/file_names.h"
#include "zephyn/shell/replace_token.h"

namespace zephyn::shell {

namespace {

// Builds a button bar from a definition file for one of four positions. readButtonBar reads the
// grid first, since buttonOf needs the row and column counts to turn away buttons outside it. The
// position's own section comes before the plain one throughout: for single grid values, and then
// for the button at each place.
constexpr std::string_view kSection = "Button Bar Definition";
// The leading blank joins the word to kSection, as in "Button Bar Definition Top". The numeric
// value of ButtonBarPosition is the index, so the order here must follow that enum.
constexpr std::string_view kPositionWords[] = {" Top", " Bottom", " Left", " Right"};

// "a;b": both numbers, or nothing when either is missing or below 1.
std::optional<std::pair<int, int>> pairOf(const std::optional<std::string>& value) {
  if (!value) return std::nullopt;
  size_t semi = value->find(';');
  if (semi == std::string::npos) return std::nullopt;
  long a = profile::leadingNumber(std::string_view(*value).substr(0, semi));
  long b = profile::leadingNumber(std::string_view(*value).substr(semi + 1));
  // "8;40" gives 8 and 40. The upper limit also keeps both numbers well within an int for the
  // casts below.
  if (a < 1 || b < 1 || a > 10000 || b > 10000) return std::nullopt;
  return std::make_pair(static_cast<int>(a), static_cast<int>(b));
}

// At most five digits, so 99999 is the largest number and std::stoi in buttonOf can neither
// overflow nor meet other characters.
bool digitsOnly(std::string_view s) {
  if (s.empty() || s.size() > 5) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// The key is "row@column" and the value is "caption;picture;command", where the last two parts may
// be left out. Lines that don't fit this, or have an empty value, give no button.
std::optional<UserButton> buttonOf(const std::string& key, const std::string& value, const ButtonBar& bar,
                                   const std::string& programDirectory) {
  if (value.empty() || key.empty() || key.front() == '@') return std::nullopt;
  size_t at = key.find('@');
  if (at == std::string::npos || !digitsOnly(key.substr(0, at)) || !digitsOnly(key.substr(at + 1))) return std::nullopt;
  UserButton b;
  b.row = std::stoi(key.substr(0, at));
  b.column = std::stoi(key.substr(at + 1));
  // Rows and columns count from 0, so a bar with 2 rows takes rows 0 and 1.
  if (b.row >= bar.rows || b.column >= bar.columns) return std::nullopt;
  size_t s1 = value.find(';'), s2 = s1 == std::string::npos ? s1 : value.find(';', s1 + 1);
  b.caption = text::trim(value.substr(0, s1));
  if (s1 != std::string::npos) {
    std::string picture = text::upperCase(text::trim(value.substr(s1 + 1, s2 == std::string::npos ? std::string::npos : s2 - s1 - 1)));
    // The picture text is already in upper case, so the upper-case token is the one to look for.
    // The directory goes in afterwards and keeps its own case, which matters on a case-sensitive
    // file system.
    picture = ReplaceToken(picture, kZephynPathTokenUpper, programDirectory);
    b.picture = picture.empty() ? picture : files::nativePath(picture, programDirectory);
  }
  // Everything after the second semicolon is the command, including further semicolons.
  if (s2 != std::string::npos) b.command = text::trim(value.substr(s2 + 1));
  return b;
}

}  // namespace

std::optional<ButtonBar> readButtonBar(const std::string& path, ButtonBarPosition position,
                                       const std::string& programDirectory) {
  profile::ProfileDocument doc = profile::ProfileFile(path).load();
  std::string own = std::string(kSection) + std::string(kPositionWords[static_cast<int>(position) & 3]);
  // The fallback works key by key: a position's section may set only the title and take its grid
  // from the plain section.
  auto value = [&](std::string_view key) {
    std::optional<std::string> v = doc.value(own, key);
    return v ? v : doc.value(kSection, key);
  };
  auto counts = pairOf(value("GridNumberofRowCols"));
  auto cell = pairOf(value("GridSizeOfRowCols"));
  if (!counts || !cell) return std::nullopt;
  ButtonBar bar;
  bar.title = value("GridTitle").value_or("");
  std::tie(bar.rows, bar.columns) = *counts;
  std::tie(bar.cellHeight, bar.cellWidth) = *cell;
  // Without a usable button size the buttons fill their cells; a larger size is cut to the cell
  // below.
  auto size = pairOf(value("ButtonSizeOfRowCols")).value_or(*cell);
  bar.buttonHeight = std::min(size.first, bar.cellHeight);
  bar.buttonWidth = std::min(size.second, bar.cellWidth);
  // The position's own button lines first, then the plain section's for the places it leaves.
  for (std::string_view section : {std::string_view(own), kSection}) {
    for (auto& [key, v] : doc.entries(section)) {
      std::optional<UserButton> b = buttonOf(key, v, bar, programDirectory);
      if (!b) continue;
      bool taken = false;
      // The first button read for a place keeps it, which is what lets the position's own section
      // override the plain one.
      for (const UserButton& existing : bar.buttons) taken = taken || (existing.row == b->row && existing.column == b->column);
      if (!taken) bar.buttons.push_back(std::move(*b));
    }
  }
  return bar;
}

}  // namespace zephyn::shell
