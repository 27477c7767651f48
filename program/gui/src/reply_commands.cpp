// reply_commands.cpp: a review window's reply core with its header and address dialogs, and the main window's compose commands.
#include "zephyn/gui/reply_commands.h"

#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/W31Form.h"
#include "zephyn/gui/W43Form.h"
#include "zephyn/gui/W43FormR.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/gui/review_commands.h"
#include "zephyn/gui/window_prompter.h"
#include "zephyn/reply/reply_core.h"
#include "zephyn/review/review_options.h"
#include "zephyn/shell/forum_files.h"
#include "zephyn/shell/section_lists.h"

#include <QAction>
#include <QObject>

#include <memory>

namespace zephyn::gui {

namespace {

// Owns a window's reply core; a child of the window, so it goes when the window goes.
class ReplyCoreHolder : public QObject {
 public:
  // Gathers everything the core needs into one ReplySetup, then builds the core from it as the
  // last step. The callbacks capture this and the window by reference, which holds because the
  // core is owned here and the holder is a child of that window.
  ReplyCoreHolder(W43Form& window, DesktopContext& context, const ReplyTarget& target)
      : QObject(&window), prompter_(&window), book_(reply::AddressBook::inProgramDirectory(context.programDirectory())) {
    reply::ReplySetup s;
    s.outboxPath = target.outboxPath;
    s.mailArea = target.mailArea;
    s.sender = context.configuration.user.name;
    // Mail targets carry an empty file name, so their section list stays empty.
    if (!target.sectionNamesFile.empty())
      for (const shell::SectionName& n : shell::readSectionNames(target.sectionNamesFile, "MES"))
        s.sections.emplace_back(n.number, n.entry);
    // The core gets a pointer to the member, so prompter_ has to stay alive and in place as long
    // as the core does.
    s.prompter = &prompter_;
    s.editHeader = [&window, this](reply::ReplyHeader& h) { return editReplyHeader(&window, h, book_); };
    s.addressBook = book_;
    // Read once, when the core is made; a later change of the option reaches only cores made after
    // it.
    s.promptAddressSave = review::readReviewOptions(context.settings).promptAddressSave;
    s.editAddress = [&window, this](reply::AddressAction action, reply::AddressEntry& e) {
      return editAddressEntry(&window, book_, action, e);
    };
    core_ = std::make_unique<reply::ReplyCore>(std::move(s));
  }
  reply::ReplyCore& core() { return *core_; }

 private:
  // The order of these members matters: they are destroyed from the bottom up, so the core goes
  // first, while the prompter and address book it was set up with still exist.
  WindowPrompter prompter_;
  reply::AddressBook book_;
  std::unique_ptr<reply::ReplyCore> core_;
};

void onAction(W11Form& main, const char* name, std::function<void()> run) {
  // A name the window has no action for is passed over silently. With main as the context object,
  // the connection ends when main is destroyed.
  if (QAction* a = main.menuAction(name)) QObject::connect(a, &QAction::triggered, &main, std::move(run));
}

// A review window on the file with its reply core, and the window's own command run at once.
void openAndStart(W11Form& main, DesktopContext& context, const std::string& path, review::MessageKind kind,
                  const ReplyTarget& target, const char* command) {
  W43Form* window = openReviewWindow(context, path, kind, &main);
  // The core has to be attached before the command is triggered, since the compose command needs a
  // reply writer in the window.
  attachReplyCore(*window, context, target);
  if (QAction* a = window->menuAction(command)) a->trigger();
}

}  // namespace

ReplyTarget forumReplyTarget(DesktopContext& context, const shell::ForumDefinition& forum) {
  // The middle value is mailArea: false here, with a section names file, against true and no such
  // file for mail.
  return {forumFile(context, forum, shell::ForumFile::Outbox), false, forumFile(context, forum, shell::ForumFile::SectionNames)};
}

ReplyTarget mailReplyTarget(DesktopContext& context) { return {mailAreaFile(context, shell::MailFile::Outbox), true, ""}; }

void attachReplyCore(W43Form& window, DesktopContext& context, const ReplyTarget& target) {
  // Not leaked: the holder makes the window its parent. The window is given only the address of
  // the core, which stays valid until the holder is deleted.
  auto* holder = new ReplyCoreHolder(window, context, target);
  window.setReplyWriter(&holder->core());
}

void connectReplyCommands(W11Form& main, DesktopContext& context) {
  auto forum = [&main, &context](const char* command) {
    std::optional<std::string> capture = selectedForumFile(main, context, shell::ForumFile::MessageCapture);
    // No selected forum ends the command quietly. It also guards the dereference of
    // selectedForum() in the call below.
    if (!capture) return;
    openAndStart(main, context, *capture, review::MessageKind::Forum, forumReplyTarget(context, *main.selectedForum()),
                 command);
  };
  auto mail = [&main, &context](const char* command) {
    // The window opens on the received mail, not on the outbox; the outbox path travels separately
    // in the reply target.
    openAndStart(main, context, mailAreaFile(context, shell::MailFile::Capture), review::MessageKind::Mail,
                 mailReplyTarget(context), command);
  };
  // Each handler copies the small lambda, but that lambda holds main and context by reference, so
  // context must live as long as main's actions can fire.
  onAction(main, "actionCreateMessage", [=] { forum("actionComposeNew"); });
  onAction(main, "actionSendFileAsMessage", [=] { forum("actionSendAsciiFile"); });
  onAction(main, "actionCreateMail", [=] { mail("actionComposeNew"); });
  onAction(main, "actionSendAsciiMail", [=] { mail("actionSendAsciiStandard"); });
  onAction(main, "actionSendAsciiReceiptMail", [=] { mail("actionSendAsciiReceipt"); });
  onAction(main, "actionSendBinaryMail", [=] { mail("actionSendBinary"); });
}

}  // namespace zephyn::gui
