// Filter.cpp: the criteria rows as text fields, masked date pairs and check boxes, checked by the criteria core.
#include "zephyn/gui/Filter.h"
#include "zephyn/gui/Form3.h"
#include "zephyn/gui/latin1_fields.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zephyn::gui {

namespace {

// Turns the rows of a criteria form into a dialog and writes what the user entered back into that
// form. The controls stand in a vector indexed like the form's rows, so one index serves building,
// reading back and focusing. Ok copies the controls into the form and then lets the form judge
// itself; a refusal keeps the dialog open with the focus on the failed row. Cancel informs the
// form before the dialog closes. askCriteria owns both form and dialog and hands the form back
// only after an accepted run.
QString qs(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }
std::string bytes(const QString& text) { return text.toLatin1().toStdString(); }

// mm-dd-yy with blanks where nothing is typed yet ("  -  -  ").
QLineEdit* dateField(const QString& name, const std::string& value) {
  auto* e = new QLineEdit;
  e->setObjectName(name);
  // A 9 permits a digit without requiring one, and the blank after the semicolon fills open
  // places, so a date may stay partly or wholly empty. The mask is set before the text so that the
  // value is laid into it.
  e->setInputMask("99-99-99; ");
  e->setText(qs(value));
  e->setMaximumWidth(e->fontMetrics().averageCharWidth() * 12);
  return e;
}

}  // namespace

Filter::Filter(criteria::CriteriaForm& form, shell::Prompter& prompter, QWidget* parent)
    : QDialog(parent), form_(form), prompter_(prompter) {
  setObjectName("Filter");
  setWindowTitle(qs(form.title()));
  buildRows();
}

void Filter::buildRows() {
  auto* root = new QVBoxLayout(this);
  auto* heading = new QLabel(qs(form_.heading()));
  heading->setObjectName("FormPanel");
  heading->setTextFormat(Qt::PlainText);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  root->addWidget(heading);
  auto* grid = new QGridLayout;
  int line = 0;
  // Sized once before the loop: the Browse handler keeps a reference to its element, which a later
  // resize could leave dangling.
  controls_.resize(form_.rows().size());
  for (size_t i = 0; i < form_.rows().size(); ++i) {
    const criteria::Criterion& row = form_.rows()[i];
    // A hidden row keeps its slot with null controls, so indexes still match and takeRows leaves
    // its values alone.
    if (row.hidden) continue;
    if (row.gapBefore) grid->setRowMinimumHeight(line++, fontMetrics().height() / 2);
    RowControls& c = controls_[i];
    const QString index = QString::number(i);
    if (row.type == criteria::RowType::Check) {
      // The label's last character is cut off for a check box, so "Abc:" shows as "Abc". An empty
      // label stays empty, because the wrapped length just means the whole string.
      c.flag = new QCheckBox(qs(row.label.substr(0, row.label.size() - 1)));
      c.flag->setObjectName("FilterFlag" + index);
      c.flag->setChecked(row.checked);
      grid->addWidget(c.flag, line++, 1, 1, 4);
      continue;
    }
    auto* label = new QLabel(qs(row.label));
    label->setObjectName("FilterList" + index);
    label->setTextFormat(Qt::PlainText);
    grid->addWidget(label, line, 0);
    if (row.type == criteria::RowType::Text) {
      c.text = new QLineEdit(qs(row.text));
      c.text->setObjectName("FilterData" + index);
      keepToLatin1(c.text);  // stored byte for byte
      // The row at position 0 spans columns 1 to 3 and leaves column 4 to the Browse button; other
      // text rows span 1 to 4.
      grid->addWidget(c.text, line, 1, 1, row.position == 0 ? 3 : 4);
      if (row.position == 0) {
        browse_ = new QPushButton("Browse");
        browse_->setObjectName("FilterButton");
        browse_->setAutoDefault(false);
        browse_->setEnabled(false);
        grid->addWidget(browse_, line, 4);
        connect(browse_, &QPushButton::clicked, this, [this, &c] {
          if (!browseFn_) return;
          if (std::optional<std::string> picked = browseFn_(bytes(c.text->text()))) c.text->setText(qs(*picked));
        });
      }
    } else {
      c.from = dateField("FilterDate1_" + index, row.fromText);
      c.to = dateField("FilterDate2_" + index, row.toText);
      grid->addWidget(new QLabel("From:"), line, 1);
      grid->addWidget(c.from, line, 2);
      grid->addWidget(new QLabel("To:"), line, 3);
      grid->addWidget(c.to, line, 4);
    }
    ++line;
  }
  grid->setColumnStretch(2, 1);
  grid->setColumnStretch(4, 1);
  root->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  const char* captions[] = {"&Ok", "&Cancel", "&Help"};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QPushButton(captions[i]);
    b->setObjectName(QStringLiteral("CmdButton%1").arg(i));
    // Only Ok is an auto-default button, so Enter in a field presses Ok and not Browse or Help.
    b->setAutoDefault(i == 0);
    buttons->addWidget(b);
    if (i == 0) connect(b, &QPushButton::clicked, this, &Filter::accept);
    if (i == 1) connect(b, &QPushButton::clicked, this, &Filter::reject);
    if (i == 2) {
      help_ = b;
      b->setEnabled(false);
      connect(b, &QPushButton::clicked, this, [this] {
        if (helpFn_) helpFn_();
      });
    }
  }
  root->addLayout(buttons);
}

void Filter::setBrowser(Browser browse) {
  browseFn_ = std::move(browse);
  // browse_ is null when no visible text row has position 0; an empty function turns the button
  // off again.
  if (browse_) browse_->setEnabled(static_cast<bool>(browseFn_));
}

void Filter::setHelp(std::function<void()> help) {
  helpFn_ = std::move(help);
  help_->setEnabled(static_cast<bool>(helpFn_));
}

void Filter::takeRows() {
  for (size_t i = 0; i < controls_.size(); ++i) {
    criteria::Criterion& row = form_.rows()[i];
    const RowControls& c = controls_[i];
    if (c.text) row.text = bytes(c.text->text());
    // A masked field's text() leaves out the blank places but keeps the dashes, so an untouched
    // date reads back as "--".
    if (c.from) row.fromText = bytes(c.from->text());
    if (c.to) row.toText = bytes(c.to->text());
    if (c.flag) row.checked = c.flag->isChecked();
  }
}

void Filter::focusRow(int row) {
  // Takes the form's failed row as it comes: a number outside the rows, such as -1, moves no
  // focus.
  if (row < 0 || row >= static_cast<int>(controls_.size())) return;
  const RowControls& c = controls_[static_cast<size_t>(row)];
  QWidget* target = c.text ? static_cast<QWidget*>(c.text) : c.from ? static_cast<QWidget*>(c.from) : c.flag;
  if (target) target->setFocus();
}

void Filter::accept() {
  // The form checks its own rows and not the widgets, so they are filled first. The entries stay
  // in the form even when it refuses them.
  takeRows();
  if (!form_.confirm(prompter_)) return focusRow(form_.failedRow());
  QDialog::accept();
}

// Esc and the window's close button also end here through QDialog, so the form hears of those as
// well.
void Filter::reject() {
  form_.cancel();
  QDialog::reject();
}

std::optional<criteria::CriteriaForm> askCriteria(int number, const std::string& forum, shell::Prompter& prompter,
                                                  QWidget* parent,
                                                  std::optional<std::pair<std::string, std::string>> received,
                                                  const std::string& sectionNames) {
  // Declared before the dialog, which works on it by reference and must be destroyed first.
  criteria::CriteriaForm form(number, forum, std::move(received));
  Filter dialog(form, prompter, parent);
  if (!sectionNames.empty()) {
    Form3::Kind kind = form.kind() == criteria::Kind::Catalog ? Form3::Kind::Libraries : Form3::Kind::Sections;
    dialog.setBrowser([&dialog, kind, sectionNames](const std::string& current) {
      return pickFromList(&dialog, kind, sectionNames, current);
    });
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return form;
}

}  // namespace zephyn::gui
