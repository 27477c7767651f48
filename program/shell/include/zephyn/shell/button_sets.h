// button_sets.h: the question box's button sets (captions joined by ";") and the answers they give.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zephyn::shell {

// The program's fixed sets; an answer is the 1-based position of the pressed button.
namespace buttons {
inline constexpr std::string_view kOk = "&Ok";
inline constexpr std::string_view kOkCancel = "&Ok;&Cancel";
inline constexpr std::string_view kYesNo = "&Yes;&No";
inline constexpr std::string_view kNoYes = "&No;&Yes";
inline constexpr std::string_view kYesNoCancel = "&Yes;&No;&Cancel";
inline constexpr std::string_view kRetryCancel = "&Retry;&Cancel";
inline constexpr std::string_view kAbortRetryIgnore = "&Abort;&Retry;&Ingore";
inline constexpr std::string_view kCancelReplace = "&Cancel;&Replace";
inline constexpr std::string_view kCancelReplaceAppend = "&Cancel;&Replace;&Append";
}  // namespace buttons

// The captions of a set in order; empty captions (a trailing ";") are dropped.
std::vector<std::string> buttonCaptions(std::string_view set);

// The answer that pressing `caption` gives ("&Yes" and "Yes" alike, any case), or 0.
int answerFor(std::string_view set, std::string_view caption);

// A caption without its accelerator mark: "&Retry" gives "Retry", "&&" gives "&".
std::string withoutAccelerator(std::string_view caption);

}  // namespace zephyn::shell
