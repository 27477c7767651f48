// message_report.cpp: the review window's "&Print Message...": the report dialog set up for messages, and the
// messages its selection names read from the file.
#include "zephyn/gui/W21Form.h"
#include "zephyn/gui/W43Form.h"
#include "zephyn/text/ascii.h"

#include <QAction>

#include <filesystem>

namespace zephyn::gui {

namespace {

enum Selection { CurrentMessage = 0, CurrentSubject = 1, CurrentSection = 2, AllMessages = 3 };

// The messages of the index that the selection takes, in the window's order.
std::vector<review::Message> selectedMessages(review::ReviewCore& core, int selection) {
  std::vector<review::Message> out;
  if (core.empty()) return out;
  const review::IndexEntry& current = core.index()[core.current()];
  const std::string subject(core.index().subject(core.current()));
  for (size_t i = 0; i < core.count(); ++i) {
    const review::IndexEntry& e = core.index()[i];
    bool take = selection == AllMessages || (selection == CurrentMessage && i == core.current()) ||
                (selection == CurrentSection && e.section == current.section) ||
                (selection == CurrentSubject && text::equalsNoCase(core.index().subject(i), subject));
    if (take) out.push_back(review::loadMessage(core.path(), e.position, core.kind()));
  }
  return out;
}

}  // namespace

void connectMessageReport(W43Form& window, DesktopContext& context) {
  QAction* print = window.menuAction("actionPrintMessage");
  if (!print) return;
  QObject::connect(print, &QAction::triggered, &window, [&window, &context] {
    review::ReviewCore* core = window.core();
    if (!core) return;
    bool mail = core->kind() == review::MessageKind::Mail;
    std::string area = mail ? "Mail" : std::filesystem::path(core->path()).stem().string();
    openReport(context, "W43", "",
               [core, mail, area](const report::ReportRequest& r, report::PageSurface& page, const report::BetweenRecords& between) {
                 report::messageReport(page, area, mail, reportDate(), selectedMessages(*core, r.select), r.type == 1, between);
               },
               &window);
  });
}

}  // namespace zephyn::gui
