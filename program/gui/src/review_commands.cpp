// review_commands.cpp: opening the review window and purging message files from the main window's Forum and E-Mail menus.
#include "zephyn/gui/review_commands.h"

#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/W21Form.h"
#include "zephyn/gui/W43Form.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/gui/reply_commands.h"
#include "zephyn/gui/window_prompter.h"
#include "zephyn/review/purge.h"
#include "zephyn/shell/button_sets.h"
#include "zephyn/shell/forum_files.h"
#include "zephyn/shell/forum_state.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

#include <optional>

namespace zephyn::gui {

namespace {

using review::MessageKind;

}  // namespace

std::optional<std::string> selectedForumFile(W11Form& main, DesktopContext& context, shell::ForumFile file) {
  int selected = main.forums().selected();
  if (selected < 0) return std::nullopt;
  const shell::Configuration& c = context.configuration;
  shell::ForumStore store(context.settings);
  shell::ForumFilesOnDisk files(context.programDirectory(),
                                {c.directories.controlFiles, c.directories.messageFiles, c.directories.downloadFiles},
                                store.forumDirectoriesOn());
  return files.pathOf(main.forums().forums()[static_cast<size_t>(selected)], file);
}

std::string mailAreaFile(DesktopContext& context, shell::MailFile file) {
  return shell::mailFilePath(context.configuration.directories.messageFiles, file, context.programDirectory());
}

namespace {

void onAction(W11Form& main, const char* name, std::function<void()> run) {
  if (QAction* a = main.menuAction(name)) QObject::connect(a, &QAction::triggered, &main, std::move(run));
}

}  // namespace

W43Form* openReviewWindow(DesktopContext& context, const std::string& path, MessageKind kind, QWidget* parent) {
  auto* window = new W43Form(context, path, kind, parent);
  window->setAttribute(Qt::WA_DeleteOnClose, true);
  window->setWindowFlag(Qt::Window, true);
  // Opened from a modal window (the processing options' "&Messages"): modal itself, or that
  // window would keep it from being used; the modal window waits until it is closed.
  if (QApplication::activeModalWidget()) window->setWindowModality(Qt::ApplicationModal);
  connectMessageReport(*window, context);
  window->show();
  window->open();
  return window;
}

bool purgeMessageFile(QWidget* parent, shell::Prompter& prompter, const std::string& path, MessageKind kind) {
  review::Purger purge(path, kind);
  QProgressDialog progress(parent);
  progress.setWindowTitle("Purge");
  progress.setCancelButton(nullptr);
  progress.setRange(0, 0);
  progress.setMinimumDuration(500);
  QElapsedTimer clock;
  clock.start();
  while (purge.step()) {
    if (clock.elapsed() < 20) continue;
    progress.setLabelText(QString::fromStdString(purge.progressText()));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    clock.restart();
  }
  if (const std::optional<review::PurgeError>& e = purge.error()) {
    prompter.ask(e->title, e->message, shell::buttons::kOk, shell::PromptIcon::Stop);
    return false;
  }
  return true;
}

void connectReviewCommands(W11Form& main, DesktopContext& context) {
  auto review = [&main, &context](shell::ForumFile file, MessageKind kind) {
    std::optional<std::string> path = selectedForumFile(main, context, file);
    if (!path) return;
    W43Form* window = openReviewWindow(context, *path, kind, &main);
    attachReplyCore(*window, context,
                    {*selectedForumFile(main, context, shell::ForumFile::Outbox), false,
                     *selectedForumFile(main, context, shell::ForumFile::SectionNames)});
  };
  auto purge = [&main, &context](const std::optional<std::string>& path, MessageKind kind) {
    if (!path) return;
    WindowPrompter prompter(&main);
    purgeMessageFile(&main, prompter, *path, kind);
  };
  onAction(main, "actionLatestMessages", [=] { review(shell::ForumFile::MessageCapture, MessageKind::Forum); });
  onAction(main, "actionEditOutbox", [=] { review(shell::ForumFile::Outbox, MessageKind::Outbox); });
  onAction(main, "actionPurgeMessages",
           [=, &main, &context] { purge(selectedForumFile(main, context, shell::ForumFile::MessageCapture), MessageKind::Forum); });
  auto mail = [&main, &context](shell::MailFile file, MessageKind kind) {
    W43Form* window = openReviewWindow(context, mailAreaFile(context, file), kind, &main);
    attachReplyCore(*window, context, {mailAreaFile(context, shell::MailFile::Outbox), true, ""});
  };
  onAction(main, "actionLatestMail", [=] { mail(shell::MailFile::Capture, MessageKind::Mail); });
  onAction(main, "actionEditMailOutbox", [=] { mail(shell::MailFile::Outbox, MessageKind::Outbox); });
  onAction(main, "actionPurgeMail", [=, &context] { purge(mailAreaFile(context, shell::MailFile::Capture), MessageKind::Mail); });
}

}  // namespace zephyn::gui
