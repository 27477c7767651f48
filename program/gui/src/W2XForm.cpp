// W2XForm.cpp: the list window: its panels, menus and buttons per mode, each action handed to the list window core.
#include "zephyn/gui/W2XForm.h"

#include "plain_cell_delegate.h"
#include "prime_list_model.h"
#include "sub_list_model.h"
#include "zephyn/gui/Form3.h"
#include "zephyn/gui/W31Form.h"
#include "zephyn/gui/W65Form.h"
#include "zephyn/gui/access_keys.h"
#include "zephyn/gui/cached_scroll_bar.h"
#include "zephyn/gui/latin1_fields.h"
#include "zephyn/gui/menu_table.h"
#include "zephyn/gui/pointer_selection.h"
#include "zephyn/gui/standard_pictures.h"
#include "zephyn/gui/uniform_rows_view.h"
#include "zephyn/lists/sub_list.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace zephyn::gui {

namespace {

using lists::ListMode;

// Reads each byte as one Latin-1 character, so any byte converts and positions match those in the
// core's text. The length is passed because a view need not end in a zero byte.
QString qs(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// Option values: 0 is the first choice of each (full description, list on the left, buttons on top).
constexpr long kListOnly = 1;
constexpr long kRight = 1;
constexpr long kBottom = 1;

// The find dialog: the text and whether case counts.
struct FindRequest {
  QString text;
  bool caseSensitive = false;
};

// Cancel and an empty text both give nullopt, so a caller never starts a search for nothing. The
// dialog lives on this stack and owns the fields through its layout, so their values are read
// before it goes.
std::optional<FindRequest> askFindText(QWidget* parent, const QString& last) {
  QDialog dialog(parent);
  dialog.setObjectName("EDITFIND");
  dialog.setWindowTitle("Find Text");
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel("Specify Search Criteria:"));
  auto* form = new QFormLayout;
  auto* text = new QLineEdit(last);
  text->setObjectName("FindWhat");
  keepToLatin1(text);  // the entries' bytes are searched: a character they cannot hold would be sought as "?"
  auto* caseBox = new QCheckBox;
  caseBox->setObjectName("CaseSensitive");
  form->addRow("Find What:", text);
  form->addRow("Case Sensitive:", caseBox);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox;
  QPushButton* findButton = buttons->addButton("&Find Next", QDialogButtonBox::AcceptRole);
  buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
  findButton->setDefault(true);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted || text->text().isEmpty()) return std::nullopt;
  return FindRequest{text->text(), caseBox->isChecked()};
}

// Shown or hidden as asked, leaving alone a widget that shows with its window anyway: showing it
// before the window would lay it out, and ask its children's hints, for a size it does not have yet.
void setShown(QWidget* widget, bool on) {
  // isHidden() is also true for a widget not yet shown; the attribute tells whether it was hidden
  // on purpose. A new widget asked to show is therefore left alone, and a new one asked to hide
  // gets setVisible(false), which keeps it hidden when the window opens. Where wish and state
  // already agree, nothing is called.
  const bool hidden = widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
  if (on == hidden) widget->setVisible(on);
}

// Rows of one height placed by arithmetic: 100,000 entries cost no more to show, reset or sort than a few.
UniformRowsView* uniformRowsTable(const char* name) {
  // Comes back without a model or a parent; the caller supplies the model, and the layout it goes
  // into supplies the parent. The row height is taken from the font once, with four pixels to
  // spare.
  auto* table = new UniformRowsView;
  table->setObjectName(name);
  table->setRowHeight(table->fontMetrics().height() + 4);
  table->horizontalHeader()->setHighlightSections(false);
  table->horizontalHeader()->setStretchLastSection(true);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setVerticalScrollBar(new CachedScrollBar(Qt::Vertical));
  table->setHorizontalScrollBar(new CachedScrollBar(Qt::Horizontal));
  return table;
}

}  // namespace

// The core is opened before any widget exists: if that fails, the caller gets nullptr and no
// window was made. The transfer rate is set ahead of open(). The caller owns the window and must
// release it before a parent that would delete it as well.
std::unique_ptr<W2XForm> W2XForm::open(ListMode mode, lists::ListFiles files, const shell::ProgramSettings& settings,
                                        shell::Prompter& prompter, long transferRate, QWidget* parent) {
  auto core = std::make_unique<lists::ListWindow>(mode, std::move(files), settings, prompter);
  core->setTransferRate(transferRate);
  if (!core->open()) return nullptr;
  return std::unique_ptr<W2XForm>(new W2XForm(std::move(core), prompter, parent));
}

// The order of the steps matters: buildWindow() makes the menu bar that buildMenus() fills,
// connectMenus() and applyOptions() look up the actions made there, and applyOptions() puts the
// panels into the layouts before the current entry is scrolled to and described.
W2XForm::W2XForm(std::unique_ptr<lists::ListWindow> core, shell::Prompter& prompter, QWidget* parent)
    : QDialog(parent), core_(std::move(core)), prompter_(prompter) {
  setObjectName("W2XFORM");
  setWindowTitle(qs(core_->caption()));
  // A default, set before anything can ask for it; editPattern() hands it to the pattern dialog
  // and skips it when it is empty.
  onBrowseLibraries = [this](const std::string& current) {
    return pickFromList(this, Form3::Kind::Libraries, core_->files().sectionNames, current);
  };
  buildWindow();
  buildMenus();
  connectMenus();
  applyOptions();
  giveButtonsTheirSharedAccessKeys(this);  // "&Ok" and "&Options"; after the options put the buttons in place
  showCurrent();
  showTotals();  // SubList's content was just made with its model
}

// The list models hook and read the core's list; as children they would go after the core, and
// their last act, letting go of the list's hooks, would write into freed memory.
W2XForm::~W2XForm() {
  // Null in modes without SubList, where delete does nothing. The views outlive their models here;
  // Qt gives a view an empty model when its own is destroyed.
  delete subListModel_;
  delete model_;
}

void W2XForm::showStatus(std::string_view text) {
  if (status_) status_->setText(qs(text));
}

void W2XForm::buildWindow() {
  keepStandardPictures();  // before the menu bar asks for its extension button's picture
  auto* root = new QVBoxLayout(this);
  menuBar_ = new QMenuBar(this);
  root->setMenuBar(menuBar_);
  // The three panels are only made here. applyOptions() puts them into panels_ and body_, as their
  // places depend on the stored options.
  listPanel_ = buildListPanel();
  descriptionPanel_ = buildDescriptionPanel();
  cmdPanel_ = buildButtonPanel();
  panels_ = new QHBoxLayout;
  body_ = new QVBoxLayout;
  body_->addLayout(panels_, 1);
  root->addLayout(body_, 1);
  auto* footer = new QHBoxLayout;
  status_ = new QLabel;
  status_->setObjectName("StatusArea");
  footer->addWidget(status_, 1);
  for (size_t i = 0; i < counts_.size(); ++i) {
    counts_[i] = new QLabel;
    counts_[i]->setObjectName(QStringLiteral("TaggedKount") + QString::number(i));
    counts_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);  // shape and shadow in one style change
    footer->addWidget(counts_[i]);
  }
  root->addLayout(footer);
  resize(1000, 480);
}

QFrame* W2XForm::buildListPanel() {
  auto* panel = new QFrame;
  panel->setObjectName("ListPanel");
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* heading = new QLabel(qs(core_->info().heading));
  heading->setObjectName("ListHeading");
  layout->addWidget(heading);
  combo_ = new QComboBox;
  combo_->setObjectName("Combo1");
  if (core_->list().grouped()) {
    QStringList titles;
    titles.reserve(static_cast<qsizetype>(core_->list().groups().size()));
    for (const lists::PrimeList::Group& g : core_->list().groups()) titles << qs(g.title);
    combo_->addItems(titles);  // one insertion into its model, not one per library
  }
  // activated is raised by the user's choice only, so the group that showCurrent() selects does
  // not come back as a call to showGroup().
  connect(combo_, qOverload<int>(&QComboBox::activated), this, [this](int group) {
    core_->showGroup(group);
    showCurrent();
  });
  layout->addWidget(combo_);
  setShown(combo_, core_->info().grouped);
  list_ = uniformRowsTable("PrimeList");
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  model_ = new PrimeListModel(core_->list(), core_->columns(), core_->info().marks, this);
  model_->onMarked = [this] { showCounts(); };
  list_->setModel(model_);
  list_->setItemDelegate(new PlainCellDelegate(model_, list_));
  // Widths in characters of the widest kind, the first column with room for its check box.
  for (size_t c = 0; c < core_->columns().size(); ++c)
    list_->setColumnWidth(static_cast<int>(c),
                          list_->fontMetrics().horizontalAdvance(QString(core_->columns()[c].widthChars + 1, QChar('N'))) +
                              (c == 0 ? 28 : 0));
  // Connected after setModel(), which gives the view a new selection model; a connection made
  // earlier would hang on the old one.
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { currentChanged(); });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    showCurrent();
    showCounts();
  });
  // A sort moves the marks but changes none: SubList's rows follow, its total and the counts stand.
  connect(model_, &PrimeListModel::reordered, this, [this] {
    showCurrent();
    if (subListModel_) subListModel_->reorder();
  });
  // In a list without marks a double click picks the entry and closes the window, as Ok does. With
  // marks it does nothing here, so the window stays open for more marking.
  connect(list_, &UniformRowsView::doubleClicked, this, [this] {
    if (!core_->info().marks) accept();
  });
  if (!lists::hasSubList(core_->mode())) {
    layout->addWidget(list_, 1);
    return panel;
  }
  auto* side = new QHBoxLayout;
  side->addWidget(list_, 3);
  side->addWidget(buildSubList(), 1);
  layout->addLayout(side, 1);
  return panel;
}

// Beside the list: what the marks will fetch in the next session, and (catalog) how long that takes.
QFrame* W2XForm::buildSubList() {
  auto* panel = new QFrame;
  panel->setObjectName("SubListPanel");
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  subListModel_ = new SubListModel(*core_, this);
  auto* heading = new QLabel(QString::fromStdString(subListModel_->content().heading));
  heading->setObjectName("SubListHeading");
  layout->addWidget(heading);
  subList_ = uniformRowsTable("SubList");
  subList_->setSelectionMode(QAbstractItemView::SingleSelection);
  subList_->setModel(subListModel_);
  subList_->setItemDelegate(new PlainCellDelegate(subListModel_, subList_));
  // The name or the subject takes the room; the size or the thread number keeps a narrow column.
  const bool catalog = core_->mode() == ListMode::Catalog;
  // The catalog stretches column 0 and keeps column 1 narrow, at 7 characters; the other lists
  // stretch column 1 and keep column 0 at 8.
  const int stretch = catalog ? 0 : 1, narrow = catalog ? 1 : 0;
  subList_->horizontalHeader()->setStretchLastSection(false);
  subList_->horizontalHeader()->setSectionResizeMode(stretch, QHeaderView::Stretch);
  subList_->setColumnWidth(narrow, subList_->fontMetrics().horizontalAdvance(QString(catalog ? 7 : 8, QChar('N'))));
  subList_->setMinimumWidth(subList_->fontMetrics().horizontalAdvance(QString(24, QChar('N'))));
  // A marked entry picked here becomes the current entry of the list.
  connect(subList_, &UniformRowsView::doubleClicked, this, [this](const QModelIndex& at) {
    // rows turns a SubList row into a row of the main list: with rows {4, 9, 17}, a double click
    // on the second row makes entry 9 current. An index without a row gives -1 and is dropped.
    const int32_t row = at.row() < 0 ? -1 : subListModel_->content().rows[static_cast<size_t>(at.row())];
    if (row < 0) return;
    core_->setCurrent(row);
    showCurrent();
  });
  layout->addWidget(subList_, 1);
  subListTotal_ = new QLabel;
  subListTotal_->setObjectName("SubListTotal");
  subListTotal_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  layout->addWidget(subListTotal_);
  return panel;
}

QFrame* W2XForm::buildDescriptionPanel() {
  auto* panel = new QFrame;
  panel->setObjectName("DescriptionPanel");
  panel->setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(panel);
  bool patterns = core_->mode() == ListMode::Patterns;
  descriptionHeading_ = new QLabel(patterns ? "Pattern Description" : "");
  descriptionHeading_->setObjectName("DescriptionHeading");
  descriptionHeading_->setTextFormat(Qt::PlainText);
  QFont bold = descriptionHeading_->font();
  bold.setBold(true);
  descriptionHeading_->setFont(bold);
  layout->addWidget(descriptionHeading_);
  auto* grid = new QGridLayout;
  int fieldWidth = 0;  // measured once: the fields share one font
  // One set of labels serves both layouts below. showDescription() fills them by index, so the
  // index placed beside a caption here must be the one filled there.
  for (size_t i = 0; i < fileLabels_.size(); ++i) {
    fileLabels_[i] = new QLabel;
    fileLabels_[i]->setObjectName(QStringLiteral("FileLabel") + QString::number(i));
    fileLabels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    fileLabels_[i]->setTextFormat(Qt::PlainText);  // the capture's texts, shown as they are, never as markup
    selectableByPointer(fileLabels_[i]);
    if (i == 0) fieldWidth = fileLabels_[i]->fontMetrics().horizontalAdvance(QString(24, QChar('n')));
    fileLabels_[i]->setMinimumWidth(fieldWidth);
  }
  auto caption = [](const char* text) {
    auto* l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    return l;
  };
  if (patterns) {
    const char* labels[] = {"Name:", "Scan:", "Files:", "Within:", "of Lib(s):", "Keywords:"};
    grid->addWidget(caption("Matching"), 2, 0);
    grid->addWidget(caption("#Days"), 4, 0);
    // Rows 2 and 4 hold only a caption, the upper half of the one below it ("Matching" over
    // "Files:"), so the fields skip them: field 2 sits in row 3 and field 3 in row 5.
    int rows[] = {0, 1, 3, 5, 6, 7};
    for (int i = 0; i < 6; ++i) {
      grid->addWidget(caption(labels[i]), rows[i], 0);
      grid->addWidget(fileLabels_[static_cast<size_t>(i)], rows[i], 1);
    }
    fileLabels_[6]->setParent(panel);  // unused here, but owned like the others so it goes with the window
    fileLabels_[6]->hide();
    captureMode_ = new QComboBox;
    captureMode_->setObjectName("CaptureMode");
    for (const std::string& m : core_->captureModes()) captureMode_->addItem(qs(m));
    captureMode_->setCurrentIndex(core_->captureMode());
    connect(captureMode_, qOverload<int>(&QComboBox::activated), this, [this](int i) { core_->setCaptureMode(i); });
    grid->addWidget(caption("Append/OverWrite?"), 8, 0);
    grid->addWidget(captureMode_, 8, 1);
  } else {
    grid->addWidget(caption(lists::kCatalogLabels[0].data()), 0, 0);
    grid->addWidget(fileLabels_[0], 0, 1);
    grid->addWidget(fileLabels_[1], 1, 1);
    // Field 1 stands under field 0 without a caption, which puts captions and fields one apart
    // from here on: caption 1 goes with field 2 in row 2, caption 5 with field 6 in row 6.
    for (int i = 1; i < 6; ++i) {
      grid->addWidget(caption(lists::kCatalogLabels[static_cast<size_t>(i)].data()), i + 1, 0);
      grid->addWidget(fileLabels_[static_cast<size_t>(i + 1)], i + 1, 1);
    }
  }
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);
  description_ = new QPlainTextEdit;
  description_->setObjectName("Description");
  description_->setReadOnly(true);
  layout->addWidget(description_, 1);
  setShown(description_, !patterns);
  if (patterns) layout->addStretch(1);
  return panel;  // shown or hidden with the options
}

// A button's index is its meaning: the lists:: constants, the mode's captions and the object names
// all count the same way. The full set is made in each mode, and an empty caption hides a button
// the mode does not use, so the connections at the end need no test for a missing one.
QFrame* W2XForm::buildButtonPanel() {
  auto* panel = new QFrame;
  panel->setObjectName("CmdPanel");
  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  const auto& captions = core_->info().buttons;
  for (int i = 0; i < lists::kButtonCount; ++i) {
    auto* b = new QPushButton;
    b->setObjectName(QStringLiteral("CmdButton") + QString::number(i));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in the list or a
    // field could then press one of them.
    b->setAutoDefault(false);
    bool picture = i == lists::kPrintPicture || i == lists::kFindPicture || i == lists::kFindNextPicture;
    if (picture) {
      b->setToolTip(qs(captions[static_cast<size_t>(i)]));
      b->setIcon(standardPicture(i == lists::kPrintPicture ? QStyle::SP_FileDialogDetailedView
                                 : i == lists::kFindPicture ? QStyle::SP_FileDialogContentsView
                                                            : QStyle::SP_ArrowForward));
    } else {
      b->setText(qs(captions[static_cast<size_t>(i)]));
    }
    buttons_[static_cast<size_t>(i)] = b;
    layout->addWidget(b);
    // Shown or hidden once it has a parent: shown before, it would be a window of its own for a moment.
    setShown(b, !captions[static_cast<size_t>(i)].empty());
  }
  layout->addStretch(1);
  auto on = [this](int i, auto slot) { connect(buttons_[static_cast<size_t>(i)], &QPushButton::clicked, this, slot); };
  on(lists::kOk, [this] { accept(); });
  on(lists::kCancel, [this] { reject(); });
  on(lists::kPrintPicture, [this] { actions_.value("actionPrint")->trigger(); });
  on(lists::kPrevious, [this] { core_->previousGroup(); showCurrent(); });
  on(lists::kNext, [this] { core_->nextGroup(); showCurrent(); });
  on(lists::kFindPicture, [this] { findText(); });
  on(lists::kFindNextPicture, [this] { findNext(); });
  on(lists::kMark, [this] { markPicked(true); });
  on(lists::kClear, [this] { markPicked(false); });
  // Add, Update and Delete serve two kinds of list, so each passes both actions and editEntry()
  // takes the one that fits the mode.
  on(lists::kAdd, [this] { editEntry(lists::PatternAction::Add, reply::AddressAction::Add); });
  on(lists::kUpdate, [this] { editEntry(lists::PatternAction::Update, reply::AddressAction::Update); });
  on(lists::kDelete, [this] { editEntry(lists::PatternAction::Delete, reply::AddressAction::Delete); });
  on(lists::kMarkGroup, [this] { core_->markGroup(true); showCounts(); });
  on(lists::kClearGroup, [this] { core_->markGroup(false); showCounts(); });
  on(lists::kMarkAll, [this] { core_->markAll(true); showCounts(); });
  on(lists::kClearAll, [this] { core_->markAll(false); showCounts(); });
  return panel;
}

// Collects the menus in a flat table and has them built in one go. The first number is the depth:
// 0 for a menu in the bar, 1 for an entry or submenu in it, 2 for an entry of that submenu, so the
// order in the table decides where an entry goes. Entries a mode has no use for are left out, and
// a lookup by name must allow for that.
void W2XForm::buildMenus() {
  const lists::ModeInfo& info = core_->info();
  ListMode mode = core_->mode();
  std::vector<lists::SortChoice> sorts = core_->sortMenu();
  menuTexts_.reserve(sorts.size() * 2);  // the table points into these: no reallocation afterwards
  std::vector<MenuEntry> table;
  table.push_back({0, "&File", "menuFile"});
  if (!info.reportId.empty()) table.push_back({1, "&Print...", "actionPrint", "Ctrl+P"});
  table.push_back({1, "E&xit", "actionExit", "", info.reportId.empty() ? kMenuPlain : kMenuSeparatorBefore});
  if (mode != ListMode::Patterns) {
    table.push_back({0, "&Search", "menuSearch"});
    table.push_back({1, "&Find...", "actionFind", "Ctrl+F"});
    table.push_back({1, "Find &Next", "actionFindNext", "F3"});
  }
  table.push_back({0, "&Options", "menuOptions"});
  unsigned nextFlags = kMenuPlain;
  if (info.description) {
    table.push_back({1, "Show &Full Description", "actionFullDescription", "", kMenuCheckable});
    table.push_back({1, mode == ListMode::Patterns ? "Show Patterns &Only" : "Show Filelist &Only", "actionListOnly", "",
                     kMenuCheckable});
    table.push_back({1, mode == ListMode::Patterns ? "&Pattern List Position" : "&Catalog List Position",
                     "menuListPosition"});
    table.push_back({2, "&Left", "actionListLeft", "", kMenuCheckable});
    table.push_back({2, "&Right", "actionListRight", "", kMenuCheckable});
    nextFlags = kMenuSeparatorBefore;
  }
  // Three texts per sort choice: caption at 3 * i, shortcut at 3 * i + 1, action name at 3 * i +
  // 2, so choice 2 has 6, 7 and 8. A choice without a letter still adds an empty shortcut, or the
  // later positions would shift.
  for (size_t i = 0; i < sorts.size(); ++i) {
    menuTexts_.push_back(sorts[i].text);
    menuTexts_.push_back(sorts[i].letter ? std::string("Ctrl+") + sorts[i].letter : std::string());
    menuTexts_.push_back("actionSortBy" + std::to_string(i));
  }
  // A second loop, so that the pointers are taken when menuTexts_ has stopped growing; a string
  // moved by growth may have its characters at another address. The texts must also stay unchanged
  // while the table is in use.
  for (size_t i = 0; i < sorts.size(); ++i)
    table.push_back({1, menuTexts_[3 * i].c_str(), menuTexts_[3 * i + 2].c_str(), menuTexts_[3 * i + 1].c_str(),
                     kMenuCheckable | (i == 0 ? nextFlags : kMenuPlain)});
  table.push_back({1, "&Button Bar Position", "menuButtonBar", "", kMenuSeparatorBefore});
  table.push_back({2, "&Top", "actionButtonsTop", "", kMenuCheckable});
  table.push_back({2, "&Bottom", "actionButtonsBottom", "", kMenuCheckable});
  actions_ = zephyn::gui::buildMenus(menuBar_, table);
  if (QAction* print = actions_.value("actionPrint")) print->setEnabled(false);
}

void W2XForm::connectMenus() {
  auto on = [this](const char* name, auto slot) {
    if (QAction* a = actions_.value(name)) connect(a, &QAction::triggered, this, slot);
  };
  on("actionExit", [this] { reject(); });
  on("actionPrint", [this] {
    if (print_) print_(std::string(core_->info().reportId));
  });
  on("actionFind", [this] { findText(); });
  on("actionFindNext", [this] { findNext(); });
  on("actionFullDescription", [this] { setOption(lists::kDisplayFormat, 0); });
  on("actionListOnly", [this] { setOption(lists::kDisplayFormat, kListOnly); });
  std::string_view position = core_->mode() == ListMode::Patterns ? lists::kPatternListPosition : lists::kLibrListPosition;
  on("actionListLeft", [this, position] { setOption(position, 0); });
  on("actionListRight", [this, position] { setOption(position, kRight); });
  on("actionButtonsTop", [this] { setOption(lists::kButtonBarPosition, 0); });
  on("actionButtonsBottom", [this] { setOption(lists::kButtonBarPosition, kBottom); });
  // i counts columns here but sort choices in buildMenus(); the two must run in the same order,
  // with a choice for each column.
  for (size_t i = 0; i < core_->columns().size(); ++i)
    on(menuTexts_[3 * i + 2].c_str(), [this, i] { sortBy(static_cast<int>(i)); });
}

void W2XForm::setPrinter(std::function<void(const std::string&)> print) {
  print_ = std::move(print);
  if (QAction* a = actions_.value("actionPrint")) a->setEnabled(static_cast<bool>(print_));
}

void W2XForm::setOption(std::string_view name, long value) {
  // Stores first, then shows the options as stored. This also puts the check marks right: choosing
  // an entry that is already checked clears its check, and applyOptions() sets it again.
  core_->setOption(name, value);
  applyOptions();
}

// The options as stored: panels placed, checks set.
void W2XForm::applyOptions() {
  bool patterns = core_->mode() == ListMode::Patterns;
  long listOnly = core_->option(lists::kDisplayFormat) == kListOnly;
  long right = core_->option(patterns ? lists::kPatternListPosition : lists::kLibrListPosition) == kRight;
  long bottom = core_->option(lists::kButtonBarPosition) == kBottom;
  auto check = [this](const char* name, bool on) {
    if (QAction* a = actions_.value(name)) a->setChecked(on);
  };
  check("actionFullDescription", !listOnly);
  check("actionListOnly", listOnly);
  check("actionListLeft", !right);
  check("actionListRight", right);
  check("actionButtonsTop", !bottom);
  check("actionButtonsBottom", bottom);
  for (size_t i = 0; i < core_->columns().size(); ++i) check(menuTexts_[3 * i + 2].c_str(), int(i) == core_->sortColumn());
  // addWidget() appends, so both panels are taken out and put back in the wanted order. Removing
  // does not delete them, and on the first call there is nothing to remove. The list keeps 3 parts
  // of the width to the description's 2 on either side.
  panels_->removeWidget(listPanel_);
  panels_->removeWidget(descriptionPanel_);
  panels_->addWidget(right ? descriptionPanel_ : listPanel_, right ? 2 : 3);
  panels_->addWidget(right ? listPanel_ : descriptionPanel_, right ? 3 : 2);
  setShown(descriptionPanel_, core_->info().description && !listOnly);
  body_->removeWidget(cmdPanel_);
  // With cmdPanel_ taken out, body_ holds just panels_, so index 0 is above the panels and 1 below
  // them.
  body_->insertWidget(bottom ? 1 : 0, cmdPanel_);
  if (core_->mode() == ListMode::Catalog)
    description_->setLayoutDirection(core_->option(lists::kLeftJustify) ? Qt::LeftToRight : layoutDirection());
}

// Gives the rows in the order the selection has them, not sorted. With nothing selected the
// current entry stands in, and with no current entry either the result is empty.
std::vector<int32_t> W2XForm::pickedRows() const {
  std::vector<int32_t> rows;
  for (const QModelIndex& i : list_->selectionModel()->selectedRows()) rows.push_back(i.row());
  if (rows.empty() && core_->current() >= 0) rows.push_back(core_->current());
  return rows;
}

void W2XForm::markPicked(bool on) {
  core_->mark(pickedRows(), on);
  showCounts();
}

void W2XForm::currentChanged() {
  if (syncing_) return;
  core_->setCurrent(list_->currentIndex().isValid() ? list_->currentIndex().row() : -1);
  int32_t group = core_->currentGroup();
  // The current entry may have crossed into another group. setCurrentIndex() does not raise
  // activated, so the combo box follows without showGroup() being called.
  if (group >= 0 && combo_->currentIndex() != group) combo_->setCurrentIndex(group);
  showDescription();
}

// The core's current entry shown as the list's current row.
void W2XForm::showCurrent() {
  // While this is set, currentChanged() ignores the signal that setCurrentIndex() raises;
  // otherwise the row would be written back to the core and the description shown twice.
  syncing_ = true;
  int32_t row = core_->current();
  // A negative row means no current entry: the list is left as it is, but the description is still
  // refreshed below so that it can go blank.
  if (row >= 0) {
    QModelIndex at = model_->index(row, 0);
    list_->setCurrentIndex(at);
    list_->scrollTo(at, QAbstractItemView::PositionAtTop);
  }
  syncing_ = false;
  int32_t group = core_->currentGroup();
  if (group >= 0) combo_->setCurrentIndex(group);
  showDescription();
}

void W2XForm::showCounts() {
  // SubList is brought up to date first, as showTotals() takes the total and the number of marked
  // rows from its content.
  if (subListModel_) subListModel_->refresh();
  showTotals();
}

void W2XForm::showTotals() {
  counts_[0]->setText(qs(core_->listedText()));
  if (subListModel_) {
    subListTotal_->setText(qs(subListModel_->content().total));
    counts_[1]->setText(qs(core_->markedText(subListModel_->content().rows.size())));
  } else {
    counts_[1]->setText(qs(core_->markedText()));
  }
  setShown(counts_[1], core_->info().marks);
}

void W2XForm::showDescription() {
  // With no entry to describe, d is empty and the fields are blanked rather than kept from the
  // entry before. Modes other than Catalog and Patterns change nothing here.
  if (core_->mode() == ListMode::Catalog) {
    std::optional<lists::CatalogDescription> d = core_->catalogDescription();
    descriptionHeading_->setText(d ? qs(d->heading) : QString());
    for (size_t i = 0; i < fileLabels_.size(); ++i) fileLabels_[i]->setText(d ? qs(d->fields[i]) : QString());
    // Laid out again only when it changed (as a label's text is): a sort often leaves the
    // library's first entry where it was.
    const QString text = d ? qs(d->description) : QString();
    if (text != shownDescription_) {
      description_->setPlainText(text);
      shownDescription_ = text;
    }
  } else if (core_->mode() == ListMode::Patterns) {
    std::optional<lists::PatternDescription> d = core_->patternDescription();
    std::array<std::string, 6> f;
    // The order must match the captions that buildDescriptionPanel() sets beside the labels: name,
    // scan, files, days, libraries, keywords.
    if (d) f = {d->name, d->scanType, d->fileName, d->age, d->libraries, d->keywords};
    for (size_t i = 0; i < f.size(); ++i) fileLabels_[i]->setText(qs(f[i]));
  }
}

void W2XForm::findText() {
  std::optional<FindRequest> request = askFindText(this, QString());
  // The search gets the text as Latin-1 bytes, the reverse of what qs() does for display. If
  // nothing is found, the view is left as it is.
  if (request && core_->find(request->text.toLatin1().toStdString(), request->caseSensitive)) showCurrent();
}

void W2XForm::findNext() {
  // Without an earlier search there is nothing to repeat, so Find Next asks for the text as Find
  // does.
  if (!core_->hasFindText()) return findText();
  if (core_->findNext()) showCurrent();
}

void W2XForm::sortBy(int column) {
  core_->sortBy(column);  // the model's reorder notice shows the current entry again
  // Each check is set from the column, which also restores it when the same column is chosen twice
  // and the click has cleared it.
  for (size_t i = 0; i < core_->columns().size(); ++i)
    if (QAction* a = actions_.value(menuTexts_[3 * i + 2].c_str())) a->setChecked(int(i) == column);
}

void W2XForm::editEntry(lists::PatternAction pattern, reply::AddressAction address) {
  if (core_->mode() == ListMode::AddressBook) editAddress(address);
  else editPattern(pattern);
}

// The entry dialog makes the change in the book itself; the list is then read back from it.
void W2XForm::editAddress(reply::AddressAction action) {
  std::optional<reply::AddressEntry> entry = core_->addressEntry(action);
  if (!entry) return;
  const reply::AddressBook book = core_->addressBook();
  if (!editAddressEntry(this, book, action, *entry)) return;
  // After a delete there is no entry to go back to, so an empty id is passed; otherwise it is the
  // id of the entry just added or updated.
  core_->reloadAddressBook(action == reply::AddressAction::Delete ? std::string() : entry->userId);
  showCurrent();
  showCounts();
}

void W2XForm::editPattern(lists::PatternAction action) {
  std::optional<lists::PatternForm> form = core_->patternForm(action);
  if (!form) return;
  // The dialog and applyPattern() are given the same form, so the form must outlive the dialog.
  // Cancel drops it before applyPattern() is reached.
  W65Form dialog(*form, core_->scanTypeChoices(), prompter_, this);
  if (onBrowseLibraries) dialog.setBrowser(onBrowseLibraries);
  if (dialog.exec() != QDialog::Accepted) return;
  if (core_->applyPattern(*form)) {
    showCurrent();
    showCounts();
  }
}

void W2XForm::accept() {
  // confirm() can refuse, and the window then stays open. Cancel goes to reject() and does not ask
  // it.
  if (core_->confirm()) QDialog::accept();
}

}  // namespace zephyn::gui
