// review_options.cpp: reading and writing the review window's options and export files.
#include "zephyn/review/review_options.h"

#include "zephyn/shell/settings_keys.h"

namespace zephyn::review {

namespace keys = shell::settings;

// Moves the review window's choices between the program settings and memory: five options in a
// plain struct, and a short list of export files kept under numbered keys. The read and write
// functions for the options must name the same keys, or a choice is lost at the next start.
// ExportTargets is read once, then makeFirst changes the list and the stored keys together.
ReviewOptions readReviewOptions(const shell::ProgramSettings& settings) {
  ReviewOptions o;
  o.confirmDeletes = settings.get(keys::kConfirmMsgDelete);
  o.promptAddressSave = settings.get(keys::kCheckAddressSave);
  o.resetReplyArea = settings.get(keys::kResetReplyArea);
  o.alternateFormat = settings.get(keys::kLongMsgFormat);
  o.buttonBar = static_cast<ButtonBarPosition>(settings.get(keys::kW43ButtonBarPosition));
  return o;
}

std::error_code writeReviewOptions(const shell::ProgramSettings& settings, const ReviewOptions& o) {
  std::error_code first;
  // Keeps the first error but lets the later writes run, so one failed key does not hold back the
  // others.
  auto keep = [&first](std::error_code e) {
    if (e && !first) first = e;
  };
  keep(settings.set(keys::kConfirmMsgDelete, o.confirmDeletes));
  keep(settings.set(keys::kCheckAddressSave, o.promptAddressSave));
  keep(settings.set(keys::kResetReplyArea, o.resetReplyArea));
  keep(settings.set(keys::kLongMsgFormat, o.alternateFormat));
  keep(settings.set(keys::kW43ButtonBarPosition, static_cast<long>(o.buttonBar)));
  return first;
}

// Empty slots are skipped but the key is remembered: with slots 1 and 3 filled, files_ has two
// entries and keys_ is "1", "3".
ExportTargets ExportTargets::read(const shell::ProgramSettings& settings) {
  ExportTargets t;
  for (size_t k = 1; k <= kMost; ++k) {
    std::string key = std::to_string(k);
    std::string file = settings.read(settings.settingsPath(), keys::kW43Exports, key);
    if (file.empty()) continue;
    t.files_.push_back(file);
    t.keys_.push_back(key);
  }
  return t;
}

// k counts from 0. The second file from slot 3 reads "&3 Append to ..." until makeFirst renumbers,
// then "&2. Append to ...".
std::string ExportTargets::caption(size_t k) const {
  if (k >= files_.size()) return {};
  if (reordered_) return "&" + std::to_string(k + 1) + ". Append to " + files_[k];
  return "&" + keys_[k] + " Append to " + files_[k];
}

std::error_code ExportTargets::makeFirst(const shell::ProgramSettings& settings, const std::string& file) {
  // Erased before it is inserted, so a known file moves up instead of appearing twice.
  std::erase(files_, file);
  files_.insert(files_.begin(), file);
  if (files_.size() > kMost) files_.resize(kMost);
  keys_.clear();
  reordered_ = true;
  std::error_code first;
  // Runs over all kMost slots: those past the list are written with no value, since their old file
  // may now have a lower number.
  for (size_t k = 0; k < kMost; ++k) {
    keys_.push_back(std::to_string(k + 1));
    std::optional<std::string_view> value;
    if (k < files_.size()) value = files_[k];
    std::error_code e = settings.write(settings.settingsPath(), keys::kW43Exports, std::to_string(k + 1), value);
    if (e && !first) first = e;
  }
  keys_.resize(files_.size());
  return first;
}

}  // namespace zephyn::review
