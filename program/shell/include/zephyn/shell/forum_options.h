// forum_options.h: the state of a forum's processing options window: section fields, the twelve
// action check boxes (checked and enabled), the reset choice and scripts, and what OK takes over.
#pragma once

#include "zephyn/shell/forum_definition.h"
#include "zephyn/shell/forum_state.h"

#include <array>
#include <string>
#include <vector>

namespace zephyn::shell {

class ForumOptionsCore {
 public:
  // `resetItems` are the "Message Reset Options" list items; `showButtons` is "W16ShowButtons".
  ForumOptionsCore(const ForumDefinition& forum, const ForumFileState& files, std::vector<std::string> resetItems,
                   bool showButtons);

  // The fields as shown: scan sections first, then read sections ("[None]" for none).
  const std::string& scanSections() const { return scanSections_; }
  const std::string& readSections() const { return readSections_; }
  int messageReset() const { return messageReset_; }  // index into the reset items, -1 for none
  const std::vector<std::string>& resetItems() const { return resetItems_; }
  std::string postEntryScript, preExitScript;
  bool buttonsShown() const { return showButtons_; }

  // Check boxes by FOption index.
  bool checked(int option) const { return valid(option) && checked_[option]; }
  bool enabled(int option) const { return valid(option) && enabled_[option]; }
  // A click: flips an enabled box; a disabled one stays as it is. Returns the new state.
  bool toggle(int option);

  // Leaving a section field (or a pick-list choice): the text is normalized and put back;
  // "[None]" unchecks and disables its check box, anything else enables it.
  void setScanSections(std::string_view text);
  void setReadSections(std::string_view text);
  void chooseMessageReset(int index) { messageReset_ = index >= 0 && index < static_cast<int>(resetItems_.size()) ? index : -1; }

  // The forum's files changed while the window was open (a window of the forum marked files,
  // queued a message, ...): the derived boxes are enabled as the files say now; one that becomes
  // enabled is checked (the files set its action), one that becomes disabled is unchecked.
  void filesChanged(const ForumFileState& files);

  // "&Ok": the sections, reset choice, scripts and the checked boxes as the new action set.
  void applyTo(ForumDefinition& forum) const;

 private:
  static bool valid(int option) { return option >= 0 && option < 12; }
  void sectionsChanged(int option, const std::string& field);
  void enableDerived(const ForumFileState& files);

  std::string scanSections_, readSections_;
  std::vector<std::string> resetItems_;
  int messageReset_ = -1;
  bool showButtons_;
  std::array<bool, 12> checked_{}, enabled_{};
};

// A section field as OK takes it over: trimmed, "ALL" (any case) as "ALL", empty or "NONE"
// (any case) as "[None]", anything else as it is.
std::string sectionFieldValue(std::string_view field);

}  // namespace zephyn::shell
