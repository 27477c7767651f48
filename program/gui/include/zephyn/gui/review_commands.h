// review_commands.h: the main window's commands that open the review window on a message file or purge one.
#pragma once

#include "zephyn/review/message_criteria.h"
#include "zephyn/review/message_kind.h"
#include "zephyn/shell/forum_definition.h"
#include "zephyn/shell/forum_files.h"
#include "zephyn/shell/prompter.h"

#include <optional>
#include <string>

class QWidget;

namespace zephyn::gui {

class DesktopContext;
class W11Form;
class W43Form;

// "&Latest Received Messages...", "&Select Received Messages..." and "&Purge Received Messages..." (both
// through the criteria dialog), their mail equivalents and the outboxes' "&Edit ... to be Sent..." on
// the main window's selected forum or the mail area.
void connectReviewCommands(W11Form& main, DesktopContext& context);

// A forum's file, in the directory of its kind; the main window's selected forum's (nothing when no
// forum is selected), and the mail area's files.
std::string forumFile(DesktopContext& context, const shell::ForumDefinition& forum, shell::ForumFile file);
std::optional<std::string> selectedForumFile(W11Form& main, DesktopContext& context, shell::ForumFile file);
std::string mailAreaFile(DesktopContext& context, shell::MailFile file);

// A review window of its own (deleted when closed) on the file, loading; with criteria only the
// messages they take.
W43Form* openReviewWindow(DesktopContext& context, const std::string& path, review::MessageKind kind, QWidget* parent,
                          std::optional<review::MessageCriteria> criteria = std::nullopt);

// The criteria dialog `Filter` for the file: `number` is the kind's (plus 100 to purge), the
// "Date Received" row offers the file's capture dates, "Browse" picks from the section names
// file when there is one. The confirmed criteria, or nothing when the person cancelled.
std::optional<review::MessageCriteria> askMessageCriteria(QWidget* parent, shell::Prompter& prompter, int number,
                                                          const std::string& forumName, const std::string& path,
                                                          review::MessageKind kind, const std::string& sectionNames);

// Purges the file with its progress text shown; a failure is reported with "PURGE ERROR: ".
// With criteria the messages they take are left out too. True when the file was purged.
bool purgeMessageFile(QWidget* parent, shell::Prompter& prompter, const std::string& path, review::MessageKind kind,
                      const std::optional<review::MessageCriteria>& criteria = std::nullopt);

}  // namespace zephyn::gui
