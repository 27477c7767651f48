// list_windows.cpp: the list window opened from the main window for the selected forum, with the forum's files and the line's rate.
#include "zephyn/gui/list_windows.h"

#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/W21Form.h"
#include "zephyn/gui/W2XForm.h"
#include "zephyn/gui/uniform_rows_view.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/gui/window_prompter.h"
#include "zephyn/lists/list_reports.h"
#include "zephyn/shell/forum_state.h"
#include "zephyn/shell/forum_table.h"
#include "zephyn/shell/modems.h"

#include <QAction>

namespace zephyn::gui {

namespace {

using lists::ListMode;
using shell::ForumFile;

// With no forum, the files are those that forumFilesIn gives for an empty name. With one, the
// paths below replace its answers by what the configured directories and the forum's own
// definition yield.
lists::ListFiles filesOf(const shell::ForumDefinition* forum, DesktopContext& context) {
  lists::ListFiles files = lists::forumFilesIn(context.programDirectory(), forum ? forum->name : std::string());
  if (!forum) return files;
  const shell::Configuration& c = context.configuration;
  shell::ForumStore store(context.settings);
  // The resolver takes the three configured directories in this order: control files, message
  // files, download files. The store's setting for forum directories goes in beside them.
  shell::ForumFilesOnDisk disk(context.programDirectory(),
                               {c.directories.controlFiles, c.directories.messageFiles, c.directories.downloadFiles},
                               store.forumDirectoriesOn());
  // Each path depends on the forum's whole definition and not on its name alone, so a new kind of
  // per-forum file needs its own line here.
  files.sectionNames = disk.pathOf(*forum, ForumFile::SectionNames);
  files.catalog = disk.pathOf(*forum, ForumFile::CatalogCapture);
  files.downloadMarks = disk.pathOf(*forum, ForumFile::DownloadMarks);
  files.headerScan = disk.pathOf(*forum, ForumFile::HeaderScan);
  files.threadMarks = disk.pathOf(*forum, ForumFile::ThreadSelection);
  files.patterns = disk.pathOf(*forum, ForumFile::Patterns);
  files.scanList = disk.pathOf(*forum, ForumFile::ScanList);
  return files;
}

// Characters per second of the configured line, for the transfer time estimate.
long transferRate(DesktopContext& context) {
  long baud = context.configuration.communications.baud();
  // A speed for which the settings hold no factor passes 0 to nominalRate, which is then left to
  // work from the speed alone.
  return lists::nominalRate(baud, shell::baudRateFactor(context.settings, baud).value_or(0));
}

// "&Print...": the report dialog for the mode's identifier, printing from the window's list as it stands.
void connectListReport(W2XForm& window, DesktopContext& context) {
  // The window keeps this function and calls it later, so it holds references: the context must
  // outlive the window. The core is looked up at the time of printing, which makes the caption and
  // rows the current ones.
  window.setPrinter([&window, &context](const std::string& identifier) {
    lists::ListWindow& core = window.core();
    openReport(context, identifier, core.caption(),
               [&core](const report::ReportRequest& request, report::PageSurface& page, const report::BetweenRecords& between) {
                 lists::printListReport(core, request, page, reportDate(), between);
               },
               &window);
  });
}

// Does nothing without a selected forum. The main window is refreshed only after an accepted list,
// as a cancelled one returns false.
void openForSelected(W11Form& window, DesktopContext& context, ListMode mode) {
  if (!window.selectedForum()) return;
  const shell::ForumDefinition forum = *window.selectedForum();  // a copy: the table is read again after
  if (runListWindow(mode, &forum, context, &window)) window.refresh();
}

}  // namespace

// Runs the list as a modal dialog and returns true only when it was accepted; a list that could
// not be opened and one that was cancelled both give false. A null forum is allowed and leads to
// the general files.
bool runListWindow(ListMode mode, const shell::ForumDefinition* forum, DesktopContext& context, QWidget* parent,
                   std::optional<uint32_t> entryAt) {
  // Declared before the list, so it is destroyed after it: the list is handed the prompter and may
  // ask through it until it closes.
  WindowPrompter prompter(parent);
  std::unique_ptr<W2XForm> list =
      W2XForm::open(mode, filesOf(forum, context), context.settings, prompter, transferRate(context), parent);
  if (!list) return false;
  connectListReport(*list, context);
  // entryAt is compared with the data value of a row, not with its number: if row 3 holds 57, an
  // entryAt of 57 selects row 3. The first match wins, and with no match the list opens where it
  // would have anyway.
  if (entryAt)
    for (int32_t row = 0; row < list->core().list().count(); ++row)
      if (list->core().list().data(row) == *entryAt) {
        // The core and the view each have a current row, so both are set, and this must come
        // before exec, which blocks until the dialog closes.
        list->core().setCurrent(row);
        list->primeList()->selectRow(row);
        list->primeList()->scrollTo(list->primeList()->model()->index(row, 0));
        break;
      }
  return list->exec() == QDialog::Accepted;
}

// Nothing is returned both when the list cannot be opened and when it is cancelled. The choice is
// read from the core after exec, while the list object still exists.
std::optional<lists::ForumChoice> chooseFromForumList(DesktopContext& context, QWidget* parent) {
  WindowPrompter prompter(parent);
  std::unique_ptr<W2XForm> list = W2XForm::open(ListMode::ForumList, filesOf(nullptr, context), context.settings, prompter, 0, parent);
  if (!list) return std::nullopt;
  connectListReport(*list, context);
  if (list->exec() != QDialog::Accepted) return std::nullopt;
  return list->core().chosenForum();
}

void connectListWindows(W11Form& window, DesktopContext& context) {
  // An action the window does not have is skipped. The mode is captured by value because the
  // parameter is gone by the time the action is triggered; the window as the connection's context
  // ends it with the window.
  auto on = [&](const char* action, ListMode mode) {
    if (QAction* a = window.menuAction(action))
      QObject::connect(a, &QAction::triggered, &window, [&window, &context, mode] { openForSelected(window, context, mode); });
  };
  on("actionCatalogOfFiles", ListMode::Catalog);
  on("actionMarkHeaders", ListMode::Headers);
  on("actionSearchPatterns", ListMode::Patterns);
  // The address book belongs to no forum, so it opens without a selection, and its result is
  // dropped as the forum table needs no refresh.
  if (QAction* a = window.menuAction("actionAddressBook"))
    QObject::connect(a, &QAction::triggered, &window,
                     [&window, &context] { runListWindow(ListMode::AddressBook, nullptr, context, &window); });
}

}  // namespace zephyn::gui
