// W16Form.cpp: lays out a forum's processing options; every check and change goes through the options core.
#include "zephyn/gui/dialog_buttons.h"
#include "zephyn/gui/W16Form.h"

#include "zephyn/gui/FileOpen.h"
#include "zephyn/gui/Form3.h"
#include "zephyn/gui/HelpBrowser.h"
#include "zephyn/gui/caption_shading.h"
#include "zephyn/shell/file_names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zephyn::gui {

namespace {

// A caption's position is the option's number: the same index goes to toggle, checked and enabled
// in the core and into the object name, so moving a caption alone would tie it to another option's
// state. The entries that start with "**" (4 to 7 and 11) are the ones the note under the boxes
// speaks of.
const char* const kOptionCaptions[12] = {
    "Join Forum:",           "Set Forum Defaults:",         "Update Section Names:",       "Read Forum Announcements:",
    "** Read Waiting Messages:", "** Read New Messages:",   "** Send Pending Messages:",   "** Scan New Message Headers:",
    "Scan Forum Libraries:", "Get Pending Downloads:",      "Send Pending Uploads:",       "** Read Pending Messages:"};

QPushButton* button(const char* caption, const QString& name) {
  auto* b = new QPushButton(caption);
  b->setObjectName(name);
  return b;
}

}  // namespace

// Sections, reset choice and boxes are written to the core as they change and read back from it.
// The script fields are the exception: they hold their own text, which reaches the core only in
// accept().
W16Form::W16Form(shell::ForumOptionsCore core, std::string sectionNames, std::string programDirectory, QWidget* parent)
    : QDialog(parent), core_(std::move(core)), sectionNames_(std::move(sectionNames)),
      programDirectory_(std::move(programDirectory)) {
  setObjectName("W16Form");
  setWindowTitle("Processing Options");

  auto* messages = new CaptionFrame("Do Messages");
  messages->setObjectName("MessagesFrame");
  auto* m = new QGridLayout(messages);
  const char* sectionLabels[2] = {"Scan New Message Headers In Sections:", "Read New Messages In Sections:"};
  for (int i = 0; i < 2; ++i) {
    sections_[i] = new QLineEdit;
    sections_[i]->setObjectName(QStringLiteral("Sections%1").arg(i));
    auto* label = new ShadedLabel(sectionLabels[i]);
    label->setObjectName(QStringLiteral("Sections%1Label").arg(i));
    label->setBuddy(sections_[i]);
    QPushButton* pick = button("...", QStringLiteral("SectionButton%1").arg(i));
    pick->setFixedWidth(32);
    m->addWidget(label, i, 0, Qt::AlignRight);
    m->addWidget(sections_[i], i, 1);
    m->addWidget(pick, i, 2);
    // editingFinished comes on Enter or when the field loses the focus, not with each key, so the
    // core is given a whole list. The setText that follows in showCore() does not raise it again.
    connect(sections_[i], &QLineEdit::editingFinished, this, [this, i] {
      setSections(i, sections_[i]->text().toStdString());
    });
    connect(pick, &QPushButton::clicked, this, [this, i] { pickSections(i); });
  }
  reset_ = new QComboBox;
  reset_->setObjectName("MsgReset");
  // The items stay in the core's order, because the bare index is what chooseMessageReset takes
  // and messageReset returns.
  for (const std::string& item : core_.resetItems()) reset_->addItem(QString::fromStdString(item));
  auto* resetLabel = new ShadedLabel("Reset High Message Counter After:");
  resetLabel->setObjectName("MsgResetLabel");
  m->addWidget(resetLabel, 2, 0, Qt::AlignRight);
  m->addWidget(reset_, 2, 1, 1, 2);
  // activated comes only from the user's choice, so setCurrentIndex in showCore() is not sent back
  // to the core as a change.
  connect(reset_, &QComboBox::activated, this, [this](int index) { core_.chooseMessageReset(index); });

  auto* actions = new CaptionFrame("Do Actions");
  actions->setObjectName("ActionsFrame");
  auto* a = new QGridLayout(actions);
  for (int i = 0; i < 12; ++i) {
    options_[i] = new QCheckBox(kOptionCaptions[i]);
    options_[i]->setObjectName(QStringLiteral("FOption%1").arg(i));
    options_[i]->setLayoutDirection(Qt::RightToLeft);  // caption before the box, as the captions end in ":"
    // Six boxes to a column: option 7 lands in row 1 of column 1. AlignAbsolute keeps the boxes at
    // the right edge even under a right-to-left layout.
    a->addWidget(options_[i], i % 6, i / 6, Qt::AlignAbsolute | Qt::AlignRight);
    // clicked, unlike toggled, is not raised by setChecked, so showing the core's state cannot
    // call toggle again. The box has already flipped itself by now; showCore() sets it to what the
    // core made of the click.
    connect(options_[i], &QCheckBox::clicked, this, [this, i] {
      core_.toggle(i);
      showCore();
    });
  }
  auto* note = new QLabel("** Note: Do Messages...  Automatically Performs these Actions.");
  note->setObjectName("ActionsNote");
  a->addWidget(note, 6, 0, 1, 2);

  auto* scripts = new CaptionFrame("Customized Scripts");
  scripts->setObjectName("ScriptsFrame");
  auto* s = new QGridLayout(scripts);
  const char* scriptLabels[2] = {"Post-Entry Script:", "Pre-Exit Script:"};
  for (int i = 0; i < 2; ++i) {
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("ForumScr%1").arg(i));
    (i == 0 ? postEntry_ : preExit_) = field;
    auto* label = new ShadedLabel(scriptLabels[i]);
    label->setObjectName(QStringLiteral("ForumScr%1Label").arg(i));
    label->setBuddy(field);
    QPushButton* browse = button("...", QStringLiteral("ScrButton%1").arg(i));
    browse->setFixedWidth(32);
    s->addWidget(label, i, 0, Qt::AlignRight);
    s->addWidget(field, i, 1);
    s->addWidget(browse, i, 2);
    connect(browse, &QPushButton::clicked, this, [this, field] { chooseScript(field); });
  }
  // Loaded once here and not in showCore(), so a script name being typed survives a refresh.
  postEntry_->setText(QString::fromStdString(core_.postEntryScript));
  preExit_->setText(QString::fromStdString(core_.preExitScript));

  auto* row = new QHBoxLayout;
  const std::pair<const char*, const char*> windows[] = {
      {"&Messages", "CmdMessages"}, {"H&eaders", "CmdHeaders"}, {"Cata&log", "CmdCatalog"}, {"&Patterns", "CmdPatterns"}};
  // The loop index is cast to ForumWindow, so the table must keep the order of that enumeration.
  for (int i = 0; i < 4; ++i) {
    QPushButton* b = button(windows[i].first, windows[i].second);
    b->setVisible(core_.buttonsShown());
    b->setEnabled(false);  // until an opener is set
    connect(b, &QPushButton::clicked, this, [this, i] { openForumWindow(static_cast<ForumWindow>(i)); });
    windowButtons_[static_cast<size_t>(i)] = b;
    row->addWidget(b);
  }
  row->addStretch();
  QPushButton* help = button("&Help", "CmdHelp");
  row->addWidget(help);
  connect(help, &QPushButton::clicked, this, [this] { showHelpPage(this, HelpPage::Contents); });
  const OkCancel okCancel = addOkCancel(this, row);
  row->removeWidget(okCancel.ok);  // "&Help", "&Cancel", "&Ok" from left to right
  row->addWidget(okCancel.ok);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(messages);
  layout->addWidget(actions);
  layout->addWidget(scripts);
  layout->addLayout(row);
  showCore();
}

void W16Form::accept() {
  // A section field still being typed in counts as left.
  core_.setScanSections(sections_[0]->text().toStdString());
  core_.setReadSections(sections_[1]->text().toStdString());
  // The script fields have no handler for edits, so their text reaches the core here; a field of
  // blanks becomes an empty name. All of this precedes QDialog::accept(), which ends the dialog.
  core_.postEntryScript = postEntry_->text().trimmed().toStdString();
  core_.preExitScript = preExit_->text().trimmed().toStdString();
  QDialog::accept();
}

// Overwrites both section fields with the core's version of the lists; where typing must not be
// lost, showOptions() is the one to call.
void W16Form::showCore() {
  sections_[0]->setText(QString::fromStdString(core_.scanSections()));
  sections_[1]->setText(QString::fromStdString(core_.readSections()));
  reset_->setCurrentIndex(core_.messageReset());
  showOptions();
}

void W16Form::showOptions() {
  for (int i = 0; i < 12; ++i) {
    options_[i]->setChecked(core_.checked(i));
    options_[i]->setEnabled(core_.enabled(i));
  }
}

// An empty opener turns the window buttons off again. The probe is optional: without it, coming
// back to the dialog leaves the boxes as they were.
void W16Form::setWindowOpener(std::function<void(ForumWindow)> open, std::function<shell::ForumFileState()> probe) {
  open_ = std::move(open);
  probe_ = std::move(probe);
  for (QPushButton* b : windowButtons_) b->setEnabled(static_cast<bool>(open_));
}

void W16Form::openForumWindow(ForumWindow which) {
  if (!open_) return;
  // Set before the call, since an opener that runs a modal window may bring this dialog's
  // activation before it returns, and event() must already count it. It stays set, so later
  // activations probe too.
  windowOpened_ = true;
  open_(which);
}

bool W16Form::event(QEvent* event) {
  // Back from a window of the forum (a modal list closes, a review window is closed): what it
  // marked or queued changes the derived boxes. The fields keep what is being typed in them.
  if (event->type() == QEvent::WindowActivate && windowOpened_ && probe_) {
    core_.filesChanged(probe_());
    showOptions();
  }
  return QDialog::event(event);
}

void W16Form::setSections(int field, const std::string& list) {
  if (field == 0) core_.setScanSections(list);
  else core_.setReadSections(list);
  showCore();
}

void W16Form::pickSections(int field) {
  Form3 pick(Form3::Kind::Sections, sectionNames_, sections_[field]->text().toStdString(), this);
  if (pick.exec() != QDialog::Accepted) return;
  setSections(field, pick.result());
}

void W16Form::chooseScript(QLineEdit* field) {
  shell::FileRequest request;
  request.defaultExtension = std::string(shell::extension(shell::Extension::Script));
  request.specification = programDirectory_ + "/*" + request.defaultExtension;
  request.title = "Select Script";
  request.label = "File Name:";
  if (std::optional<shell::FileAnswer> chosen = chooseFileName(this, request))
    field->setText(QString::fromStdString(chosen->path));
}

}  // namespace zephyn::gui
