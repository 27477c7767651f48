// W15Form.cpp: the forum maintenance window: its checks on the name, the icon preview, and its menus.
#include "zephyn/gui/dialog_buttons.h"
#include "zephyn/gui/W15Form.h"

#include "zephyn/gui/AboutForm.h"
#include "zephyn/gui/FileOpen.h"
#include "zephyn/gui/HelpBrowser.h"
#include "zephyn/gui/W16Form.h"
#include "zephyn/gui/W53Form.h"
#include "zephyn/gui/caption_shading.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/gui/latin1_fields.h"
#include "zephyn/gui/latin1_text.h"
#include "zephyn/gui/menu_table.h"
#include "zephyn/gui/window_prompter.h"
#include "zephyn/gui/window_size.h"
#include "zephyn/files/native_path.h"
#include "zephyn/shell/button_sets.h"
#include "zephyn/shell/file_names.h"
#include "zephyn/shell/forum_files.h"
#include "zephyn/shell/option_lists.h"
#include "zephyn/shell/settings_keys.h"
#include "zephyn/shell/validation.h"
#include "zephyn/text/ascii.h"

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zephyn::gui {

namespace {

// Edits one forum definition held in forum_, which the caller reads back and saves after the
// dialog is accepted. The constructor fills the fields from it, and takeFields() moves their
// contents back before the processing options open and again on acceptance. The processing options
// and directories have no fields here: their own dialogs change forum_ directly when accepted.
// Adding and editing share the form, but the name can be entered only when adding.
constexpr MenuEntry kMenus[] = {
    {0, "&File", "menuFile"},
    {1, "E&xit", "actionExit"},
    {0, "&Settings", "menuSettings"},
    {1, "&Processing Options...", "actionProcessingOptions"},
    {1, "&Default Directories...", "actionDefaultDirectories"},
    {0, "&Help", "menuHelp"},
    {1, "Hel&p", "actionHelp"},
    {1, "&Contents", "actionHelpContents"},
    {1, "How Do &I?...", "actionHelpHowDoI"},
    {1, "&How To Use &Help", "actionHelpUsing"},
    {1, "&About", "actionAbout", "", kMenuSeparatorBefore},
};

// Names, gateways and paths as typed; the title and notes are byte texts, as the host's forum list
// gives a title and the list window shows it.
QString qs(const std::string& s) { return QString::fromStdString(s); }

// The label has no parent until the layout it is added to gives it one. The buddy ties the caption
// to the field it names.
ShadedLabel* caption(const char* text, const char* name, QWidget* buddy) {
  auto* l = new ShadedLabel(text);
  l->setObjectName(name);
  l->setBuddy(buddy);
  return l;
}

}  // namespace

// The forum and the list of names are moved into the members, so the code below must read forum_
// and defined_, not the emptied parameters.
W15Form::W15Form(DesktopContext& context, shell::ForumDefinition forum, bool adding, std::vector<std::string> defined,
                 QWidget* parent)
    : QDialog(parent), context_(context), forum_(std::move(forum)), adding_(adding), defined_(std::move(defined)) {
  setObjectName("W15FORM");
  setWindowTitle("Zephyn Forum Maintenance");
  auto* heading = new QLabel(adding ? "Add Forum Definition" : "Edit Forum Definition");
  heading->setObjectName("FormHeading");
  QFont big = heading->font();
  big.setBold(true);
  heading->setFont(big);

  auto* frame = new CaptionFrame("Forum Description");
  frame->setObjectName("DescriptionFrame");
  auto* form = new QFormLayout(frame);
  name_ = new QLineEdit(qs(forum_.name));
  name_->setObjectName("ForumName");
  nameButton_ = new QPushButton("...");
  nameButton_->setObjectName("ForumButton");
  nameButton_->setFixedWidth(32);
  nameButton_->setEnabled(false);  // until a forum list is offered
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(name_, 1);
  nameRow->addWidget(nameButton_);
  gateway_ = new QComboBox;
  gateway_->setObjectName("ForumGate");
  gateway_->setEditable(true);
  for (const std::string& g : context.settings.optionList(shell::option_lists::kGateways)) gateway_->addItem(qs(g));
  // Matches on the beginning, so a list entry may carry more text after the gateway; takeFields()
  // takes the stored value out of the entry again. A gateway that is not listed is kept as free
  // text, which the editable box allows.
  const int gate = gateway_->findText(qs(forum_.gateway), Qt::MatchStartsWith);
  if (gate >= 0) gateway_->setCurrentIndex(gate);
  else gateway_->setEditText(qs(forum_.gateway));
  auto* nameAndGate = new QHBoxLayout;
  nameAndGate->addLayout(nameRow, 2);
  nameAndGate->addWidget(caption("Gateway", "ForumGateLabel", gateway_));
  nameAndGate->addWidget(gateway_, 1);
  form->addRow(caption("Forum:", "ForumNameLabel", name_), nameAndGate);
  title_ = new QLineEdit(latin1(forum_.title));
  title_->setObjectName("ForumTitle");
  // takeFields() turns the title into Latin-1 bytes, so the field is held to characters that have
  // one.
  keepToLatin1(title_);
  form->addRow(caption("Title:", "ForumTitleLabel", title_), title_);
  icon_ = new QLineEdit(qs(forum_.icon));
  icon_->setObjectName("ForumIcon");
  auto* iconButton = new QPushButton("...");
  iconButton->setObjectName("IconButton");
  iconButton->setFixedWidth(32);
  picture_ = new QLabel;
  picture_->setObjectName("IconPicture");
  picture_->setFixedSize(36, 36);
  auto* iconRow = new QHBoxLayout;
  iconRow->addWidget(icon_, 1);
  iconRow->addWidget(iconButton);
  iconRow->addWidget(picture_);
  // The preview makes this row taller than a field: its caption spans the row, so that it is centred
  // on the field as the other captions are (the form would put it at the top).
  ShadedLabel* iconCaption = caption("Icon:", "ForumIconLabel", icon_);
  // The picture is fixed at 36 pixels, so the caption is at least 36 high; a field taller than
  // that would set the height instead.
  iconCaption->setMinimumHeight(std::max(picture_->height(), icon_->sizeHint().height()));
  form->addRow(iconCaption, iconRow);
  notes_ = new QPlainTextEdit(latin1(forum_.description));
  notes_->setObjectName("ForumDesc");
  notes_->setTabChangesFocus(true);  // Tab moves on to "&Ok", as in the address book's notes
  restoreTextAreaFont(notes_, context.settings, shell::window_keys::kForumNotes);
  form->addRow(caption("Notes:", "ForumDescLabel", notes_), notes_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  ok_ = addOkCancel(this, buttons).ok;

  auto* layout = new QVBoxLayout(this);
  auto* bar = new QMenuBar;
  layout->setMenuBar(bar);
  // The qualifier is needed because the member buildMenus() hides the free function of that name.
  // This call makes the actions; the member, called further down, connects them.
  actions_ = gui::buildMenus(bar, kMenus);
  layout->addWidget(heading);
  layout->addWidget(frame, 1);
  layout->addLayout(buttons);
  resize(560, 420);

  // The store loads and saves a forum under its name, so an existing definition must keep it.
  if (!adding) {
    name_->setEnabled(false);
    nameButton_->setEnabled(false);
  }
  // Set once by hand, because textChanged is raised only by later changes.
  ok_->setEnabled(!name_->text().trimmed().isEmpty());
  connect(name_, &QLineEdit::textChanged, this, [this](const QString& t) { ok_->setEnabled(!t.trimmed().isEmpty()); });
  connect(name_, &QLineEdit::editingFinished, this, &W15Form::nameLeft);
  connect(icon_, &QLineEdit::editingFinished, this, &W15Form::showIcon);
  connect(iconButton, &QPushButton::clicked, this, &W15Form::chooseIcon);
  connect(nameButton_, &QPushButton::clicked, this, [this] {
    if (!browseForumList) return;
    if (std::optional<ListedForum> f = browseForumList(this)) {
      // setText() does not raise editingFinished, so nameLeft() would not run for a chosen forum;
      // its name is passed through the same function here.
      name_->setText(qs(shell::forumNameFromInput(f->name)));
      title_->setText(latin1(f->title));
      const int g = gateway_->findText(qs(f->gateway), Qt::MatchStartsWith);
      // A gateway missing from the list leaves the field as it was.
      if (g >= 0) gateway_->setCurrentIndex(g);
    }
  });
  buildMenus();
  showIcon();
}

void W15Form::setBrowseForumList(std::function<std::optional<ListedForum>(QWidget*)> browse) {
  browseForumList = std::move(browse);
  // The list can be browsed only while adding and with a function set; passing an empty function
  // turns the button off again.
  nameButton_->setEnabled(adding_ && browseForumList != nullptr);
}

void W15Form::buildMenus() {
  auto on = [this](const char* name, auto slot) { connect(actions_.value(name), &QAction::triggered, this, slot); };
  // Leaves by the same way as a cancelled dialog, so the edits are dropped.
  on("actionExit", [this] { reject(); });
  on("actionProcessingOptions", [this] { processingOptions(); });
  on("actionDefaultDirectories", [this] { directories(); });
  on("actionHelp", [this] { showHelpPage(this, HelpPage::Help); });
  on("actionHelpContents", [this] { showHelpPage(this, HelpPage::Contents); });
  on("actionHelpHowDoI", [this] { showHelpPage(this, HelpPage::HowDoI); });
  on("actionHelpUsing", [this] { showHelpPage(this, HelpPage::UsingHelp); });
  on("actionAbout", [this] { AboutForm(this).exec(); });
}

void W15Form::nameLeft() {
  const std::string cut = shell::forumNameFromInput(name_->text().toStdString());
  // Written back only when the name really changed, which keeps the cursor in place and avoids a
  // needless textChanged.
  if (qs(cut) != name_->text()) name_->setText(qs(cut));
}

void W15Form::showIcon() {
  const std::string stored = text::trim(icon_->text().toStdString());
  const QString path = stored.empty() ? QString() : qs(files::nativePath(stored, context_.programDirectory()));
  QIcon icon = !path.isEmpty() && QFileInfo::exists(path) ? QIcon(path) : QIcon();
  // An icon made from an existing file need not be null even if the file holds no readable
  // picture, so its sizes are checked as well. The field keeps its text; just the preview falls
  // back to the built-in picture.
  if (icon.isNull() || icon.availableSizes().isEmpty()) icon = QIcon(":/zephyn/pictures/forum.svg");
  picture_->setPixmap(icon.pixmap(32, 32));
}

void W15Form::chooseIcon() {
  shell::FileRequest request;
  request.defaultExtension = std::string(shell::extension(shell::Extension::Icon));
  request.specification = context_.programDirectory() + "/*" + request.defaultExtension;
  request.title = "Select Icon";
  request.label = "File Name:";
  if (std::optional<shell::FileAnswer> chosen = chooseFileName(this, request)) {
    icon_->setText(qs(chosen->path));
    // setText() does not raise editingFinished, so the preview is renewed by hand.
    showIcon();
  }
}

// Copies the fields into forum_, trimming the title and icon but leaving the notes as typed, blank
// lines included.
void W15Form::takeFields() {
  forum_.name = shell::forumNameFromInput(name_->text().toStdString());
  // The gateway is stored in upper case, and an empty one becomes CIS on the next line.
  forum_.gateway = text::upperCase(shell::storedValueOf(gateway_->currentText().toStdString()));
  if (forum_.gateway.empty()) forum_.gateway = "CIS";
  forum_.title = text::trim(latin1Bytes(title_->text()));
  forum_.icon = text::trim(icon_->text().toStdString());
  forum_.description = latin1Bytes(notes_->toPlainText());
}

void W15Form::processingOptions() {
  // Must come first: the options, the file probe and the section names path below are built from
  // forum_, and a name just typed would otherwise be missing from them.
  takeFields();
  shell::ForumStore store(context_.settings);
  const shell::Configuration& c = context_.configuration;
  shell::ForumFilesOnDisk files(context_.programDirectory(),
                                {c.directories.controlFiles, c.directories.messageFiles, c.directories.downloadFiles},
                                store.forumDirectoriesOn());
  shell::ForumOptionsCore core(forum_, files.probe(forum_),
                               context_.settings.optionList(shell::option_lists::kMessageReset),
                               context_.settings.get(shell::settings::kW16ShowButtons));
  W16Form options(std::move(core), files.pathOf(forum_, shell::ForumFile::SectionNames), context_.programDirectory(),
                  this);
  // While adding, the forum is not in the store yet, so its windows are not offered.
  if (openForumWindow && !adding_)
    options.setWindowOpener(openForumWindow, [this, files] { return files.probe(forum_); });
  // Changes forum_ only; the choices are lost if this dialog is cancelled afterwards.
  if (options.exec() == QDialog::Accepted) options.core().applyTo(forum_);
}

// Carries the forum's own directories into the structure the directories dialog works on, and back
// if it is accepted.
void W15Form::directories() {
  shell::DefaultDirectories d;
  d.controlFiles = forum_.directories.control;
  d.messageFiles = forum_.directories.message;
  d.downloadFiles = forum_.directories.download;
  W53Form dialog(context_.programDirectory(), d, true, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const shell::DefaultDirectories chosen = dialog.directories();
  // The braces fill the members by position, so control, message and download must stay in this
  // order.
  forum_.directories = {chosen.controlFiles, chosen.messageFiles, chosen.downloadFiles};
}

// Each refused check returns before QDialog::accept(), which keeps the window open with its
// contents.
void W15Form::accept() {
  nameLeft();
  WindowPrompter prompter(this);
  const std::string name = shell::forumNameFromInput(name_->text().toStdString());
  if (!shell::requireField(prompter, name, "Forum Name")) return;
  // Case does not count: with Photo defined, PHOTO is refused. An existing forum is not checked,
  // as it would match its own name.
  if (adding_)
    for (const std::string& d : defined_)
      if (text::equalsNoCase(d, name)) {
        prompter.ask("Duplicate Entry", name + " is currently Defined!", shell::buttons::kOk,
                     shell::PromptIcon::Exclamation);
        name_->setFocus();
        return;
      }
  // Comes before takeFields(), which converts the notes to Latin-1 bytes; the title field is
  // already limited while typing.
  if (refuseBeyondLatin1(notes_, "Notes", prompter)) return;
  takeFields();
  QDialog::accept();
}

}  // namespace zephyn::gui
