// message_report.cpp: the review window's "&Print Message...": the report dialog set up for messages, printing
// the messages its selection names (deleted ones too when "Print Deleted Records:" is on).
#include "zephyn/gui/W21Form.h"
#include "zephyn/gui/W43Form.h"
#include "zephyn/review/report_messages.h"

#include <QAction>

#include <filesystem>

namespace zephyn::gui {

void connectMessageReport(W43Form& window, DesktopContext& context) {
  QAction* print = window.menuAction("actionPrintMessage");
  if (!print) return;
  print->setEnabled(true);
  QObject::connect(print, &QAction::triggered, &window, [&window, &context] {
    review::ReviewCore* core = window.core();
    if (!core) return;
    bool mail = core->kind() == review::MessageKind::Mail;
    std::string area = mail ? "Mail" : std::filesystem::path(core->path()).stem().string();
    openReport(context, "W43", "",
               [&window, core, mail, area](const report::ReportRequest& r, report::PageSurface& page,
                                           const report::BetweenRecords& between) {
                 report::messageReport(page, area, mail, reportDate(),
                                       review::reportMessages(*core, static_cast<review::ReportSelection>(r.select), r.check,
                                                              window.selection()),
                                       r.type == 1, between);
               },
               &window);
  });
}

}  // namespace zephyn::gui
