// Form3.cpp: the pick list of sections or libraries, tagged from the field's list and handed back as a list.
#include "zephyn/gui/dialog_buttons.h"
#include "zephyn/gui/Form3.h"

#include "zephyn/gui/caption_shading.h"
#include "zephyn/text/ascii.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <set>

namespace zephyn::gui {

namespace {

// Shows sections or libraries as a list with check boxes and turns the ticked lines into a list
// text for the caller. The caller's present text sets the first ticks: its numbers tick the
// matching lines, and the word ALL ticks them all. A change of a tick rewrites the read-only line
// below the table with the same text that pickFromList returns after Ok. Table lines stand in the
// order of names_, and result() relies on that match.
std::set<int> numbersOf(const std::string& list) {
  std::set<int> out;
  size_t start = 0;
  while (start < list.size()) {
    size_t comma = list.find(',', start);
    // For "3, 12,x" the pieces are "3", " 12" and "x"; trimming makes the second usable, and the
    // last is dropped below because it is no number.
    const std::string one = text::trim(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    // At most five digits pass, so stoi cannot overflow. Pieces such as "123456" or "1-5" are
    // skipped without a message.
    if (!one.empty() && one.find_first_not_of("0123456789") == std::string::npos && one.size() < 6)
      out.insert(std::stoi(one));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

}  // namespace

Form3::Form3(Kind kind, const std::string& sectionNames, const std::string& current, QWidget* parent)
    : QDialog(parent), names_(shell::readSectionNames(sectionNames, kind == Kind::Sections ? "MES" : "LIB")) {
  setObjectName("Form3");
  const bool sections = kind == Kind::Sections;
  setWindowTitle(sections ? "Section Selection List" : "Library Selection List");
  auto* heading = new ShadedLabel(sections ? "Specify Sections(s) to Process:" : "Specify Library(s) to Process:");
  heading->setObjectName("ScanHeading");
  auto* column = new ShadedLabel(sections ? "Message Section(s)" : "Library(s)");
  column->setObjectName("ScanColumn");
  table_ = new QListWidget;
  table_->setObjectName("ScanTable");
  const bool all = text::equalsNoCase(text::trim(current), "ALL");
  const std::set<int> chosen = numbersOf(current);
  for (const shell::SectionName& n : names_) {
    auto* item = new QListWidgetItem(QString::fromStdString(n.entry), table_);
    item->setData(Qt::UserRole, n.number);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(all || chosen.count(n.number) ? Qt::Checked : Qt::Unchecked);
  }
  // The placeholder line has no partner in names_, which is why result() counts names_ and not the
  // table's lines.
  if (names_.empty()) {
    table_->addItem(QString::fromUtf8(shell::kNotAvailable.data(), static_cast<qsizetype>(shell::kNotAvailable.size())));
    table_->setEnabled(false);
  }
  selected_ = new QLineEdit;
  selected_->setObjectName("SelectedList");
  selected_->setReadOnly(true);
  // Connected only after the table is filled and selected_ exists, since setting the first ticks
  // would otherwise call showChoice too early. The call at the end of the constructor fills the
  // line for the first time.
  connect(table_, &QListWidget::itemChanged, this, &Form3::showChoice);
  // A click anywhere on the line tags or untags it.
  connect(table_, &QListWidget::itemClicked, this, [](QListWidgetItem* item) {
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  addOkCancel(this, buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(column);
  layout->addWidget(table_, 1);
  layout->addWidget(selected_);
  layout->addLayout(buttons);
  resize(360, 360);
  showChoice();
}

std::string Form3::result() const {
  std::vector<bool> tagged;
  for (int i = 0; i < static_cast<int>(names_.size()); ++i) tagged.push_back(table_->item(i)->checkState() == Qt::Checked);
  return shell::pickListResult(names_, tagged);
}

std::optional<std::string> pickFromList(QWidget* parent, Form3::Kind kind, const std::string& sectionNames,
                                        const std::string& current) {
  Form3 pick(kind, sectionNames, current, parent);
  // Cancel gives no value at all, which the caller can tell apart from an Ok with no line ticked.
  if (pick.exec() != QDialog::Accepted) return std::nullopt;
  return pick.result();
}

void Form3::showChoice() { selected_->setText(QString::fromStdString(result())); }

}  // namespace zephyn::gui
