// review_commands.cpp: opening the review window, selecting through the criteria dialog and purging message files from the main window's Forum and E-Mail menus.
#include "zephyn/gui/review_commands.h"

#include "zephyn/gui/Filter.h"
#include "zephyn/gui/address_book_commands.h"
#include "zephyn/gui/Form3.h"
#include "zephyn/gui/HelpBrowser.h"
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
#include <QElapsedTimer>
#include <QProgressDialog>

#include <filesystem>
#include <optional>

namespace zephyn::gui {

namespace {

using review::MessageKind;

}  // namespace

// The store and the file lookup are built anew on each call and nothing is kept, so changed
// directories or a changed forum directories setting count from the next call on.
std::string forumFile(DesktopContext& context, const shell::ForumDefinition& forum, shell::ForumFile file) {
  const shell::Configuration& c = context.configuration;
  shell::ForumStore store(context.settings);
  shell::ForumFilesOnDisk files(context.programDirectory(),
                                {c.directories.controlFiles, c.directories.messageFiles, c.directories.downloadFiles},
                                store.forumDirectoriesOn());
  return files.pathOf(forum, file);
}

// An empty result means that no forum is selected. Callers use it as their test before they
// dereference selectedForum() themselves.
std::optional<std::string> selectedForumFile(W11Form& main, DesktopContext& context, shell::ForumFile file) {
  const shell::ForumDefinition* forum = main.selectedForum();
  if (!forum) return std::nullopt;
  return forumFile(context, *forum, file);
}

std::string mailAreaFile(DesktopContext& context, shell::MailFile file) {
  return shell::mailFilePath(context.configuration.directories.messageFiles, file, context.programDirectory());
}

namespace {

void onAction(W11Form& main, const char* name, std::function<void()> run) {
  if (QAction* a = main.menuAction(name)) QObject::connect(a, &QAction::triggered, &main, std::move(run));
}

}  // namespace

review::SelectionLoader::Test testOf(const review::MessageCriteria& criteria) {
  // The criteria are captured by value because the test outlives the caller's object: a review
  // window goes on using it after the dialog code has returned.
  return [criteria](const review::Message& m, uint32_t position) { return criteria.matches(m, position); };
}

W43Form* openReviewWindow(DesktopContext& context, const std::string& path, MessageKind kind, QWidget* parent,
                          std::optional<review::MessageCriteria> criteria) {
  auto* window = new W43Form(context, path, kind, parent);
  // The window deletes itself when closed, so the returned pointer is good only until then; the
  // callers here use it at once to attach a reply core.
  window->setAttribute(Qt::WA_DeleteOnClose, true);
  // A widget with a parent would otherwise be placed inside it; this flag keeps it a window of its
  // own.
  window->setWindowFlag(Qt::Window, true);
  // Opened from a modal window (the processing options' "&Messages"): modal itself, or that
  // window would keep it from being used; the modal window waits until it is closed.
  if (QApplication::activeModalWidget()) window->setWindowModality(Qt::ApplicationModal);
  connectMessageReport(*window, context);
  connectAddressBookCommands(*window, context);
  // Set before open(), so that the selection is in place when the file is opened. Without criteria
  // no test is set.
  if (criteria) window->setSelection(testOf(*criteria), criteria->needsText());
  window->show();
  window->open();
  return window;
}

std::optional<review::MessageCriteria> askMessageCriteria(QWidget* parent, shell::Prompter& prompter, int number,
                                                          const std::string& forumName, const std::string& path,
                                                          MessageKind kind, const std::string& sectionNames) {
  // Read from the message file first, because the form is built with the range of these dates.
  review::CaptureDates dates = review::CaptureDates::of(path);
  criteria::CriteriaForm form(number, forumName, dates.range());
  Filter dialog(form, prompter, parent);
  // The browser captures the dialog and the file name by reference; that holds because exec()
  // returns before either goes out of scope. Mail passes an empty name and so gets no section
  // browser.
  if (!sectionNames.empty())
    dialog.setBrowser([&dialog, &sectionNames](const std::string& current) -> std::optional<std::string> {
      Form3 pick(Form3::Kind::Sections, sectionNames, current, &dialog);
      if (pick.exec() != QDialog::Accepted) return std::nullopt;
      return pick.result();
    });
  dialog.setHelp([&dialog] { showHelpPage(&dialog, HelpPage::Help); });
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // The rows are taken only after the dialog was accepted. The dates are moved last, once the form
  // no longer needs them, and go along for the matching.
  return review::MessageCriteria(form.rows(), kind, std::move(dates));
}

namespace {

// A review window open on the file would later write its deletions at positions the purge moved.
bool openInReviewWindow(const std::string& path) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* review = qobject_cast<W43Form*>(w);
    std::error_code e;
    // Compares the files themselves, not the spelling, so a relative and an absolute path to one
    // file match. With the error code a missing file gives false instead of an exception. Hidden
    // windows do not count, such as one closed and still waiting to be deleted.
    if (review && review->isVisible() && std::filesystem::equivalent(review->path(), path, e)) return true;
  }
  return false;
}

}  // namespace

bool purgeMessageFile(QWidget* parent, shell::Prompter& prompter, const std::string& path, MessageKind kind,
                      const std::optional<review::MessageCriteria>& criteria) {
  // Checked before the Purger is made, so a refused purge has not begun any work on the file.
  if (openInReviewWindow(path)) {
    prompter.ask("PURGE ERROR: " + std::filesystem::path(path).filename().string(),
                 "Operation aborted due to:\nThe file is open in the message review window; close the window first.",
                 shell::buttons::kOk, shell::PromptIcon::Stop);
    return false;
  }
  // Without criteria the Purger gets an empty test, which differs from a test that matches
  // nothing.
  review::Purger purge(path, kind, criteria ? testOf(*criteria) : review::Purger::Test{});
  QProgressDialog progress(parent);
  progress.setWindowTitle("Purge");
  // A null button removes Cancel, so the dialog offers no way to stop a purge halfway.
  progress.setCancelButton(nullptr);
  // Equal limits of 0 make Qt show a busy bar, as no total is known here.
  progress.setRange(0, 0);
  // A purge finished within half a second shows no dialog.
  progress.setMinimumDuration(500);
  QElapsedTimer clock;
  clock.start();
  while (purge.step()) {
    // Steps run back to back, and the label and events get a turn only once 20 ms have passed:
    // with steps of 1 ms, about one refresh in 20 steps. Refreshing on each step would slow the
    // purge.
    if (clock.elapsed() < 20) continue;
    progress.setLabelText(QString::fromStdString(purge.progressText()));
    // Repaints and timers run, but clicks and keys wait, so the user cannot start another command,
    // such as opening this very file, in the middle of the purge.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    clock.restart();
  }
  // The loop ends the same way for success and for failure; only error() tells them apart.
  if (const std::optional<review::PurgeError>& e = purge.error()) {
    prompter.ask(e->title, e->message, shell::buttons::kOk, shell::PromptIcon::Stop);
    return false;
  }
  return true;
}

void connectReviewCommands(W11Form& main, DesktopContext& context) {
  using criteria::Kind;
  // Dereferences the selected forum without a test, so it may be called only after
  // selectedForumFile has returned a path. The handlers below keep to that order.
  auto forumTarget = [&main, &context]() { return forumReplyTarget(context, *main.selectedForum()); };
  auto selectedForumName = [&main]() { return main.selectedForum()->name; };
  auto review = [&main, &context, forumTarget](shell::ForumFile file, MessageKind kind) {
    std::optional<std::string> path = selectedForumFile(main, context, file);
    if (!path) return;
    attachReplyCore(*openReviewWindow(context, *path, kind, &main), context, forumTarget());
  };
  // "&Select Received Messages..." and "&Purge Received Messages...": the criteria first, for the
  // selected forum's capture.
  auto forumCriteria = [&main, &context, selectedForumName](int number, shell::Prompter& prompter) {
    std::optional<std::string> path = selectedForumFile(main, context, shell::ForumFile::MessageCapture);
    // The criteria stay empty here just as after a cancelled dialog, so the callers need only one
    // test for both cases.
    if (!path) return std::pair<std::string, std::optional<review::MessageCriteria>>{};
    // The section names path can be dereferenced because the check above has already shown that a
    // forum is selected.
    return std::pair{*path, askMessageCriteria(&main, prompter, number, selectedForumName(), *path, MessageKind::Forum,
                                               *selectedForumFile(main, context, shell::ForumFile::SectionNames))};
  };
  onAction(main, "actionLatestMessages", [=] { review(shell::ForumFile::MessageCapture, MessageKind::Forum); });
  onAction(main, "actionEditOutbox", [=] { review(shell::ForumFile::Outbox, MessageKind::Outbox); });
  // main and context are named as references because a plain [=] would try to copy the objects
  // themselves. The prompter can be local, as the criteria dialog is modal and done before the
  // handler returns.
  onAction(main, "actionSelectMessages", [=, &main, &context] {
    WindowPrompter prompter(&main);
    auto [path, criteria] = forumCriteria(static_cast<int>(Kind::Forum), prompter);
    if (criteria) attachReplyCore(*openReviewWindow(context, path, MessageKind::Forum, &main, criteria), context, forumTarget());
  });
  onAction(main, "actionPurgeMessages", [=, &main] {
    WindowPrompter prompter(&main);
    auto [path, criteria] = forumCriteria(criteria::kPurge + static_cast<int>(Kind::Forum), prompter);
    // This test must stay: purgeMessageFile also accepts empty criteria, so a cancelled dialog
    // would otherwise go on to a purge.
    if (criteria) purgeMessageFile(&main, prompter, path, MessageKind::Forum, criteria);
  });
  auto mailTarget = [&context] { return mailReplyTarget(context); };
  auto mail = [&main, &context, mailTarget](shell::MailFile file, MessageKind kind) {
    attachReplyCore(*openReviewWindow(context, mailAreaFile(context, file), kind, &main), context, mailTarget());
  };
  // Mail has no forum name and no sections, hence the two empty strings.
  auto mailCriteria = [&main, &context](int number, shell::Prompter& prompter) {
    return askMessageCriteria(&main, prompter, number, "", mailAreaFile(context, shell::MailFile::Capture), MessageKind::Mail, "");
  };
  onAction(main, "actionLatestMail", [=] { mail(shell::MailFile::Capture, MessageKind::Mail); });
  onAction(main, "actionEditMailOutbox", [=] { mail(shell::MailFile::Outbox, MessageKind::Outbox); });
  onAction(main, "actionSelectMail", [=, &main, &context] {
    WindowPrompter prompter(&main);
    if (std::optional<review::MessageCriteria> criteria = mailCriteria(static_cast<int>(Kind::Mail), prompter))
      attachReplyCore(*openReviewWindow(context, mailAreaFile(context, shell::MailFile::Capture), MessageKind::Mail, &main, criteria),
                      context, mailTarget());
  });
  onAction(main, "actionPurgeMail", [=, &main, &context] {
    WindowPrompter prompter(&main);
    // The number is the mail kind shifted by kPurge, where selecting passes the kind alone. The
    // purge then works on the same capture file the criteria were asked for, and cancelling skips
    // it.
    if (std::optional<review::MessageCriteria> criteria = mailCriteria(criteria::kPurge + static_cast<int>(Kind::Mail), prompter))
      purgeMessageFile(&main, prompter, mailAreaFile(context, shell::MailFile::Capture), MessageKind::Mail, criteria);
  });
}

}  // namespace zephyn::gui
