// W11Form.cpp: the main window: lays out the views, forums and session buttons and forwards each command.
#include "zephyn/gui/W11Form.h"

#include "W11Form_menus.h"
#include "forum_list_model.h"
#include "zephyn/gui/forum_row_delegate.h"
#include "zephyn/gui/AboutForm.h"
#include "zephyn/gui/HelpBrowser.h"
#include "zephyn/gui/UserButtonBar.h"
#include "zephyn/gui/key_reach.h"
#include "zephyn/gui/printer_setup.h"
#include "zephyn/gui/window_size.h"
#include "zephyn/gui/UtilQues.h"
#include "zephyn/gui/W14Form.h"
#include "zephyn/gui/W15Form.h"
#include "zephyn/gui/W16Form.h"
#include "zephyn/gui/list_windows.h"
#include "zephyn/gui/cached_scroll_bar.h"
#include "zephyn/gui/caption_shading.h"
#include "zephyn/gui/pictures.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/gui/window_prompter.h"
#include "zephyn/gui/FileOpen.h"
#include "zephyn/files/native_path.h"
#include "zephyn/shell/button_sets.h"
#include "zephyn/shell/file_names.h"
#include "zephyn/shell/forum_files.h"
#include "zephyn/shell/forum_options.h"
#include "zephyn/shell/option_lists.h"
#include "zephyn/shell/paths.h"
#include "zephyn/shell/settings_keys.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace zephyn::gui {

namespace {

// Builds the main window and keeps three things in step: the forum table read from the settings,
// the view names in the combo box, and the rows of the forum list. load() fills them after the
// constructor has made the widgets and menus; later changes go through refresh(), fillViewList()
// and showView(), which work out shown_ again and put the selection back. View maintenance reuses
// the same list with marks in place of a selection, while the menus and session buttons are
// disabled. Session, interactive and script commands leave through callbacks that may be unset.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Indexed by Cmd below, so captions and enumerators must keep the same order. An ampersand marks
// the letter that works as the keyboard mnemonic.
const char* const kCmdCaptions[6] = {"&Ok", "&Cancel", "&Actions", "Me&ssages", "&Interactive", "&MAIL"};

// Positions in cmdButtons_. The number also ends the button's object name, so Interactive is
// CmdButton4; a new order would rename the widgets.
enum Cmd { CmdOk = 0, CmdCancel = 1, CmdActions = 2, CmdMessages = 3, CmdInteractive = 4, CmdMail = 5 };

}  // namespace

// buildWindow() must run before connectMenus(), which sets a callback on the button bar created
// there, and the actions must exist before they can be connected. The stored options, forums and
// views are not read here but in load().
W11Form::W11Form(DesktopContext& context, QWidget* parent) : QMainWindow(parent), context_(context) {
  loadPictures();
  setObjectName("W11FORM");
  buildWindow();
  actions_ = buildMenus(menuBar(), mainWindowMenus());
  connectMenus();
}

W11Form::~W11Form() = default;

void W11Form::buildWindow() {
  auto* central = new QWidget;
  setCentralWidget(central);

  auto* forumFrame = new CaptionFrame(QStringLiteral("View,  Forums and Automated Actions"));
  forumFrame->setObjectName("ForumFrame");
  viewCombo_ = new QComboBox;
  viewCombo_->setObjectName("ViewList");
  // The list fills its frame; a long view name must not make the window wider than the screen.
  viewCombo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  viewCombo_->setMinimumContentsLength(16);
  iconTable_ = new QListView;
  iconTable_->setObjectName("IconTable");
  forumRows_ = new ForumListModel(table_, context_.programDirectory(), this);
  iconTable_->setModel(forumRows_);
  forumDelegate_ = new ForumRowDelegate(iconTable_);
  iconTable_->setItemDelegate(forumDelegate_);
  iconTable_->setSelectionMode(QAbstractItemView::SingleSelection);
  iconTable_->setMovement(QListView::Static);
  iconTable_->setResizeMode(QListView::Adjust);
  // The list then measures one item and uses that size for the others, which is right as long as
  // the delegate gives the rows equal sizes.
  iconTable_->setUniformItemSizes(true);
  // A view switch changes the scroll bar's range: it repaints only its slider.
  iconTable_->setVerticalScrollBar(new CachedScrollBar(Qt::Vertical));
  iconTable_->setHorizontalScrollBar(new CachedScrollBar(Qt::Horizontal));
  msgNote_ = new QLabel;
  msgNote_->setObjectName("MsgNote");
  msgNote_->setWordWrap(true);
  msgNote_->hide();
  auto* forumLayout = new QVBoxLayout(forumFrame);
  forumLayout->addWidget(viewCombo_);
  forumLayout->addWidget(iconTable_, 1);
  forumLayout->addWidget(msgNote_);

  auto* scopeFrame = new CaptionFrame(QStringLiteral("Do View or Forum?"));
  scopeFrame->setObjectName("ScopeFrame");
  viewOption_ = new QRadioButton(qs(shell::kViewScopeCaption));
  viewOption_->setObjectName("OptionView");
  forumOption_ = new QRadioButton(qs(shell::kForumScopeCaption));
  forumOption_->setObjectName("OptionForum");
  auto* scopeLayout = new QHBoxLayout(scopeFrame);
  scopeLayout->addWidget(viewOption_);
  scopeLayout->addWidget(forumOption_);

  auto* sessionFrame = new CaptionFrame(QStringLiteral("Do CompuServe"));
  sessionFrame->setObjectName("SessionFrame");
  auto* sessionLayout = new QVBoxLayout(sessionFrame);
  for (int i = 0; i < 6; ++i) {
    cmdButtons_[i] = new QPushButton(QString::fromUtf8(kCmdCaptions[i]));
    cmdButtons_[i]->setObjectName(QStringLiteral("CmdButton%1").arg(i));
  }
  // The order on screen is not the order of the enum: Interactive comes last, below Mail.
  for (int i : {CmdActions, CmdMessages, CmdMail, CmdInteractive}) sessionLayout->addWidget(cmdButtons_[i]);

  mailButton_ = new QToolButton;
  mailButton_->setObjectName("MailButton");
  mailButton_->setIconSize(QSize(48, 48));
  mailButton_->setAutoRaise(true);
  mailCaption_ = new QLabel;
  mailCaption_->setObjectName("MailCaption");
  mailCaption_->setAlignment(Qt::AlignCenter);
  // Reserves the width of this text plus 8 pixels, so the side column does not change its width
  // when a caption up to that length appears or goes away.
  mailCaption_->setMinimumWidth(mailCaption_->fontMetrics().horizontalAdvance("YOU HAVE MAIL!") + 8);

  auto* maintenance = new QHBoxLayout;
  maintenance->addWidget(cmdButtons_[CmdOk]);
  maintenance->addWidget(cmdButtons_[CmdCancel]);
  // Their room is kept while they are hidden: the column does not move when maintenance shows them.
  for (int i : {CmdOk, CmdCancel}) {
    QSizePolicy keep = cmdButtons_[i]->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    cmdButtons_[i]->setSizePolicy(keep);
    cmdButtons_[i]->hide();
  }

  auto* side = new QVBoxLayout;
  side->addWidget(scopeFrame);
  side->addWidget(sessionFrame);
  side->addLayout(maintenance);
  side->addStretch();
  side->addWidget(mailButton_, 0, Qt::AlignHCenter);
  side->addWidget(mailCaption_);

  body_ = new QWidget;
  auto* bodyLayout = new QHBoxLayout(body_);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  bodyLayout->addWidget(forumFrame, 1);
  bodyLayout->addLayout(side);

  buttonBar_ = new UserButtonBar;
  buttonBar_->hide();
  // rebuildButtonBar() casts the central widget's layout back to QBoxLayout and turns its
  // direction to move the bar to another edge. This must therefore stay the outermost layout, with
  // the bar as its first item.
  auto* outer = new QBoxLayout(QBoxLayout::TopToBottom, central);
  outer->addWidget(buttonBar_);
  outer->addWidget(body_, 1);
  resize(640, 440);

  auto* scope = new QButtonGroup(this);
  scope->addButton(viewOption_);
  scope->addButton(forumOption_);
  // Changing the scope raises toggled on both radio buttons, once with false and once with true;
  // the test lets the newly checked one write the option.
  connect(viewOption_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) options_.scope = shell::Scope::View;
  });
  connect(forumOption_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) options_.scope = shell::Scope::Forum;
  });
  // activated is raised by the user's choice and not by clear() or setCurrentIndex(), so
  // fillViewList() can refill the box without coming back through selectView().
  connect(viewCombo_, &QComboBox::activated, this, &W11Form::selectView);
  connect(iconTable_, &QListView::clicked, this, &W11Form::forumClicked);
  // setModel() creates the selection model, so this connection has to come after it. A row counts
  // within the shown view and is turned into a position in the table; an invalid index becomes -1,
  // no selection. In view maintenance a click marks a forum, and the table's selection is left
  // alone.
  connect(iconTable_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
    if (!maintaining_) table_.select(current.isValid() ? forumRows_->positionAt(current.row()) : -1);
  });
  connect(cmdButtons_[CmdActions], &QPushButton::clicked, this, [this] {
    if (onSession) onSession(builder::SessionButton::Actions);
  });
  connect(cmdButtons_[CmdMessages], &QPushButton::clicked, this, [this] {
    if (onSession) onSession(builder::SessionButton::Messages);
  });
  connect(cmdButtons_[CmdMail], &QPushButton::clicked, this, [this] {
    if (onSession) onSession(builder::SessionButton::Mail);
  });
  connect(cmdButtons_[CmdInteractive], &QPushButton::clicked, this, [this] {
    if (onInteractive) onInteractive();
  });
  connect(cmdButtons_[CmdOk], &QPushButton::clicked, this, [this] { leaveViewMaintenance(true); });
  connect(cmdButtons_[CmdCancel], &QPushButton::clicked, this, [this] { leaveViewMaintenance(false); });
}

// The actions are looked up by name. value() gives a null pointer for a name that is not there,
// and connect() then just warns, so a misspelled name leaves a menu entry that does nothing.
void W11Form::connectMenus() {
  auto on = [this](const char* name, auto slot) { connect(actions_.value(name), &QAction::triggered, this, slot); };
  on("actionExit", [this] { close(); });
  on("actionSortByTitle", [this] { setOrder(shell::ForumOrder::ByTitle); });
  on("actionSortByName", [this] { setOrder(shell::ForumOrder::ByName); });
  // triggered passes the checked state, and Qt drops the argument for the lambdas that take none.
  // For this action the state has already been switched when the slot runs.
  on("actionDisplayIcons", [this](bool checked) { setDisplayIcons(checked); });
  on("actionAddView", [this] { addView(); });
  on("actionEditView", [this] { editView(); });
  on("actionDeleteView", [this] { deleteView(); });
  on("actionExecuteScript", [this] { executeScript(); });
  on("actionLoadUserButtons", [this] { loadUserButtons(); });
  on("actionUnloadUserButtons", [this] { unloadUserButtons(); });
  on("actionHelp", [this] { showHelpPage(this, HelpPage::Help); });
  on("actionHelpContents", [this] { showHelpPage(this, HelpPage::Contents); });
  on("actionHelpHowDoI", [this] { showHelpPage(this, HelpPage::HowDoI); });
  on("actionHelpUsing", [this] { showHelpPage(this, HelpPage::UsingHelp); });
  on("actionAbout", [this] { AboutForm(this).exec(); });
  on("actionPrinterFonts", [this] { choosePrinterFont(); });
  on("actionAddForum", [this] { addForum(); });
  on("actionEditForum", [this] { editForum(); });
  on("actionDeleteForum", [this] { deleteForum(); });
  on("actionForumProcessingOptions", [this] { forumProcessingOptions(); });
  on("actionDefaultPrinter", [this] { choosePrinter(); });
  // Only options_ changes here; saveOnExit() later hands options_ over for saving.
  on("actionDisplayUserButtons", [this](bool checked) {
    options_.showButtons = checked;
    rebuildButtonBar();
  });
  // An action group is exclusive by default: checking one entry clears the others, so load() just
  // has to check the one that is stored.
  auto* shading = new QActionGroup(this);
  for (int i = 0; i < 5; ++i) {
    QAction* a = actions_.value(QStringLiteral("action3DFont%1").arg(i));
    shading->addAction(a);
    connect(a, &QAction::triggered, this, [this, i] { setShading(i); });
  }
  auto* positions = new QActionGroup(this);
  // The index is cast to shell::ButtonBarPosition, so the order top, bottom, left, right must
  // match that enum, the same names in load() and the directions in rebuildButtonBar().
  const char* names[4] = {"actionButtonsTop", "actionButtonsBottom", "actionButtonsLeft", "actionButtonsRight"};
  for (int i = 0; i < 4; ++i) {
    positions->addAction(actions_.value(names[i]));
    connect(actions_.value(names[i]), &QAction::triggered, this,
            [this, i] { setButtonBarPosition(static_cast<shell::ButtonBarPosition>(i)); });
  }
  auto* order = new QActionGroup(this);
  order->addAction(actions_.value("actionSortByTitle"));
  order->addAction(actions_.value("actionSortByName"));
  buttonBar_->onCommand = [this](const std::string& command) {
    if (onKeys) onKeys(command);
  };
  // Enabling or disabling a menu action can change whether a user button's keys reach anything, so
  // each such change runs the check again. Actions added after this loop would not be followed.
  for (QAction* action : std::as_const(actions_)) connect(action, &QAction::enabledChanged, this, &W11Form::followUserButtons);
}

// The order of the steps matters. The table is loaded with options_.order, so the options come
// first; fillViewList() needs views_ and ends in showView(), which needs the loaded table. The
// button bar is built last, from the position and file in options_.
void W11Form::load() {
  options_ = shell::readMainWindowOptions(context_.settings);
  // Applied on top of the stored options, so what the command line sets takes the place of the
  // saved value for this run.
  shell::applyCommandLine(options_, context_.commandLine);
  setCaptionShading(context_.options.shading3D);
  // setChecked() raises toggled but not triggered, so the menu handlers do not run while the
  // stored choices are being shown.
  actions_.value(QStringLiteral("action3DFont%1").arg(captionShading()))->setChecked(true);
  actions_.value(options_.order == shell::ForumOrder::ByName ? "actionSortByName" : "actionSortByTitle")->setChecked(true);
  actions_.value("actionDisplayIcons")->setChecked(options_.displayIcons);
  actions_.value("actionDisplayUserButtons")->setChecked(options_.showButtons);
  const char* names[4] = {"actionButtonsTop", "actionButtonsBottom", "actionButtonsLeft", "actionButtonsRight"};
  actions_.value(names[static_cast<int>(options_.position)])->setChecked(true);
  (options_.scope == shell::Scope::Forum ? forumOption_ : viewOption_)->setChecked(true);
  views_ = std::make_unique<shell::ViewStore>(context_.settings);
  mailPictures_ = shell::readMailPictures(context_.settings);
  loadForumTable();
  fillViewList(options_.currentView);
  updateMailIndicator();
  rebuildButtonBar();
  updateTitle();
}

// Reads the forums and views again without losing the user's place. The selected forum is
// remembered by a copy of its name, because a reload can put it elsewhere: a forum at position 2
// may come back at 5 once others are added. The view is found again through its stored name.
void W11Form::refresh() {
  const std::string view = currentView();
  const int selected = table_.selected();
  const std::string selectedName = selected >= 0 ? table_.forums()[static_cast<size_t>(selected)].name : "";
  loadForumTable();
  if (!selectedName.empty()) table_.select(table_.find(selectedName));
  fillViewList(shell::storedViewName(view));
  mailState_ = 0;
  updateMailIndicator();
}

// Made anew for each call from the current configuration and the forum directories setting, so a
// change to either takes effect with no cached object to renew.
shell::ForumFilesOnDisk W11Form::forumFiles() const {
  const shell::Configuration& c = context_.configuration;
  return shell::ForumFilesOnDisk(context_.programDirectory(),
                                 {c.directories.controlFiles, c.directories.messageFiles, c.directories.downloadFiles},
                                 shell::ForumStore(context_.settings).forumDirectoriesOn());
}

void W11Form::loadForumTable() {
  const shell::ProgramLimits limits = shell::readProgramLimits(context_.settings);
  table_.load(shell::ForumStore(context_.settings), forumFiles(), limits.maxForums, options_.order);
  // The rows are not rebuilt here; the flag makes the next showView() do it. Both callers reach
  // showView() through fillViewList().
  rowsStale_ = true;
}

// The boxes checked are the set for the next session; what the files derive anyway is not kept as a
// choice (an outbox emptied offline must not leave "send pending" behind).
uint16_t W11Form::chosenPart(const shell::ForumDefinition& forum) const {
  // Clears the derived bits and keeps the rest: actions 0x0007 with 0x0004 derived gives 0x0007 &
  // 0xFFFB = 0x0003. The cast brings the complement, which is computed as an int, back to 16 bits.
  return forum.actions & static_cast<uint16_t>(~shell::deriveActions(forumFiles().probe(forum)));
}

// Null when no forum is selected. The pointer leads into the table's own records, so it must not
// be used after the table is loaded or sorted again; take a copy of what is needed before
// refresh().
const shell::ForumDefinition* W11Form::selectedForum() const {
  const int i = table_.selected();
  return i < 0 ? nullptr : &table_.forums()[static_cast<size_t>(i)];
}

void W11Form::addForum() {
  shell::ForumStore store(context_.settings);
  // The dialog works on its own copy of the definition and gets the names already in use for its
  // duplicate check. Nothing is stored until it is accepted.
  W15Form dialog(context_, store.newForum(context_.configuration.directories), true, store.forumNames(), this);
  // "CIS Forum List": the captured forum list fills the new forum's name, title and gateway.
  dialog.setBrowseForumList([this](QWidget* parent) -> std::optional<W15Form::ListedForum> {
    std::optional<lists::ForumChoice> chosen = chooseFromForumList(context_, parent);
    if (!chosen) return std::nullopt;
    return W15Form::ListedForum{chosen->forum, chosen->title, chosen->gateway};
  });
  if (dialog.exec() != QDialog::Accepted) return;
  shell::ForumDefinition forum = dialog.forum();
  if (std::error_code e = store.addForum(forum))
    askQuestion(this, "FILE ERROR", store.path() + "\n\n" + e.message(), shell::buttons::kOk, shell::PromptIcon::Stop);
  refresh();
  // refresh() selected the earlier forum again, so the new one is looked up by name. The second
  // showView() moves the list's current row to it, or clears the selection if the current view
  // does not contain the forum.
  table_.select(table_.find(forum.name));
  showView();
}

void W11Form::editForum() {
  const shell::ForumDefinition* selected = selectedForum();
  if (!selected) return;
  shell::ForumStore store(context_.settings);
  // The definition comes from the store rather than from the table's record. The list of names
  // stays empty because the name cannot be changed when editing.
  W15Form dialog(context_, store.loadForum(selected->name), false, {}, this);
  dialog.openForumWindow = openForumWindow;
  if (dialog.exec() != QDialog::Accepted) return;
  shell::ForumDefinition forum = dialog.forum();
  std::error_code e = store.saveForum(forum);
  // Runs only if the definition itself was saved, so a single message reports the first error.
  // refresh() follows in either case and shows what the store holds.
  if (!e) e = store.saveChosenActions(forum.name, chosenPart(forum));
  if (e) askQuestion(this, "FILE ERROR", store.path() + "\n\n" + e.message(), shell::buttons::kOk, shell::PromptIcon::Stop);
  refresh();
}

void W11Form::deleteForum() {
  const shell::ForumDefinition* selected = selectedForum();
  if (!selected) return;
  // A copy, because selected points into the table and the name is still needed after the question
  // window has run.
  const std::string name = selected->name;
  // The answer is the number of the button, where 1 is Yes; any other answer leaves the forum as
  // it is.
  if (askQuestion(this, "Delete " + name + " Forum?", "Delete The " + name + " Forum Definition?",
                  shell::buttons::kYesNo, shell::PromptIcon::Question) != 1)
    return;
  shell::ForumStore store(context_.settings);
  if (std::error_code e = store.deleteForum(name))
    askQuestion(this, "FILE ERROR", store.path() + "\n\n" + e.message(), shell::buttons::kOk, shell::PromptIcon::Stop);
  // Cleared first, so that refresh() does not look for the name of the forum just deleted.
  table_.select(-1);
  refresh();
}

// Runs the options dialog for the selected forum and saves the result on acceptance. The dialog
// can open further windows that change the forum's files, so even a cancelled dialog may call for
// a refresh.
void W11Form::forumProcessingOptions() {
  if (!selectedForum()) return;
  // A copy: the windows the options open may reload the table under it.
  const shell::ForumDefinition chosen = *selectedForum();
  const shell::ForumDefinition* selected = &chosen;
  shell::ForumFilesOnDisk files = forumFiles();
  shell::ForumOptionsCore core(*selected, files.probe(*selected),
                               context_.settings.optionList(shell::option_lists::kMessageReset),
                               context_.settings.get(shell::settings::kW16ShowButtons));
  W16Form dialog(std::move(core), files.pathOf(*selected, shell::ForumFile::SectionNames), context_.programDirectory(),
                 this);
  // The opener holds its own copy of the forum, and its second function makes a new
  // ForumFilesOnDisk on each call, so it reports the files as they are at that moment.
  if (openForumWindow) dialog.setWindowOpener(openForumWindow, [this, chosen] { return forumFiles().probe(chosen); });
  if (dialog.exec() != QDialog::Accepted) {
    if (dialog.openedWindows()) refresh();  // what those windows marked or queued
    return;
  }
  shell::ForumStore store(context_.settings);
  // Starting from the stored definition keeps the fields this dialog does not touch. The actions
  // come from the copy made before the dialog opened, and applyTo() must follow that assignment,
  // or the copy would overwrite what the dialog chose.
  shell::ForumDefinition forum = store.loadForum(selected->name);
  forum.actions = selected->actions;
  dialog.core().applyTo(forum);
  std::error_code e = store.saveForum(forum);
  if (!e) e = store.saveChosenActions(forum.name, chosenPart(forum));
  if (e) askQuestion(this, "FILE ERROR", store.path() + "\n\n" + e.message(), shell::buttons::kOk, shell::PromptIcon::Stop);
  refresh();
}

// Fills viewList_ and the combo box in the same order, so a combo index is also an index into
// viewList_; currentView() relies on this. With three views and a match on the second, index ends
// as 1; with no match it stays 0, the first view.
void W11Form::fillViewList(const std::string& stored) {
  viewList_ = views_->viewList(shell::readProgramLimits(context_.settings).maxViews);
  const std::string select = shell::viewFromStored(stored, viewList_);
  viewCombo_->clear();
  int index = 0;
  for (size_t i = 0; i < viewList_.size(); ++i) {
    viewCombo_->addItem(qs(viewList_[i]));
    if (viewList_[i] == select) index = static_cast<int>(i);
  }
  viewCombo_->setCurrentIndex(index);
  showView();
}

// Falls back to the kAll view when the box has no current entry (index -1) or the index lies
// beyond viewList_, so the caller gets a usable view name even before the list is filled.
std::string W11Form::currentView() const {
  const int i = viewCombo_->currentIndex();
  return i >= 0 && static_cast<size_t>(i) < viewList_.size() ? viewList_[static_cast<size_t>(i)]
                                                             : std::string(shell::views::kAll);
}

void W11Form::selectView(int index) {
  if (maintaining_) return;
  // Changes nothing for a choice made in the box itself, but keeps the box in step when this
  // method is called with another index.
  viewCombo_->setCurrentIndex(index);
  showView();
}

void W11Form::showView() {
  // In view maintenance every forum is listed, so that any can be marked.
  shown_ = maintaining_ ? shell::viewMembers(shell::views::kAll, table_, *views_)
                        : shell::viewMembers(currentView(), table_, *views_);
  // Read before the rows change: a move of the list's current item reaches table_ through the
  // currentChanged connection and could replace the selection that is to be restored.
  const int selected = table_.selected();
  if (rowsStale_) buildRows();
  // The rows are the view's members over the one model of the table: nothing is made per row.
  forumRows_->showRows(shown_);
  // A forum outside the view has no row, and maintenance shows no selection. Both cases end in the
  // branch that clears it, so commands do not act on a forum the list does not show.
  const int row = maintaining_ ? -1 : forumRows_->rowOf(selected);
  if (row >= 0) {
    iconTable_->setCurrentIndex(forumRows_->index(row));
  } else {
    iconTable_->setCurrentIndex(QModelIndex());
    // Needed beside the line above: in view maintenance the currentChanged handler leaves the
    // table alone, and a list that already had no current item raises no signal.
    table_.select(-1);
  }
}

// Applies the display mode and makes the model and the delegate drop what they held for the old
// table. showView() calls it when rowsStale_ is set, so a plain change of view skips this work.
void W11Form::buildRows() {
  const bool icons = options_.displayIcons;
  iconTable_->setViewMode(icons ? QListView::IconMode : QListView::ListMode);
  iconTable_->setIconSize(icons ? QSize(32, 32) : QSize());
  // A grid of 120 by 84 leaves room for the 32 pixel icon and a wrapped title. The empty QSize()
  // turns the grid off again for list mode.
  iconTable_->setGridSize(icons ? QSize(120, 84) : QSize());
  iconTable_->setWordWrap(icons);
  iconTable_->setSpacing(icons ? 4 : 0);
  iconTable_->setMovement(QListView::Static);  // IconMode makes the items movable
  forumRows_->tableChanged();
  forumDelegate_->forget();
  forumRows_->setIcons(icons);
  // The model looks at marks_ itself, so forumClicked() can flip a bit and announce the row.
  // Outside maintenance it gets a null pointer and has no marks to show.
  forumRows_->setMarks(maintaining_ ? &marks_ : nullptr);
  rowsStale_ = false;
}

void W11Form::forumClicked(const QModelIndex& index) {
  if (!maintaining_ || !index.isValid()) return;
  // Marks are kept by position in the table, so the clicked row is converted first. Outside
  // maintenance the click needs no work here, since the selection has its own connection.
  shell::toggleBit(marks_, forumRows_->positionAt(index.row()));
  forumRows_->markChanged(index.row());
}

// Passes the scope with both candidates: the members last shown and the selected position, which
// is -1 for none. The answer therefore depends on showView() having run since the table or view
// last changed.
std::vector<uint16_t> W11Form::sessionForums() const {
  return shell::sessionForums(options_.scope, shown_, table_.selected());
}

void W11Form::setOrder(shell::ForumOrder order) {
  // Set before refresh(), which loads the table again in the order held in options_.
  options_.order = order;
  table_.sort(order);
  rowsStale_ = true;
  // Sorting moves the records: the selection follows its forum.
  refresh();
}

// The forums and their order stay the same, so marking the rows stale and showing the view again
// is enough; nothing is read from the settings.
void W11Form::setDisplayIcons(bool on) {
  options_.displayIcons = on;
  rowsStale_ = true;
  showView();
}

// The value goes to three places: the shading the captions use now, the context's options that
// load() reads, and the settings, which are written at once and not on exit.
void W11Form::setShading(int shading) {
  setCaptionShading(shading);
  context_.options.shading3D = shading;
  context_.settings.set(shell::settings::k3DShading, shading);
  refreshCaptions(this);
}

// Without mail pictures the indicator stays blank and the mail files are not looked at. Otherwise
// the capture file tells whether mail has arrived and the outbox whether some waits to go, and the
// two together give the state.
void W11Form::updateMailIndicator() {
  if (!mailPictures_) {
    mailButton_->setIcon(QIcon());
    mailCaption_->clear();
    return;
  }
  const shell::Configuration& c = context_.configuration;
  const std::string dir = c.directories.messageFiles;
  const bool received =
      shell::receivedMailWaiting(shell::mailFilePath(dir, shell::MailFile::Capture, context_.programDirectory()));
  const bool queued =
      shell::outgoingMailQueued(shell::mailFilePath(dir, shell::MailFile::Outbox, context_.programDirectory()));
  const int state = shell::mailIndicatorState(received, queued);
  // An unchanged state ends here, so repeated calls do not load the picture or set the caption
  // again.
  if (state == mailState_) return;
  mailState_ = state;
  const shell::MailIndicatorLook look = shell::mailIndicatorLook(state);
  mailButton_->setIcon(QIcon(QString::fromStdString(mailPictures_->of(look.pictureKey))));
  mailCaption_->setText(qs(look.caption));
  // Starts from the window's own palette, so the dark blue of an earlier state does not stay on
  // when the new look has none.
  QPalette p = palette();
  if (look.darkBlue) p.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));  // 0x800000 is BGR
  mailCaption_->setPalette(p);
}

void W11Form::rebuildButtonBar() {
  std::optional<shell::ButtonBar> bar;
  if (!options_.buttonFile.empty())
    bar = shell::readButtonBar(files::nativePath(options_.buttonFile, context_.programDirectory()), options_.position,
                               context_.programDirectory());
  buttonBar_->setBar(bar);
  // Even with the display option on, a bar without buttons is hidden, so it takes no room in the
  // window.
  buttonBar_->setVisible(options_.showButtons && !buttonBar_->empty());
  auto* outer = static_cast<QBoxLayout*>(centralWidget()->layout());
  // Indexed by position. The bar is the first item of the layout, so the direction decides its
  // edge: position 1, bottom, uses BottomToTop, which puts the first item lowest.
  static const QBoxLayout::Direction directions[4] = {QBoxLayout::TopToBottom, QBoxLayout::BottomToTop,
                                                      QBoxLayout::LeftToRight, QBoxLayout::RightToLeft};
  outer->setDirection(directions[static_cast<int>(options_.position)]);
  followUserButtons();
}

// A user button's keys do nothing where they reach a disabled menu or button (view maintenance
// disables the menu bar and the session buttons): the button is disabled with it.
void W11Form::followUserButtons() {
  buttonBar_->followCommands(
      [this](const std::string& command) { return keysReachAnAvailableCommand(this, command, buttonBar_); });
}

void W11Form::setButtonBarPosition(shell::ButtonBarPosition position) {
  options_.position = position;
  // The position counts twice, in reading the button file and in the layout's direction, so the
  // whole bar is built again.
  rebuildButtonBar();
}

void W11Form::loadUserButtons() {
  shell::FileRequest request;
  request.defaultExtension = std::string(shell::extension(shell::Extension::UserButtons));
  request.specification = context_.programDirectory() + "/*" + request.defaultExtension;
  request.title = "Select User Defined Button Style";
  request.label = "File Name:";
  std::optional<shell::FileAnswer> chosen = chooseFileName(this, request);
  if (!chosen) return;
  options_.buttonFile = chosen->path;
  options_.showButtons = true;
  context_.settings.set(shell::settings::kW11FormGrid, chosen->path);
  // setChecked() does not raise triggered, so showButtons is set by hand above and the bar is
  // rebuilt below.
  actions_.value("actionDisplayUserButtons")->setChecked(true);
  rebuildButtonBar();
}

void W11Form::unloadUserButtons() {
  // With no file name in options_, rebuildButtonBar() reads no file and passes an empty optional
  // to the bar. showButtons keeps its value.
  options_.buttonFile.clear();
  context_.settings.set(shell::settings::kW11FormGrid, "");
  rebuildButtonBar();
}

void W11Form::executeScript() {
  shell::FileRequest request;
  request.defaultExtension = std::string(shell::extension(shell::Extension::Script));
  // With no script directory configured, the choice starts in the program directory.
  const std::string dir = context_.configuration.directories.scriptFiles.empty()
                              ? context_.programDirectory()
                              : files::nativePath(context_.configuration.directories.scriptFiles, context_.programDirectory());
  request.specification = dir + "/*" + request.defaultExtension;
  request.title = "ScriptFile To Execute?";
  request.label = "File Name:";
  std::optional<shell::FileAnswer> chosen = chooseFileName(this, request);
  if (chosen && onScript) onScript(chosen->path);
}

void W11Form::updateTitle() {
  // Outside maintenance the title ends in the configuration's file name without its directory:
  // work/main.cfg would show as main.cfg.
  const std::string title =
      maintaining_ ? std::string(shell::kProgramName) + " - View Maintenance [ " + maintainedView_ + " ]"
                   : std::string(shell::kProgramName) + " - " +
                         QFileInfo(QString::fromStdString(context_.configuration.file())).fileName().toStdString();
  setWindowTitle(qs(title));
}

void W11Form::addView() {
  W14Form dialog(this);
  WindowPrompter prompter(this);
  // The same dialog runs again after a refused name, so the typed text is still there to correct.
  // Cancel ends the loop without adding anything.
  while (dialog.exec() == QDialog::Accepted) {
    const std::string name = dialog.viewName().toStdString();
    if (!shell::acceptNewViewName(prompter, name, viewList_)) continue;
    if (std::error_code e = views_->addView(name, shell::viewDate(std::chrono::system_clock::now()))) {
      askQuestion(this, "View Definition", views_->path() + "\n\n" + e.message(), shell::buttons::kOk,
                  shell::PromptIcon::Stop);
      return;
    }
    fillViewList(name);
    // The view is already in the store and current in the list. Cancelling the marking therefore
    // leaves the view defined; just the marks are dropped.
    enterViewMaintenance(name);
    return;
  }
}

void W11Form::editView() {
  const std::string view = currentView();
  // Built-in views cannot be edited, and the command does nothing for them; deleteView() does the
  // same.
  if (shell::isBuiltInView(view)) return;
  enterViewMaintenance(view);
}

void W11Form::deleteView() {
  const std::string view = currentView();
  if (shell::isBuiltInView(view)) return;
  WindowPrompter prompter(this);
  if (prompter.ask("Delete View?", "Delete the View Definition of:\n" + view, shell::buttons::kYesNo,
                   shell::PromptIcon::Question) != 1)
    return;
  views_->deleteView(view);
  // Selects the kAll view by its stored form: an @ followed by kAll without its first and last
  // characters, so a five-character (abc) would give @abc.
  fillViewList(std::string("@") + std::string(shell::views::kAll).substr(1, shell::views::kAll.size() - 2));
}

// Turns the list into a checklist for one view. A mark is a bit at the forum's position in the
// table, so the table must not be sorted or loaded again until leaveViewMaintenance(); disabling
// the menu bar holds back the commands that would do so.
void W11Form::enterViewMaintenance(const std::string& view) {
  maintaining_ = true;
  maintainedView_ = view;
  marks_ = shell::newSet(static_cast<long>(table_.size()));
  for (const std::string& member : views_->members(view)) shell::setBit(marks_, table_.find(member));
  rowsStale_ = true;  // the rows get their marks
  msgNote_->setText(qs("  Click on the Forums for " + view + " and the Press 'OK' or 'CANCEL'"));
  msgNote_->show();
  cmdButtons_[CmdOk]->show();
  cmdButtons_[CmdCancel]->show();
  for (int i : {CmdActions, CmdMessages, CmdInteractive, CmdMail}) cmdButtons_[i]->setEnabled(false);
  viewCombo_->setEnabled(false);
  menuBar()->setEnabled(false);
  // Disabling the menu bar does not raise enabledChanged on its actions, so the user buttons must
  // be checked by hand, once the menu bar and session buttons are off.
  followUserButtons();
  updateTitle();
  showView();
}

void W11Form::leaveViewMaintenance(bool save) {
  if (!maintaining_) return;
  if (save) {
    std::vector<std::string> members;
    // Turns the marks back into names, because the view's membership is stored by name and
    // positions change with the sort order.
    for (size_t i = 0; i < table_.size(); ++i)
      if (shell::isSet(marks_, static_cast<long>(i))) members.push_back(table_.forums()[i].name);
    if (std::error_code e = views_->saveMembership(maintainedView_, members,
                                                   shell::viewDate(std::chrono::system_clock::now())))
      askQuestion(this, "View Maintenance", views_->path() + "\n\n" + e.message(), shell::buttons::kOk,
                  shell::PromptIcon::Stop);
  }
  // Must be cleared before fillViewList() at the end, whose showView() would otherwise list each
  // forum again. The stale flag makes that call take the marks off the rows.
  maintaining_ = false;
  rowsStale_ = true;
  msgNote_->hide();
  cmdButtons_[CmdOk]->hide();
  cmdButtons_[CmdCancel]->hide();
  for (int i : {CmdActions, CmdMessages, CmdInteractive, CmdMail}) cmdButtons_[i]->setEnabled(true);
  viewCombo_->setEnabled(true);
  menuBar()->setEnabled(true);
  followUserButtons();
  updateTitle();
  // Comes back to the view that was maintained and shows its members as they are now stored.
  fillViewList(maintainedView_);
}

void W11Form::choosePrinterFont() { choosePrintingFont(this, context_.settings); }

void W11Form::choosePrinter() { showPrinterSetup(this); }

void W11Form::restoreSize() { restoreWindowSize(this, context_.settings, shell::window_keys::kMainWindow); }

// currentView() answers with kAll when the combo box is empty, so this must run while the view
// list is still filled.
void W11Form::saveOnExit() {
  saveWindowSize(this, context_.settings, shell::window_keys::kMainWindow);
  shell::saveMainWindowOptions(context_.settings, options_, currentView());
}

// An onClosing handler that returns false keeps the window open; without a handler the window
// closes. closed() is emitted after the event is accepted, so listeners do not hear of a refused
// close.
void W11Form::closeEvent(QCloseEvent* event) {
  if (onClosing && !onClosing()) {
    event->ignore();
    return;
  }
  event->accept();
  emit closed();
}

}  // namespace zephyn::gui
