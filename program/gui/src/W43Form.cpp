// W43Form.cpp: the message review window: its widgets and menus, the sliced load, and commands forwarded to the review core.
#include "zephyn/gui/W43Form.h"

#include "zephyn/gui/access_keys.h"
#include "zephyn/gui/latin1_fields.h"
#include "zephyn/gui/latin1_text.h"

#include "W43Form_menus.h"
#include "zephyn/gui/AboutForm.h"
#include "zephyn/gui/HelpBrowser.h"
#include "review_list_model.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/gui/pointer_selection.h"
#include "zephyn/gui/standard_pictures.h"
#include "zephyn/gui/window_prompter.h"
#include "zephyn/gui/window_size.h"
#include "zephyn/shell/button_sets.h"
#include "zephyn/shell/settings_keys.h"
#include "zephyn/text/latin1.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace zephyn::gui {

namespace {

constexpr int kSliceMilliseconds = 8;  // work per event-loop turn while loading
constexpr size_t kThreadedAtOnce = 2048;  // a list this long follows the reply chains as it opens
const char* const kCaption = "Zephyn Message Review";


// The find dialog in its find mode: "Find What:", "Case Sensitive: ", "&Find Next" and "&Cancel".
struct FindRequest {
  std::string text;
  bool caseSensitive = false;
};

std::optional<FindRequest> askFindText(QWidget* parent, const FindRequest& last) {
  QDialog dialog(parent);
  dialog.setObjectName("EDITFIND");
  dialog.setWindowTitle("Find Text");
  auto* group = new QGroupBox("Specify Search Criteria:", &dialog);
  auto* what = new QLineEdit(latin1(last.text), group);
  what->setObjectName("FindStr");
  keepToLatin1(what);  // the capture's bytes are searched: a character they cannot hold would be sought as "?"
  auto* label = new QLabel("Find What:", group);
  label->setBuddy(what);
  auto* caseSense = new QCheckBox("Case Sensitive: ", group);
  caseSense->setObjectName("CaseSense");
  caseSense->setChecked(last.caseSensitive);
  auto* fields = new QHBoxLayout(group);
  fields->addWidget(label);
  fields->addWidget(what, 1);
  fields->addWidget(caseSense);
  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* findNext = buttons->addButton("&Find Next", QDialogButtonBox::AcceptRole);
  buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
  findNext->setDefault(true);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(group);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted || what->text().isEmpty()) return std::nullopt;
  return FindRequest{what->text().toLatin1().toStdString(), caseSense->isChecked()};
}

QLabel* namedLabel(const char* name, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  selectableByPointer(l);  // as the list window's labels: plain until the pointer comes to copy from them
  return l;
}

// A text area under its title, as the message and the reply areas are laid out.
QWidget* titledTextPanel(QWidget* parent, const char* titleName, const char* textName, QLabel*& title,
                         QPlainTextEdit*& text) {
  auto* panel = new QWidget(parent);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  title = namedLabel(titleName, panel);
  text = new QPlainTextEdit(panel);
  text->setObjectName(textName);
  layout->addWidget(title);
  layout->addWidget(text, 1);
  return panel;
}

}  // namespace

W43Form::W43Form(DesktopContext& context, std::string path, review::MessageKind kind, QWidget* parent)
    : QMainWindow(parent), context_(context), path_(std::move(path)), kind_(kind) {
  setObjectName("W43FORM");
  setWindowTitle(kCaption);
  setAttribute(Qt::WA_DeleteOnClose, false);
  ownPrompter_ = std::make_unique<WindowPrompter>(this);
  prompter_ = ownPrompter_.get();
  options_ = review::readReviewOptions(context_.settings);
  exports_ = review::ExportTargets::read(context_.settings);
  buildWidgets();
  buildMenus();
  giveButtonsTheirSharedAccessKeys(this);  // "&Next" and "Se&nd"
  connectActions();
  applyOptionsToMenu();
  refreshExportItems();
  placeButtonBar();
  setReplyWriter(nullptr);
  // Printing and the address book work once the program connects them (connectMessageReport,
  // connectAddressBookCommands); until then their commands are off rather than doing nothing.
  for (const char* name : {"actionPrintMessage", "menuAddressBook"}) actions_.value(name)->setEnabled(false);
  restoreSizeAndFonts();
  listSplit_->setSizes({480, 560});
}

W43Form::~W43Form() = default;

void W43Form::buildWidgets() {
  auto* central = new QWidget(this);
  column_ = new QVBoxLayout(central);

  header_ = new QWidget(central);
  header_->setObjectName("TextPanel");
  auto* headerLayout = new QGridLayout(header_);
  headerLayout->setContentsMargins(2, 2, 2, 2);
  const char* const names[] = {"Header0", "Header1", "Header2", "Header3"};
  const char* const captions[] = {"Date:", "Subject:", "To:", "From:"};
  for (int i = 0; i < 4; ++i) {
    headerLabels_[i] = namedLabel(names[i], header_);
    auto* caption = new QLabel(captions[i], header_);
    if (i == 1) caption->setObjectName("LSubject");
    headerLayout->addWidget(caption, i / 2, (i % 2) * 2);
    headerLayout->addWidget(headerLabels_[i], i / 2, (i % 2) * 2 + 1);
  }
  headerLayout->setColumnStretch(1, 1);
  headerLayout->setColumnStretch(3, 1);
  lSection_ = namedLabel("LSection", header_);
  headerLayout->addWidget(new QLabel("Section:", header_), 2, 0);
  headerLayout->addWidget(lSection_, 2, 1, 1, 3);

  msgControl_ = new QWidget(central);
  msgControl_->setObjectName("MsgControl");
  auto* bar = new QHBoxLayout(msgControl_);
  bar->setContentsMargins(0, 0, 0, 0);
  next_ = new QPushButton("&Next", msgControl_);
  next_->setObjectName("CmdNext");
  prior_ = new QPushButton("&Prior", msgControl_);
  prior_->setObjectName("CmdPrior");
  bar->addWidget(next_);
  bar->addWidget(prior_);
  struct Picture {
    const char* name;
    QStyle::StandardPixmap icon;
    const char* tip;
  } pictures[] = {{"CmdFind", QStyle::SP_FileDialogContentsView, "Find"},
                  {"CmdFindNext", QStyle::SP_ArrowForward, "Find Next"},
                  {"CmdDelete", QStyle::SP_TrashIcon, "Delete Message"},
                  {"CmdExport", QStyle::SP_DialogSaveButton, "Export Message Text"},
                  {"CmdReply", QStyle::SP_FileDialogNewFolder, "Reply to Sender"},
                  {"CmdExit", QStyle::SP_DialogCloseButton, "Exit"}};
  for (const Picture& p : pictures) {
    auto* b = new QToolButton(msgControl_);
    b->setObjectName(p.name);
    b->setIcon(standardPicture(p.icon));
    b->setToolTip(p.tip);
    bar->addWidget(b);
  }
  bar->addStretch(1);

  // The list before the text it shows: Tab follows the order the widgets are made in.
  messageList_ = new QTreeView(central);
  messageList_->setObjectName("MessageList");
  messageList_->setRootIsDecorated(false);
  messageList_->setUniformRowHeights(true);
  messageList_->setSelectionMode(QAbstractItemView::SingleSelection);
  messageList_->setSelectionBehavior(QAbstractItemView::SelectRows);

  QWidget* messagePanel = titledTextPanel(central, "TextTitle0", "MsgText", textTitles_[0], msgText_);
  msgText_->setReadOnly(true);
  msgText_->setLineWrapMode(QPlainTextEdit::NoWrap);

  listSplit_ = new QSplitter(Qt::Horizontal, central);
  listSplit_->addWidget(messageList_);
  listSplit_->addWidget(messagePanel);
  listSplit_->setStretchFactor(1, 2);

  QWidget* replyPanel = titledTextPanel(central, "TextTitle1", "ReplyText", textTitles_[1], replyText_);

  textBar_ = new QSplitter(Qt::Vertical, central);
  textBar_->setObjectName("TextBar");
  textBar_->addWidget(listSplit_);
  textBar_->addWidget(replyPanel);
  textBar_->setStretchFactor(0, 3);
  textBar_->setStretchFactor(1, 1);

  auto* footer = new QWidget(central);
  footer->setObjectName("Footer");
  auto* footerLayout = new QHBoxLayout(footer);
  footerLayout->setContentsMargins(0, 0, 0, 0);
  deleteBox_ = new QCheckBox("&DELETE: ", footer);
  deleteBox_->setObjectName("DeleteBox");
  deleteBox_->setLayoutDirection(Qt::RightToLeft);
  msgInfo_ = namedLabel("MsgInfo", footer);
  sbCount_ = namedLabel("SBCount", footer);
  msgSBar_ = new QScrollBar(Qt::Horizontal, footer);
  msgSBar_->setObjectName("MsgSBar");
  msgSBar_->setRange(0, 0);
  // One message per step, the track's click too: the slider is then one message wide (the default
  // page of ten made it cover most of the bar in a file of a few messages, hiding where one is).
  msgSBar_->setPageStep(1);
  footerLayout->addWidget(deleteBox_);
  footerLayout->addWidget(msgInfo_, 1);
  footerLayout->addWidget(sbCount_);
  footerLayout->addWidget(msgSBar_, 1);

  column_->addWidget(msgControl_);
  column_->addWidget(header_);
  column_->addWidget(textBar_, 1);
  column_->addWidget(footer);
  setCentralWidget(central);
}

// "W43SzForm" sizes the window; "W43SzMsgText" and "W43SzReplyText" give the text areas' fonts
// (read, never written).
void W43Form::restoreSizeAndFonts() {
  restoreWindowSize(this, context_.settings, shell::window_keys::kReviewWindow, QSize(1040, 680));
  const std::pair<std::string_view, QPlainTextEdit*> areas[] = {{shell::window_keys::kReviewMessageText, msgText_},
                                                                {shell::window_keys::kReviewReplyText, replyText_}};
  for (auto [key, area] : areas) {
    if (std::optional<shell::TextAreaFont> f = context_.settings.restoreTextArea(key)) {
      QFont font(latin1(f->name), f->size);
      font.setBold(f->bold);
      font.setItalic(f->italic);
      area->setFont(font);
    }
  }
}

void W43Form::saveSize() {
  saveWindowSize(this, context_.settings, shell::window_keys::kReviewWindow);
}

void W43Form::buildMenus() { actions_ = gui::buildMenus(menuBar(), reviewMenuTable()); }

void W43Form::connectActions() {
  auto on = [this](const char* name, auto slot) {
    if (QAction* a = actions_.value(name)) connect(a, &QAction::triggered, this, slot);
  };
  on("actionSaveChanges", [this] { saveChanges(); });
  on("actionDeleteMessage", [this] {
    if (core_ && !core_->empty()) deleteBox_->setChecked(true);
  });
  on("actionQueueAgain", [this] { queueAgain(); });
  on("actionImportText", [this] { importText(); });
  on("actionExportText", [this] { exportText(); });
  for (int k = 0; k < 9; ++k) on(qPrintable(QString("actionExport%1").arg(k + 1)), [this, k] { exportTo(static_cast<size_t>(k)); });
  on("actionExit", [this] { close(); });
  for (const char* name : {"actionCut", "actionCopy", "actionPaste", "actionDelete", "actionUndo", "actionClearAll", "actionSelectAll"})
    on(name, [this, name] { editAction(name); });
  on("actionFind", [this] { find(); });
  on("actionFindNext", [this] { findNext(); });
  using review::ReplyCommand;
  const std::pair<const char*, ReplyCommand> replies[] = {
      {"actionComposeNew", ReplyCommand::ComposeNew},           {"actionComposeToSender", ReplyCommand::ComposeToSender},
      {"actionComposeToAddressee", ReplyCommand::ComposeToAddressee}, {"actionReplyToSender", ReplyCommand::ReplyToSender},
      {"actionReplyToAddressee", ReplyCommand::ReplyToAddressee}, {"actionForwardAsMail", ReplyCommand::ForwardAsMail},
      {"actionForwardStandard", ReplyCommand::ForwardStandard},   {"actionForwardReceipt", ReplyCommand::ForwardReceipt},
      {"actionSendAsciiFile", ReplyCommand::SendAsciiFile},       {"actionSendAsciiStandard", ReplyCommand::SendAsciiStandard},
      {"actionSendAsciiReceipt", ReplyCommand::SendAsciiReceipt}, {"actionSendBinary", ReplyCommand::SendBinary}};
  for (auto [name, command] : replies) on(name, [this, command] { startReply(command); });
  using review::SendCommand;
  const std::pair<const char*, SendCommand> sends[] = {
      {"actionSendStandard", SendCommand::Standard},     {"actionSendUnformatted", SendCommand::Unformatted},
      {"actionSendPrivate", SendCommand::Private},       {"actionSendBoth", SendCommand::BothPrivateUnformatted},
      {"actionSendReceipt", SendCommand::ReceiptRequested}, {"actionSendAsMail", SendCommand::AsMail},
      {"actionChangeDestination", SendCommand::ChangeDestination}, {"actionSendCancel", SendCommand::Cancel}};
  for (auto [name, command] : sends) on(name, [this, command] { send(command); });
  for (const char* name : {"actionConfirmDeletes", "actionPromptAddressSave", "actionResetReplyArea", "actionAlternateFormat"})
    on(name, [this] {
      readOptionsFromMenu();
      refreshMessage();
    });
  on("actionMessageList", [this](bool shown) { setListVisible(shown); });
  on("actionHelp", [this] { showHelpPage(this, HelpPage::Help); });
  on("actionContents", [this] { showHelpPage(this, HelpPage::Contents); });
  on("actionHowDoI", [this] { showHelpPage(this, HelpPage::HowDoI); });
  on("actionUsingHelp", [this] { showHelpPage(this, HelpPage::UsingHelp); });
  on("actionAbout", [this] { AboutForm(this).exec(); });
  const std::pair<const char*, review::ButtonBarPosition> positions[] = {{"actionBarTop", review::ButtonBarPosition::Top},
                                                                         {"actionBarMiddle", review::ButtonBarPosition::Middle},
                                                                         {"actionBarBottom", review::ButtonBarPosition::Bottom}};
  for (auto [name, position] : positions)
    on(name, [this, position] {
      options_.buttonBar = position;
      applyOptionsToMenu();
      placeButtonBar();
    });

  connect(next_, &QPushButton::clicked, this, [this] {
    if (core_) goTo(core_->current() + 1);
  });
  connect(prior_, &QPushButton::clicked, this, [this] {
    if (core_ && core_->current() > 0) goTo(core_->current() - 1);
  });
  connect(msgSBar_, &QScrollBar::valueChanged, this, [this](int value) { goTo(static_cast<size_t>(value)); });
  connect(deleteBox_, &QCheckBox::toggled, this, [this](bool on) {
    if (!core_ || core_->empty() || core_->flagged(core_->current()) == on) return;
    core_->setFlagged(core_->current(), on);
    if (listModel_) listModel_->flagChanged(core_->current());
  });
  auto tool = [this](const char* name, const char* action) {
    if (auto* b = findChild<QToolButton*>(name))
      connect(b, &QToolButton::clicked, this, [this, action] { actions_.value(action)->trigger(); });
  };
  tool("CmdFind", "actionFind");
  tool("CmdFindNext", "actionFindNext");
  tool("CmdDelete", "actionDeleteMessage");
  tool("CmdExport", "actionExportText");
  tool("CmdReply", "actionReplyToSender");
  tool("CmdExit", "actionExit");
}

void W43Form::setReplyWriter(review::ReplyWriter* writer) {
  replyWriter_ = writer;
  for (const char* menu : {"menuMessageReply", "menuSend"})
    if (QAction* a = actions_.value(menu)) a->setEnabled(writer != nullptr);
  if (auto* b = findChild<QToolButton*>("CmdReply")) b->setEnabled(writer != nullptr);
}

void W43Form::applyOptionsToMenu() {
  actions_.value("actionConfirmDeletes")->setChecked(options_.confirmDeletes);
  actions_.value("actionPromptAddressSave")->setChecked(options_.promptAddressSave);
  actions_.value("actionResetReplyArea")->setChecked(options_.resetReplyArea);
  actions_.value("actionAlternateFormat")->setChecked(options_.alternateFormat);
  bool listShown = !context_.settings.get(shell::settings::kW43HideMessageList);
  actions_.value("actionMessageList")->setChecked(listShown);
  messageList_->setVisible(listShown);
  actions_.value("actionBarTop")->setChecked(options_.buttonBar == review::ButtonBarPosition::Top);
  actions_.value("actionBarMiddle")->setChecked(options_.buttonBar == review::ButtonBarPosition::Middle);
  actions_.value("actionBarBottom")->setChecked(options_.buttonBar == review::ButtonBarPosition::Bottom);
}

void W43Form::readOptionsFromMenu() {
  options_.confirmDeletes = actions_.value("actionConfirmDeletes")->isChecked();
  options_.promptAddressSave = actions_.value("actionPromptAddressSave")->isChecked();
  options_.resetReplyArea = actions_.value("actionResetReplyArea")->isChecked();
  options_.alternateFormat = actions_.value("actionAlternateFormat")->isChecked();
}

// Top: above the header; middle: between the header and the texts; bottom: above the footer.
void W43Form::placeButtonBar() {
  column_->removeWidget(msgControl_);
  int at = options_.buttonBar == review::ButtonBarPosition::Top      ? 0
           : options_.buttonBar == review::ButtonBarPosition::Middle ? 1
                                                                     : 2;
  column_->insertWidget(at, msgControl_);
}

void W43Form::setListVisible(bool visible) {
  messageList_->setVisible(visible);
  context_.settings.set(shell::settings::kW43HideMessageList, !visible);
}

void W43Form::refreshExportItems() {
  for (size_t k = 0; k < review::ExportTargets::kMost; ++k) {
    QAction* a = actions_.value(QString("actionExport%1").arg(k + 1));
    bool filled = k < exports_.files().size();
    a->setText(filled ? latin1(exports_.caption(k)) : QString("&%1").arg(k + 1));
    a->setEnabled(filled);
  }
}

int W43Form::ask(std::string_view title, std::string_view message, std::string_view buttons, shell::PromptIcon icon) {
  return prompter_->ask(title, message, buttons, icon);
}

// --- loading ---

void W43Form::open() {
  if (selectionTest_) {
    selection_ = std::make_unique<review::SelectionLoader>(path_, kind_, selectionTest_, selectionWithText_);
    msgInfo_->setText(QString::fromStdString(selection_->progressText()));
  } else {
    loader_ = std::make_unique<review::IndexLoader>(path_, kind_);
    msgInfo_->setText(loader_->progressText());
  }
  slices_ = new QTimer(this);
  slices_->setInterval(0);
  connect(slices_, &QTimer::timeout, this, [this] { loadSlice(); });
  slices_->start();
}

void W43Form::loadSlice() {
  QElapsedTimer clock;
  clock.start();
  bool more = true;
  while (more && clock.elapsed() < kSliceMilliseconds) more = selection_ ? selection_->step() : loader_->step();
  if (selection_) msgInfo_->setText(QString::fromStdString(selection_->progressText()));
  else msgInfo_->setText(QString("%1  %2%").arg(loader_->progressText()).arg(loader_->percent()));
  if (!more) finishLoading();
}

void W43Form::finishLoading() {
  slices_->stop();
  review::MessageIndex& index = selection_ ? selection_->index() : loader_->index();
  core_ = std::make_unique<review::ReviewCore>(path_, kind_, std::move(index));
  loader_.reset();
  selection_.reset();
  msgInfo_->clear();
  if (core_->empty()) {
    refreshMessage();
    emit loadFinished(true);
    // Opened to write an item (the main window's "&Create E-Mail..." before any mail came in), or
    // with its header dialog still up: the window stays, empty, for the item. Closing it here
    // would also delete the dialog under its own event loop.
    if (startingReply_ || (replyWriter_ && replyWriter_->unsaved())) return;
    ask("NO RECORD FOUND", "No Records Found\n\nPlease Check your Selection Criteria!", shell::buttons::kOk,
        shell::PromptIcon::Exclamation);
    close();
    return;
  }
  msgSBar_->setRange(0, static_cast<int>(core_->count()) - 1);
  showMessage(0);
  emit loadFinished(false);
  // The list reads the headers it shows; building it comes after the first message is up.
  QTimer::singleShot(0, this, [this] {
    if (!core_) return;
    listModel_ = new ReviewListModel(*core_, this);
    // Threads by subject until the messages' numbers are read: for a file of ordinary size at
    // once, for a large one in turns of the event loop.
    bool more = true;
    if (core_->count() <= kThreadedAtOnce)
      while (more) more = threadStep();
    messageList_->setModel(listModel_);
    messageList_->header()->setSectionResizeMode(QHeaderView::Interactive);
    messageList_->setColumnWidth(ReviewListModel::Date, 140);
    messageList_->setColumnWidth(ReviewListModel::Sender, 115);
    messageList_->setColumnWidth(ReviewListModel::Subject, 160);
    messageList_->setColumnWidth(ReviewListModel::Section, 50);
    connect(messageList_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& row) {
              if (row.isValid()) goTo(listModel_->entryAt(row.row()));
            });
    showMessage(core_->current());
    if (more) threadInSlices();
  });
}

// The reply-chain threads of a large file, in turns of the event loop; the load is done, so the
// same timer serves.
void W43Form::threadInSlices() {
  slices_->disconnect(this);
  connect(slices_, &QTimer::timeout, this, [this] {
    if (!threadStep()) slices_->stop();
  });
  slices_->start();
}

// One turn of the reply-chain threads: the reader is made (its file order sorted), reads the
// numbers in slices, the threads are built, then the list takes them; each in a turn of its
// own, so that no turn holds the event loop long. False once the list follows the chains.
bool W43Form::threadStep() {
  if (replyThreads_) {
    listModel_->setThreads(std::move(*replyThreads_));
    replyThreads_.reset();
    selectCurrentInList();
    emit threadsByReplies();
    return false;
  }
  if (!replyNumbers_) {
    replyNumbers_ = std::make_unique<review::ReplyNumberReader>(path_, kind_, core_->index());
    return true;
  }
  if (!replyNumbers_->done()) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kSliceMilliseconds && replyNumbers_->step()) {
    }
    return true;
  }
  const std::vector<review::ReplyNumbers>& numbers = replyNumbers_->numbers();
  replyThreads_ = review::threadsByReplies(core_->index(), [&numbers](size_t i) { return numbers[i]; });
  replyNumbers_.reset();
  return true;
}

// --- the current message ---

// Another message; leaving an item of the outgoing file that was changed asks first ("Save
// Changes?"), and a failed store keeps it.
// The target is held by its position: a replaced item reloads the index, and the entries move.
void W43Form::goTo(size_t index) {
  if (!core_ || index == core_->current() || index >= core_->count()) return;
  const uint32_t target = core_->index()[index].position;
  if (!leaveStoredItem(target)) return refreshMessage();  // the controls show the item again
  size_t now = core_->index().findPosition(target);
  showMessage(now < core_->count() ? now : core_->current());
}

// A changed item is stored when the person says so; the window then shows the file as it is now,
// on `stayAt` or else on the new version.
bool W43Form::leaveStoredItem(std::optional<uint32_t> stayAt) {
  if (!editingStored_) return true;
  if (replyText_->document()->isModified()) {
    // Changes that cannot be stored as typed keep the item here (Send, "&Cancel" drops them).
    if (refuseBeyondLatin1(replyText_, "The reply area", *prompter_)) return false;
    if (!replyWriter_->mayLeave(true, replyText_->toPlainText().toLatin1().toStdString())) return false;
    if (core_->noteIfDeleted()) reloadAfterAppend(stayAt);  // "Yes" replaced it
  } else {
    replyWriter_->send(review::SendCommand::Cancel, "");  // unchanged: it stays as stored
  }
  editingStored_ = false;
  replyText_->clear();
  replyText_->document()->setModified(false);
  textTitles_[1]->clear();
  return true;
}

// In the outgoing file's window the text item shown opens in the reply area for editing, unless
// a new item is being written there.
void W43Form::openStoredItem() {
  bool newItemInProgress = replyWriter_ && replyWriter_->unsaved() && !editingStored_;
  editingStored_ = false;
  if (kind_ != review::MessageKind::Outbox || !replyWriter_ || newItemInProgress || core_->empty() ||
      core_->deletedInFile(core_->current()))
    return;
  const review::Message& item = core_->message();
  if (item.state != 5 && item.state != 6) return;  // a file to send has no text to edit
  std::string title;
  if (!replyWriter_->openStored(item, core_->index()[core_->current()].position, title)) return;
  textTitles_[1]->setText(latin1(title));
  replyText_->setPlainText(latin1(review::withNativeLineEnds(item.body)));
  replyText_->document()->setModified(false);
  editingStored_ = true;
}

// An item was appended to the file (a new one, or the new version of a replaced one), which the
// index does not hold: it is loaded again at once (an outgoing file is small), and the list
// follows. Should the file not read, the old entry stays, shown deleted.
void W43Form::reloadAfterAppend(std::optional<uint32_t> stayAt) {
  review::IndexLoader loader(path_, kind_);
  loader.run();
  if (!loader.readable()) {
    if (listModel_) listModel_->flagChanged(core_->current());
    return;
  }
  replyNumbers_.reset();  // it reads over the old index
  replyThreads_.reset();
  core_->reload(std::move(loader.index()), stayAt);
  {
    QSignalBlocker quiet(msgSBar_);
    msgSBar_->setRange(0, std::max(0, static_cast<int>(core_->count()) - 1));
  }
  if (!listModel_) return;  // the list is still to be built, and takes the new index
  listModel_->setThreads(review::threadsBySubject(core_->index()));
  bool more = true;
  if (core_->count() <= kThreadedAtOnce)
    while (more) more = threadStep();
  if (more) threadInSlices();
}

void W43Form::showMessage(size_t index) {
  if (!core_ || !core_->moveTo(index)) return;
  refreshMessage();
  openStoredItem();
  if (!shownFirst_) {
    shownFirst_ = true;
    emit firstMessageShown();
  }
}

void W43Form::refreshMessage() {
  if (!core_) return;
  sbCount_->setText(latin1(core_->positionText()));
  if (core_->empty()) {  // left open for an item to write: nothing to move to or flag
    for (QLabel* l : headerLabels_) l->clear();
    msgText_->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{next_, prior_, deleteBox_, msgSBar_}) w->setEnabled(false);
    return;
  }
  const review::Message& m = core_->message();
  review::HeaderLabels labels = core_->headerLabels();
  headerLabels_[0]->setText(latin1(labels.when));
  headerLabels_[1]->setText(latin1(labels.subject));
  headerLabels_[2]->setText(latin1(labels.recipient));
  headerLabels_[3]->setText(latin1(labels.sender));
  lSection_->setText(kind_ == review::MessageKind::Mail ? QString()
                                                        : QString::number(m.section) + "/" + latin1(m.sectionName));
  textTitles_[0]->setText(latin1(core_->titleLine()));
  setWindowTitle(latin1(core_->windowTitle()));
  msgText_->setPlainText(latin1(core_->text(options_.alternateFormat)));
  {
    QSignalBlocker quiet(deleteBox_);
    bool gone = core_->deletedInFile(core_->current());  // "&Save Changes" deleted it already
    deleteBox_->setChecked(gone || core_->flagged(core_->current()));
    deleteBox_->setEnabled(!gone);
  }
  {
    QSignalBlocker quiet(msgSBar_);
    msgSBar_->setValue(static_cast<int>(core_->current()));
  }
  msgSBar_->setEnabled(true);
  next_->setEnabled(core_->current() + 1 < core_->count());
  prior_->setEnabled(core_->current() > 0);
  showItemNote();
  selectCurrentInList();
}

void W43Form::selectCurrentInList() {
  if (!core_ || core_->empty() || !listModel_ || !messageList_->selectionModel()) return;
  // Not silenced: the list repaints on the selection's signals, and the row it reports back is
  // the current message already, which goTo() leaves alone.
  QModelIndex row = listModel_->index(listModel_->rowOf(core_->current()), 0);
  messageList_->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  messageList_->scrollTo(row);
}

// An outgoing item confirmed without the host's answer is not sent again until the user queues it
// again; one whose item line is cut short is never sent.
void W43Form::showItemNote() {
  bool doubt = core_->inDoubt(core_->current());
  actions_.value("actionQueueAgain")->setEnabled(doubt);
  if (doubt)
    msgInfo_->setText("IN DOUBT: sent once, the host's answer lost; not sent again until queued again");
  else if (core_->incompleteItem())
    msgInfo_->setText("INCOMPLETE: this item's line is cut short, its text not shown; it is not sent");
  else
    msgInfo_->clear();
}

void W43Form::queueAgain() {
  if (!core_ || core_->empty()) return;
  if (std::error_code e = core_->queueAgain(core_->current()))
    ask("QUEUE AGAIN", "The item could not be queued again:\n" + e.message(), shell::buttons::kOk,
        shell::PromptIcon::Exclamation);
  refreshMessage();
}

// --- deletion ---

bool W43Form::deleteFlaggedWithConfirmation() {
  if (!core_ || core_->flaggedCount() == 0) return true;
  if (options_.confirmDeletes &&
      ask("DELETE MESSAGE(S)", "You have flagged various message(s) for DELETION.\nPress YES to Delete, NO to abort.",
          shell::buttons::kYesNo, shell::PromptIcon::Question) != 1)
    return false;
  if (std::error_code e = core_->deleteFlagged()) {
    ask("DELETE MESSAGE(S)", "The message(s) could not all be deleted:\n" + e.message(), shell::buttons::kOk,
        shell::PromptIcon::Stop);
    return false;
  }
  return true;
}

void W43Form::saveChanges() {
  deleteFlaggedWithConfirmation();
  if (listModel_) listModel_->flagsChanged();
  refreshMessage();
}

void W43Form::closeEvent(QCloseEvent* event) {
  if (closing_) return event->accept();
  // Unsent or changed work in the reply area is offered first; "resume editing" keeps the window.
  // A changed stored item may be saved on the way out: not with text that cannot be stored as typed.
  if (replyWriter_ && editingStored_ && replyText_->document()->isModified() &&
      refuseBeyondLatin1(replyText_, "The reply area", *prompter_))
    return event->ignore();
  if (replyWriter_ && !replyWriter_->mayLeave(replyText_->document()->isModified(),
                                              replyText_->toPlainText().toLatin1().toStdString()))
    return event->ignore();
  closing_ = true;
  if (slices_) slices_->stop();
  loader_.reset();
  selection_.reset();
  replyNumbers_.reset();
  readOptionsFromMenu();
  review::writeReviewOptions(context_.settings, options_);
  saveSize();
  deleteFlaggedWithConfirmation();
  event->accept();
}

// --- find ---

// Leaving a changed outgoing item may replace it; the search then goes on from where it was.
// Without a hit the window shows the message it stays on again (the item left is opened again,
// or its new version shown).
void W43Form::find() {
  if (!core_) return;
  std::optional<FindRequest> request = askFindText(this, {core_->lastSearch(), false});
  if (!request || !leaveStoredItem()) return;
  bool found = core_->find(request->text, request->caseSensitive);
  showMessage(core_->current());
  if (!found) textNotFound();
}

void W43Form::findNext() {
  if (!core_) return;
  if (core_->lastSearch().empty()) return find();
  if (!leaveStoredItem()) return;
  bool found = core_->findNext();
  showMessage(core_->current());
  if (!found) textNotFound();
}

void W43Form::textNotFound() {
  ask("Find", "'" + text::utf8FromLatin1(core_->lastSearch()) + "'\n\nText Not Found!", shell::buttons::kOk, shell::PromptIcon::Information);
}

// --- export and import ---

void W43Form::exportText() {
  if (!core_ || core_->empty()) return;
  std::optional<shell::FileAnswer> file =
      prompter_->chooseFile({"*.TXT", ".TXT", "Save Message As", "File Name:", shell::FileMode::SaveOrAppend});
  if (!file) return;
  if (std::error_code e = core_->exportCurrent(file->path))
    return void(ask("Save Message As", "The message could not be written:\n" + e.message(), shell::buttons::kOk,
                    shell::PromptIcon::Stop));
  exports_.makeFirst(context_.settings, file->path);
  refreshExportItems();
}

void W43Form::exportTo(size_t target) {
  if (!core_ || core_->empty() || target >= exports_.files().size()) return;
  if (std::error_code e = core_->exportCurrent(exports_.files()[target]))
    ask("Save Message As", "The message could not be written:\n" + e.message(), shell::buttons::kOk, shell::PromptIcon::Stop);
}

void W43Form::importText() {
  std::string last = context_.settings.get(shell::settings::kLastMsgImport);
  std::optional<shell::FileAnswer> file = prompter_->chooseFile(
      {last.empty() ? std::string("*.TXT") : last, ".TXT", "Import Text From", "File Name:", shell::FileMode::Open});
  if (!file) return;
  std::optional<std::string> text = review::readImportFile(file->path);
  if (!text) return void(ask("Import Text From", "The file could not be read:\n" + file->path, shell::buttons::kOk, shell::PromptIcon::Stop));
  replyText_->insertPlainText(latin1(*text));
  context_.settings.set(shell::settings::kLastMsgImport, file->path);
}

// --- the Edit menu acts on the text area that has the focus ---

void W43Form::editAction(const QString& name) {
  QPlainTextEdit* area = replyText_->hasFocus() ? replyText_ : msgText_->hasFocus() ? msgText_ : replyText_;
  if (name == "actionCut") area->cut();
  else if (name == "actionCopy") area->copy();
  else if (name == "actionPaste") area->paste();
  else if (name == "actionDelete" && !area->isReadOnly()) area->textCursor().removeSelectedText();
  else if (name == "actionUndo") area->undo();
  else if (name == "actionClearAll" && !area->isReadOnly()) area->clear();
  else if (name == "actionSelectAll") area->selectAll();
}

// --- replies, through the reply core ---

void W43Form::startReply(review::ReplyCommand command) {
  if (!replyWriter_) return;
  std::string title;
  const review::Message* current = core_ && !core_->empty() ? &core_->message() : nullptr;
  const QScopedValueRollback starting(startingReply_, true);
  if (!replyWriter_->start(command, current, title)) return;
  editingStored_ = false;  // a new item now, whatever the reply area held
  textTitles_[1]->setText(latin1(title));
  if (std::optional<std::string> text = replyWriter_->textForReplyArea()) replyText_->setPlainText(latin1(*text));
  replyText_->document()->setModified(false);
  replyText_->setFocus();  // the person writes the reply next
}

void W43Form::send(review::SendCommand command) {
  if (!replyWriter_) return;
  const bool storing = command != review::SendCommand::Cancel && command != review::SendCommand::ChangeDestination;
  if (storing && refuseBeyondLatin1(replyText_, "The reply area", *prompter_)) return;  // kept, to be mended
  const bool stored = replyWriter_->send(command, replyText_->toPlainText().toLatin1().toStdString());
  textTitles_[1]->setText(latin1(replyWriter_->replyTitle()));  // a new destination, or no item any more
  if (!stored) return;
  if (options_.resetReplyArea || command == review::SendCommand::Cancel) replyText_->clear();
  replyText_->document()->setModified(false);
  if (editingStored_) {  // the item shown was replaced (or its changes dropped)
    editingStored_ = false;
    if (core_->noteIfDeleted()) reloadAfterAppend(std::nullopt);
    showMessage(core_->current());
  } else if (command != review::SendCommand::Cancel) {
    showNewItem();
  }
}

// A new item went to the outgoing file this window shows: the list takes it at once, and the
// message shown stays (the first item of a file that had none is shown).
void W43Form::showNewItem() {
  if (kind_ != review::MessageKind::Outbox || !core_) return;
  std::optional<uint32_t> here;
  if (!core_->empty()) here = core_->index()[core_->current()].position;
  reloadAfterAppend(here);
  refreshMessage();
}

}  // namespace zephyn::gui
