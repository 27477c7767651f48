// forum_options.cpp: check and enable rules of the processing options window and its OK.
#include "zephyn/shell/forum_options.h"

#include "zephyn/text/ascii.h"
#include "zephyn/shell/forum_actions.h"
#include "zephyn/shell/option_lists.h"
#include "zephyn/shell/section_lists.h"

namespace zephyn::shell {

namespace {

// Holds the editable processing options of one forum: the checked and enabled state of the action
// boxes, the two section lists, the reset item and the two scripts. The constructor fills them
// from the stored definition, filesChanged and the section setters adjust the boxes as files or
// lists change, and applyTo writes the result back. A box number is also the index into checked_
// and enabled_, the same index that kActions carries in its option field.
constexpr int kReadNewBox = 5, kSendPendingBox = 6, kScanHeadersBox = 7, kScanLibrariesBox = 8;
constexpr int kGetDownloadsBox = 9, kSendUploadsBox = 10, kReadPendingBox = 11;

std::string shown(const std::string& list) { return isNoSections(list) ? std::string(kNoSections) : list; }

}  // namespace

// The word for all sections is matched in any letter case and stored in its one fixed spelling;
// ordinary lists are only trimmed.
std::string sectionFieldValue(std::string_view field) {
  std::string t = text::trim(field);
  if (text::equalsNoCase(t, kAllSections)) return std::string(kAllSections);
  if (isNoSections(t)) return std::string(kNoSections);
  return t;
}

// Members are initialised in declaration order, so resetItems_ must stay declared before
// messageReset_, which searches it once the parameter has been moved from.
ForumOptionsCore::ForumOptionsCore(const ForumDefinition& forum, const ForumFileState& files,
                                   std::vector<std::string> resetItems, bool showButtons)
    : postEntryScript(forum.postEntryScript),
      preExitScript(forum.preExitScript),
      scanSections_(shown(forum.scanSections)),
      readSections_(shown(forum.readSections)),
      resetItems_(std::move(resetItems)),
      messageReset_(forum.messageReset.empty() ? -1 : findOptionItem(resetItems_, forum.messageReset)),
      showButtons_(showButtons) {
  for (const ActionInfo& a : kActions) {
    checked_[a.option] = (forum.actions & a.bit) != 0;
    enabled_[a.option] = true;
  }
  enableDerived(files);
  enabled_[kSendUploadsBox] = false;
  checked_[kSendUploadsBox] = false;  // it can never be checked
  // These two calls come after the loop so that a list of no sections overrides the stored action
  // bit and the blanket enabling.
  sectionsChanged(kScanHeadersBox, scanSections_);
  sectionsChanged(kReadNewBox, readSections_);
}

void ForumOptionsCore::enableDerived(const ForumFileState& files) {
  enabled_[kSendPendingBox] = files.messagesQueued;
  enabled_[kScanLibrariesBox] = files.patternsPicked;
  enabled_[kGetDownloadsBox] = files.downloadsMarked;
  enabled_[kReadPendingBox] = files.messagesMarked;
}

void ForumOptionsCore::filesChanged(const ForumFileState& files) {
  const std::array<bool, 12> before = enabled_;
  enableDerived(files);
  // Only a change of the enabled state moves a check: a newly enabled box is checked, a newly
  // disabled one is cleared, and an unchanged one keeps the user's choice.
  for (int option : {kSendPendingBox, kScanLibrariesBox, kGetDownloadsBox, kReadPendingBox})
    if (enabled_[option] != before[option]) checked_[option] = enabled_[option];
}

void ForumOptionsCore::sectionsChanged(int option, const std::string& field) {
  bool none = isNoSections(field);
  enabled_[option] = !none;
  // Enabling the box again later does not bring the check back.
  if (none) checked_[option] = false;
}

bool ForumOptionsCore::toggle(int option) {
  if (!valid(option)) return false;
  if (enabled_[option]) checked_[option] = !checked_[option];
  return checked_[option];
}

void ForumOptionsCore::setScanSections(std::string_view text) {
  scanSections_ = normalizeList(text);
  sectionsChanged(kScanHeadersBox, scanSections_);
}

void ForumOptionsCore::setReadSections(std::string_view text) {
  readSections_ = normalizeList(text);
  sectionsChanged(kReadNewBox, readSections_);
}

void ForumOptionsCore::applyTo(ForumDefinition& forum) const {
  forum.scanSections = sectionFieldValue(scanSections_);
  forum.readSections = sectionFieldValue(readSections_);
  if (messageReset_ >= 0) {
    const std::string& item = resetItems_[static_cast<size_t>(messageReset_)];
    forum.messageReset = text::trim(std::string_view(item).substr(0, item.find('-')));
  } else {
    // An empty value gives -1 in the constructor, so having no selection survives saving and
    // loading.
    forum.messageReset.clear();
  }
  forum.postEntryScript = text::trim(postEntryScript);
  forum.preExitScript = text::trim(preExitScript);
  uint16_t actions = 0;
  for (const ActionInfo& a : kActions)
    if (checked_[a.option]) actions |= a.bit;
  forum.actions = actions;
  // deriveOnLoad adds these bits to the ones derived from the files, so the choices made here
  // outlast a reload.
  forum.chosenActions = actions;
}

}  // namespace zephyn::shell
