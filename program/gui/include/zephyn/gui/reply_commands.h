// reply_commands.h: the reply core given to review windows, and the main window's commands that start items
// ("&Create New Message...", "Send Ascii &File As Message...", "&Create E-Mail...", "Send &File As E-Mail").
#pragma once

#include <string>

namespace zephyn::shell {
struct ForumDefinition;
}

namespace zephyn::gui {

class DesktopContext;
class W11Form;
class W43Form;

// Where a review window's items go: the forum's (or the mail area's) outgoing file, and the forum's
// captured section names for the header's "Section:" list.
struct ReplyTarget {
  std::string outboxPath;
  bool mailArea = false;
  std::string sectionNamesFile;  // FORUM.SEC; "" for the mail area
};

// The items of a forum go to its outbox; mail to the mail area's.
ReplyTarget forumReplyTarget(DesktopContext& context, const shell::ForumDefinition& forum);
ReplyTarget mailReplyTarget(DesktopContext& context);

// The window gets a reply core of its own (deleted with it): "&Message Reply" and "Se&nd" work.
void attachReplyCore(W43Form& window, DesktopContext& context, const ReplyTarget& target);

void connectReplyCommands(W11Form& main, DesktopContext& context);

}  // namespace zephyn::gui
