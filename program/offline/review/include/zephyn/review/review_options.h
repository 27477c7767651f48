// review_options.h: the review window's options and its nine export files, kept in the program settings file.
#pragma once

#include "zephyn/shell/program_settings.h"

#include <string>
#include <system_error>
#include <vector>

namespace zephyn::review {

enum class ButtonBarPosition { Top = 0, Middle = 1, Bottom = 2 };

struct ReviewOptions {
  bool confirmDeletes = false;     // "&Confirm Deletes?"
  bool promptAddressSave = false;  // "&Prompt Address Save?"
  bool resetReplyArea = false;     // "&Reset Reply Area?"
  bool alternateFormat = false;    // "&Alternate Format?"
  ButtonBarPosition buttonBar = ButtonBarPosition::Top;
};

ReviewOptions readReviewOptions(const shell::ProgramSettings& settings);
// Written when the window closes: 1 or 0 for each flag.
std::error_code writeReviewOptions(const shell::ProgramSettings& settings, const ReviewOptions& options);

// The export files of "W43Exports", most recent first; at most nine.
class ExportTargets {
 public:
  static constexpr size_t kMost = 9;
  static ExportTargets read(const shell::ProgramSettings& settings);

  const std::vector<std::string>& files() const { return files_; }
  // The "&File" menu item of target k (0-based): "&1 Append to F" as read, "&1. Append to F"
  // once an export has reordered the list.
  std::string caption(size_t k) const;
  // Puts the file at the top (it leaves its old place; the ninth drops off) and writes the list.
  std::error_code makeFirst(const shell::ProgramSettings& settings, const std::string& file);

 private:
  std::vector<std::string> files_;
  std::vector<std::string> keys_;  // the key each file was read under
  bool reordered_ = false;
};

}  // namespace zephyn::review
