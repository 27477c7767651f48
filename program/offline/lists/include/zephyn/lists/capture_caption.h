// capture_caption.h: window captions that carry a capture's date and age ("Catalog Of Files, 07-Feb-92, 3Day(s) Old").
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace zephyn::lists {

// The capture file's last-write day and its age in whole days on `today` (local calendar
// days); nothing when the file does not exist.
struct CaptureAge {
  std::string date;  // dd-Mmm-yy
  long days = 0;
};
std::optional<CaptureAge> captureAge(const std::string& path, std::time_t today);

// word + ", " + date + ", " + days + "Day(s) Old"; the word alone without an age.
std::string captionWithAge(std::string_view word, const std::optional<CaptureAge>& age);

}  // namespace zephyn::lists
