// W65Form.cpp: the search pattern dialog's fields over the pattern form core.
#include "zephyn/gui/dialog_buttons.h"
#include "zephyn/gui/W65Form.h"
#include "zephyn/gui/latin1_fields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace zephyn::gui {

namespace {

// Puts a search pattern's form into widgets and writes them back when the person accepts. The
// constructor copies the form's values into the fields and locks them as the form demands. On OK,
// accept() first calls takeFields() to store the widgets' contents in the form, then lets the form
// confirm them, and closes only if that succeeds. Text crosses between widgets and form as
// Latin-1, one byte per character.
QString qs(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }
std::string bytes(const QString& text) { return text.toLatin1().toStdString(); }

QLabel* plainLabel(const char* text) {
  auto* l = new QLabel(text);
  l->setTextFormat(Qt::PlainText);
  return l;
}

}  // namespace

W65Form::W65Form(lists::PatternForm& form, const std::vector<std::string>& scanChoices, shell::Prompter& prompter,
                 QWidget* parent)
    : QDialog(parent), form_(form), prompter_(prompter) {
  setObjectName("W65Form");
  setWindowTitle(qs(form.caption()));
  auto* root = new QVBoxLayout(this);
  auto* heading = plainLabel("Pattern Description");
  heading->setObjectName("FormPanel");
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  root->addWidget(heading);
  auto* grid = new QGridLayout;
  name_ = field("PatternName", form.name);
  fileName_ = field("PatternFiles", form.fileName);
  age_ = field("PatternDays", form.age);
  // Allows an optional minus and up to three digits: "-30" and an empty field pass, "1234" cannot
  // be typed.
  age_->setValidator(new QRegularExpressionValidator(QRegularExpression("-?[0-9]{0,3}"), age_));
  libraries_ = field("PatternLibraries", form.libraries);
  keywords_ = field("PatternKeywords", form.keywords);
  scan_ = new QComboBox;
  scan_->setObjectName("PatternScan");
  for (const std::string& c : scanChoices) scan_->addItem(qs(c));
  scan_->setCurrentIndex(form.scanType);
  browse_ = new QPushButton("Browse");
  browse_->setObjectName("BrowseButton");
  browse_->setAutoDefault(false);
  grid->addWidget(plainLabel("Name:"), 0, 0);
  grid->addWidget(name_, 0, 1, 1, 2);
  grid->addWidget(plainLabel("Matching"), 1, 0);
  grid->addWidget(plainLabel("Files:"), 2, 0);
  grid->addWidget(fileName_, 2, 1, 1, 2);
  grid->addWidget(plainLabel("#Days"), 3, 0);
  grid->addWidget(plainLabel("Within:"), 4, 0);
  grid->addWidget(age_, 4, 1);
  grid->addWidget(plainLabel("of Lib(s):"), 5, 0);
  grid->addWidget(libraries_, 5, 1);
  grid->addWidget(browse_, 5, 2);
  grid->addWidget(plainLabel("Keywords:"), 6, 0);
  grid->addWidget(keywords_, 6, 1, 1, 2);
  grid->addWidget(plainLabel("Scan:"), 7, 0);
  grid->addWidget(scan_, 7, 1, 1, 2);
  grid->setColumnStretch(1, 1);
  root->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  addOkCancel(this, buttons, "CmdButton0", "CmdButton1");
  root->addLayout(buttons);
  name_->selectAll();  // the dialog opens on the name: what the person types replaces it
  // The libraries are put in their stored form as soon as the field is left.
  connect(libraries_, &QLineEdit::editingFinished, this,
          [this] { libraries_->setText(qs(lists::normalizeLibraries(bytes(libraries_->text())))); });
  // The browser is looked up at the click, so one set after construction is used. It receives the
  // current libraries, and when it returns nothing the field is left alone.
  connect(browse_, &QPushButton::clicked, this, [this] {
    if (!browse_fn_) return;
    if (std::optional<std::string> picked = browse_fn_(bytes(libraries_->text()))) libraries_->setText(qs(*picked));
  });
  // The name has a rule of its own: it can be locked while the other fields remain editable.
  name_->setReadOnly(!form.nameEditable() || form.readOnly());
  for (QLineEdit* e : {fileName_, age_, libraries_, keywords_}) e->setReadOnly(form.readOnly());
  for (QLineEdit* e : {name_, fileName_, libraries_, keywords_}) keepToLatin1(e);  // stored byte for byte
  scan_->setEnabled(!form.readOnly());
  // Stays off until setBrowser() supplies a function.
  browse_->setEnabled(false);
}

void W65Form::setBrowser(Browser browse) {
  browse_fn_ = std::move(browse);
  // A read-only form keeps the button off even with a browser, since a pick would change the
  // libraries.
  browse_->setEnabled(browse_fn_ && !form_.readOnly());
}

QLineEdit* W65Form::field(const char* name, const std::string& value) {
  auto* e = new QLineEdit(qs(value));
  e->setObjectName(name);
  return e;
}

void W65Form::takeFields() {
  form_.name = bytes(name_->text());
  form_.fileName = bytes(fileName_->text());
  form_.age = bytes(age_->text());
  form_.libraries = bytes(libraries_->text());
  form_.keywords = bytes(keywords_->text());
  // A combo box without a selection reports -1, which is stored as 0, the first choice.
  form_.scanType = scan_->currentIndex() < 0 ? 0 : scan_->currentIndex();
}

// The form must be filled before confirm(), which works on its values and not on the widgets.
// After a refusal the dialog stays open with the focus on the name, and the form keeps the values
// just taken.
void W65Form::accept() {
  takeFields();
  if (!form_.confirm(prompter_)) {
    name_->setFocus();
    return;
  }
  // Shows the libraries as the form holds them after confirming.
  libraries_->setText(qs(form_.libraries));
  QDialog::accept();
}

}  // namespace zephyn::gui
