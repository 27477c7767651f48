// TerminalWindow.cpp: the terminal window: lays out the screen, labels and transfer panel, shows the
// engine's snapshot and forwards keys, menus, Cancel and the timer to the engine or the manual session.
#include "zephyn/gui/TerminalWindow.h"

#include "TerminalWindow_menus.h"
#include "flood_label.h"
#include "terminal_printer.h"
#include "zephyn/gui/AboutForm.h"
#include "zephyn/gui/CommText.h"
#include "zephyn/gui/HelpBrowser.h"
#include "zephyn/gui/UtilQues.h"
#include "zephyn/gui/window_size.h"
#include "zephyn/online/script_interpreter.h"
#include "zephyn/online/session_engine.h"
#include "zephyn/session/session_launcher.h"
#include "zephyn/session/terminal_session.h"
#include "zephyn/shell/button_sets.h"
#include "zephyn/shell/settings_keys.h"
#include "zephyn/shell/window_sizing.h"
#include "zephyn/terminal/keys.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSocketNotifier>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <thread>

namespace zephyn::gui {

namespace {

// Puts a terminal session on screen and passes the user's actions on to it. engine_ and
// interpreter_ point to the attached session: the manual one, created on first use and kept, or an
// automated one for as long as its launcher runs. The engine reports through screenChanged and
// snapshotChanged, and the last snapshot, shown_, drives labels, menus and line watching. Engine
// waits run window events through the pump, so a handler can be called in the middle of an engine
// step. A close requested then cancels the step and is carried out after it.
constexpr const char* kCaption = "Zephyn Terminal";
constexpr int kTimerMs = 50;
// These serve both as object names and as the keys of labels_, so the lookups elsewhere must use
// the same spelling.
constexpr const char* kLabelNames[] = {"LabelUName", "LabelScr", "LabelPort", "LabelCapture",
                                       "LabelPrinter", "LabelPhone", "LabelUserId", "LabelTime"};

QString q(const std::string& s) { return QString::fromStdString(s); }

// The state word and the clock are short texts of a known form that tell the most: they are never cut
// (the labels with paths and names give way instead).
void keepWholeWidth(QLabel* label, std::initializer_list<const char*> widestTexts) {
  int width = 0;
  for (const char* text : widestTexts) {
    // Measured by really setting the text, so that the label's frame and margins are counted in.
    // The label is left empty afterwards.
    label->setText(text);
    width = std::max(width, label->sizeHint().width());
  }
  label->clear();
  label->setMinimumWidth(width);
}

}  // namespace

// The engine's waits run the window's events: the screen, the labels and Cancel stay live during them.
class TerminalWindow::WindowPump : public events::EventPump {
 public:
  void pump() override {
    // Handles up to 5 ms of events, user input included, which is how a click on Cancel gets
    // through during a wait.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // As the headless pump: a short pause so a poll loop does not spin; the line is read right after.
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
};

TerminalWindow::TerminalWindow(std::string programDirectory, QWidget* parent)
    : QMainWindow(parent),
      programDirectory_(std::move(programDirectory)),
      settings_(programDirectory_),
      options_(shell::readTerminalOptions(settings_)),
      pump_(std::make_unique<WindowPump>()) {
  setObjectName("TerminalWindow");
  setWindowTitle(kCaption);
  // Closing only hides the window; the object stays with its owner and can be shown again.
  setAttribute(Qt::WA_DeleteOnClose, false);
  buildWindow();
  // The order matters: connectMenus looks its actions up in actions_, and applyOptions needs both
  // the actions and the status box from buildWindow.
  actions_ = buildMenus(menuBar(), terminalWindowMenus());
  connectMenus();
  applyOptions();
  restoreSize();
  commTimer_.setObjectName("CommTimer");
  commTimer_.setInterval(kTimerMs);
  connect(&commTimer_, &QTimer::timeout, this, &TerminalWindow::tick);
  updateMenus();
}

TerminalWindow::~TerminalWindow() {
  // The timer stops first so that no tick reaches a session being closed. The manual session is
  // closed while the window, which is its view and prompter, is still whole, and detach then takes
  // the engine's screen away from the text widget.
  commTimer_.stop();
  if (printer_) printer_->finish();
  if (manual_) manual_->close();
  detach();
}

// ---------------------------------------------------------------------------------------------- layout

void TerminalWindow::buildWindow() {
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(2);
  buildStatusBox();
  buildTransferPanel();
  commText_ = new CommText(central);
  // Without a stored font the text widget keeps the one it starts with.
  if (std::optional<shell::TextAreaFont> f = settings_.restoreTextArea(shell::window_keys::kTerminalText)) {
    QFont font(q(f->name), f->size);
    font.setBold(f->bold);
    font.setItalic(f->italic);
    commText_->setTextFont(font);
  }
  commMsg_ = new FloodLabel(central);
  commMsg_->setObjectName("CommMsg");
  column->addWidget(statusBox_);
  column->addWidget(xferPanel_);
  // The stretch gives all spare height to the terminal text; the other parts keep to what they
  // need.
  column->addWidget(commText_, 1);
  column->addWidget(commMsg_);
  setCentralWidget(central);
  xferPanel_->hide();
  connect(commText_, &CommText::keysTyped, this, &TerminalWindow::send);
  connect(commText_, &CommText::pasteRequested, this, [this] { sendClipboard(false); });
  connect(commText_, &CommText::selectionChanged, this, [this] { updateMenus(); });
  // Paste depends on the clipboard having text, so a copy made in another program must refresh the
  // menus too.
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { updateMenus(); });
}

void TerminalWindow::buildStatusBox() {
  statusBox_ = new QFrame(this);
  statusBox_->setObjectName("StatusBox");
  statusBox_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* row = new QHBoxLayout(statusBox_);
  row->setContentsMargins(4, 1, 4, 1);
  for (const char* name : kLabelNames) {
    auto* label = new QLabel(statusBox_);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setTextFormat(Qt::PlainText);
    // A label asks for its text's width but may be narrower: a long port path or script name must
    // not make the window wider than the screen (the whole text is in its tip).
    label->setMinimumWidth(label->fontMetrics().averageCharWidth() * 4);
    // The clock label gets twice the share of spare width that the others get.
    row->addWidget(label, QString(name) == "LabelTime" ? 2 : 1);
    labels_.insert(name, label);
  }
  // Replaces the small minimum width given in the loop. Both calls empty their label, so they come
  // before the first texts are set.
  keepWholeWidth(labels_["LabelUName"], {"INITIALIZE", "OPEN PORT", "DIALING", "LOGON", "MAIL WAITING!", "AUTOMATED MODE",
                                          "MANUAL MODE ", "HANG UP", "CLOSE PORT", "LOGOFF"});
  keepWholeWidth(labels_["LabelTime"], {"12/31/99 23:59 - 00:00:00"});
  labels_["LabelCapture"]->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal, so eventFilter turns a mouse release on this label into the
  // capture toggle.
  labels_["LabelCapture"]->installEventFilter(this);
  labels_["LabelUName"]->setText("CLOSE PORT");
  labels_["LabelScr"]->setText("Script: [None]");
  labels_["LabelCapture"]->setText("Capture: [Off]");
  labels_["LabelPrinter"]->setText("Printer Echo: [Off]");
}

void TerminalWindow::buildTransferPanel() {
  xferPanel_ = new QFrame(this);
  xferPanel_->setObjectName("XferPanel");
  xferPanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* grid = new QGridLayout(xferPanel_);
  grid->setContentsMargins(6, 3, 6, 3);
  static constexpr const char* kTitles[] = {"%Efficency", "Elapsed", "Filesize", "State",
                                            "Priority", "Remaining", "Bytes Transfered", "#Errors"};
  for (int i = 0; i < 8; ++i) {
    auto* title = new QLabel(QString(kTitles[i]) + ":", xferPanel_);
    title->setObjectName(QStringLiteral("BTitle%1").arg(i));
    bStatus_[i] = new QLabel(xferPanel_);
    bStatus_[i]->setObjectName(QStringLiteral("BStatus%1").arg(i));
    bStatus_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bStatus_[i]->setMinimumWidth(90);
    // Four fields to a row, each taking a title column and a value column: field 6 lands in row 1
    // with its title in column 4 and its value in column 5.
    grid->addWidget(title, i / 4, (i % 4) * 2, Qt::AlignRight);
    grid->addWidget(bStatus_[i], i / 4, (i % 4) * 2 + 1);
  }
  priorityBar_ = new QScrollBar(Qt::Horizontal, xferPanel_);
  priorityBar_->setObjectName("BPriorityBar");
  priorityBar_->setRange(0, 5000);
  priorityBar_->setSingleStep(50);
  priorityBar_->setPageStep(500);
  priorityLabel_ = new QLabel(xferPanel_);
  priorityLabel_->setObjectName("BPriority");
  cancel_ = new QPushButton("&Cancel", xferPanel_);
  cancel_->setObjectName("BCancel");
  grid->addWidget(priorityBar_, 2, 1, 1, 4);
  grid->addWidget(priorityLabel_, 2, 5);
  grid->addWidget(cancel_, 2, 7);
  // Fires for changes made by the program as well as by the user, so a value set from a snapshot
  // is also passed to the engine.
  connect(priorityBar_, &QScrollBar::valueChanged, this, [this](int value) {
    priorityLabel_->setText(QString::number(value));
    if (engine_) engine_->setTransferPriority(value);
  });
  connect(cancel_, &QPushButton::clicked, this, &TerminalWindow::cancel);
}

void TerminalWindow::applyOptions() {
  statusBox_->setVisible(options_.showStatusBars);
  // The cast relies on buildWindow having given the central widget a vertical box layout.
  auto* column = static_cast<QVBoxLayout*>(centralWidget()->layout());
  column->removeWidget(statusBox_);
  // With the status box taken out, three widgets remain, so the bottom position is index 2: below
  // the terminal text and just above the message line.
  column->insertWidget(options_.statusBarsAtTop ? 0 : column->count() - 1, statusBox_);
  // A changed check fires toggled, whose handler calls this method again. That ends by itself,
  // since the options are unchanged by then and setting a check to its present state fires no
  // signal.
  actions_["actionShowStatusBars"]->setChecked(options_.showStatusBars);
  actions_["actionStatusBarsTop"]->setChecked(options_.statusBarsAtTop);
  actions_["actionStatusBarsBottom"]->setChecked(!options_.statusBarsAtTop);
  actions_["actionShowSeconds"]->setChecked(options_.showElapsedSeconds);
  actions_["actionShowRate"]->setChecked(options_.showTransferRate);
  actions_["actionShowTransferPercent"]->setChecked(options_.showTransferPercent);
  if (engine_) engine_->setShowElapsedSeconds(options_.showElapsedSeconds);
  updateCaption();
}

void TerminalWindow::restoreSize() {
  restoreWindowSize(this, settings_, shell::window_keys::kTerminalWindow, QSize(760, 520));
}

void TerminalWindow::saveSize() {
  saveWindowSize(this, settings_, shell::window_keys::kTerminalWindow);
}

// ---------------------------------------------------------------------------------------------- menus

void TerminalWindow::connectMenus() {
  // Uses triggered, which a user's choice fires but setChecked does not. That is why updateMenus
  // can set checks without running the commands behind them.
  auto on = [this](const char* name, auto handler) { connect(actions_[name], &QAction::triggered, this, handler); };
  // The new state is the opposite of what the engine last reported, not of the menu's check mark;
  // updateMenus then sets the mark from the snapshot.
  on("actionPrinterEcho", [this] { runMenuLine(std::string("PR ") + (shown_.printerEcho ? "OFF" : "ON")); });
  on("actionCaptureToFile", [this] { toggleCapture(); });
  on("actionDoScript", [this] { chooseAndRunScript(); });
  on("actionLogoffAndExit", [this] {
    // The manual session has its own way to log off and close. An engine from elsewhere is told to
    // log off directly, and only while it is idle.
    if (manual_ && engine_ == &manual_->engine()) manual_->logoffAndClose();
    else if (engine_ && !engine_->busy()) engine_->host().logoff(true);
    // Goes through closeEvent, which puts the closing off if the engine is busy.
    close();
  });
  on("actionExit", [this] { close(); });
  on("actionCut", [this] { commText_->cut(); updateMenus(); });
  on("actionCopy", [this] { commText_->copy(); updateMenus(); });
  on("actionPaste", [this] { sendClipboard(false); });
  on("actionSend", [this] { sendClipboard(false); });
  on("actionSendWithCr", [this] { sendClipboard(true); });
  on("actionDelete", [this] { commText_->deleteSelection(); });
  on("actionPhone", [this] { settingsDialog(shell::ConfigurationRecord::Dialing); });
  on("actionCommunications", [this] { settingsDialog(shell::ConfigurationRecord::Communications); });
  on("actionModemCommands", [this] { settingsDialog(shell::ConfigurationRecord::Modem); });
  on("actionTty", [this] { setTerminalType(0); });
  on("actionAnsi", [this] { setTerminalType(1); });
  on("actionDial", [this] {
    if (!engine_ || engine_ == &manual().engine()) manual().dial();
    // Dialing runs window events, so the window may have been asked to close meanwhile.
    closeIfAsked();
  });
  on("actionHangUp", [this] {
    if (manual_ && engine_ == &manual_->engine()) manual_->hangUp();
    else if (engine_ && !engine_->busy()) engine_->host().hangUp();
  });
  on("actionExecute", [this] { chooseAndRunScript(); });
  on("actionPause", [this](bool on) { if (interpreter_) interpreter_->menu.pause = on; });
  on("actionResume", [this] {
    // Clearing the check does not fire triggered, so the interpreter's flag has to be cleared
    // separately.
    actions_["actionPause"]->setChecked(false);
    if (interpreter_) interpreter_->menu.pause = false;
  });
  on("actionStop", [this](bool on) {
    if (interpreter_) interpreter_->menu.stop = on;
    // A stop also ends whatever the engine waits for: the script does not go on past its current step.
    if (on && engine_ && engine_->busy()) cancel();
  });
  on("actionDebug", [this](bool on) { if (interpreter_) interpreter_->menu.debug = on; });
  on("actionAnimate", [this](bool on) { if (interpreter_) interpreter_->menu.animate = on; });
  on("actionRemainOnline", [this](bool on) { if (interpreter_) interpreter_->menu.remainOnline = on; });
  // One handler serves four options through a pointer to the member. It listens to toggled, and
  // applyOptions puts the change into effect at once.
  auto option = [this](const char* name, bool shell::TerminalOptions::*field) {
    connect(actions_[name], &QAction::toggled, this, [this, field](bool on) {
      options_.*field = on;
      applyOptions();
    });
  };
  option("actionShowStatusBars", &shell::TerminalOptions::showStatusBars);
  option("actionShowSeconds", &shell::TerminalOptions::showElapsedSeconds);
  option("actionShowRate", &shell::TerminalOptions::showTransferRate);
  option("actionShowTransferPercent", &shell::TerminalOptions::showTransferPercent);
  // The two positions share one flag, and applyOptions sets both checks from it, so exactly one of
  // them is marked.
  on("actionStatusBarsTop", [this] { options_.statusBarsAtTop = true; applyOptions(); });
  on("actionStatusBarsBottom", [this] { options_.statusBarsAtTop = false; applyOptions(); });
  on("actionHelp", [this] { showHelpPage(this, HelpPage::TerminalWindow); });
  on("actionContents", [this] { showHelpPage(this, HelpPage::Contents); });
  on("actionHowDoI", [this] { showHelpPage(this, HelpPage::HowDoI); });
  on("actionUsingHelp", [this] { showHelpPage(this, HelpPage::UsingHelp); });
  on("actionAbout", [this] { showAbout(); });
}

// Not exec(): the menu runs inside the engine's waits, and a nested loop there would hold the session
// up until the box is closed.
void TerminalWindow::showAbout() {
  auto* about = new AboutForm(this);
  about->setAttribute(Qt::WA_DeleteOnClose);
  about->open();
}

void TerminalWindow::updateMenus() {
  // Works from the last snapshot and not from the engine, so it can also run with none attached.
  const bool connected = shown_.connected;
  const bool busy = shown_.busy;
  actions_["actionDoScript"]->setEnabled(connected && !busy);
  actions_["actionLogoffAndExit"]->setEnabled(connected && !busy);
  actions_["actionExecute"]->setEnabled(!busy);
  actions_["actionDial"]->setEnabled(!busy);
  actions_["actionHangUp"]->setEnabled(!busy);
  // Needs text on the clipboard, an open port and an idle engine, all three.
  actions_["actionPaste"]->setEnabled(!QApplication::clipboard()->text().isEmpty() && shown_.portOpen && !busy);
  actions_["actionPrinterEcho"]->setChecked(shown_.printerEcho);
  actions_["actionCaptureToFile"]->setChecked(shown_.capturing);
  // With no engine attached the menu shows TTY, type 0.
  int type = engine_ ? engine_->terminalType() : 0;
  actions_["actionTty"]->setChecked(type == 0);
  actions_["actionAnsi"]->setChecked(type == 1);
  // Shows the interpreter's own flag, which may differ from the last click.
  if (interpreter_) actions_["actionStop"]->setChecked(interpreter_->menu.stop);
}

// ------------------------------------------------------------------------------------ engine and view

void TerminalWindow::attach(online::SessionEngine& engine, online::ScriptInterpreter* interpreter) {
  engine_ = &engine;
  interpreter_ = interpreter;
  if (interpreter_) {
    // Choices ticked before the session began are carried into its interpreter. Only stop starts
    // cleared, so a stop meant for an earlier script does not end this one.
    interpreter_->menu.pause = actions_["actionPause"]->isChecked();
    interpreter_->menu.debug = actions_["actionDebug"]->isChecked();
    interpreter_->menu.animate = actions_["actionAnimate"]->isChecked();
    interpreter_->menu.remainOnline = actions_["actionRemainOnline"]->isChecked();
    interpreter_->menu.stop = false;
  }
  actions_["actionStop"]->setChecked(false);
  engine.setShowElapsedSeconds(options_.showElapsedSeconds);
  // The text widget is given a pointer to the engine's screen, which is why detach must take it
  // back before the engine goes.
  commText_->setScreen(&engine.screen());
  priorityBar_->setValue(engine.transferPriority());
  priorityLabel_->setText(QString::number(engine.transferPriority()));
  // Applied at once, so that labels, menus and the line notifier fit the new engine without
  // waiting for its next report.
  snapshotChanged(engine.snapshot());
  commTimer_.start();
}

void TerminalWindow::detach() {
  commTimer_.stop();
  delete notifier_;
  notifier_ = nullptr;
  // Reset so that the next watchLine makes a new notifier even if a new port gets the same
  // descriptor number.
  watchedDescriptor_ = -1;
  // Takes the screen away before the engine is let go, so that no repaint reads a screen that is
  // gone.
  commText_->setScreen(nullptr);
  engine_ = nullptr;
  interpreter_ = nullptr;
}

session::TerminalSession& TerminalWindow::manual() {
  // Built on first use and then kept, with the window as both view and prompter.
  if (!manual_) {
    session::TerminalSetup setup;
    setup.view = this;
    setup.enginePrompter = this;
    setup.pump = pump_.get();
    manual_ = std::make_unique<session::TerminalSession>(programDirectory_, setup);
  }
  // After an automated run has detached its engine, the next manual action attaches the manual one
  // again here.
  if (engine_ != &manual_->engine()) attach(manual_->engine(), &manual_->interpreter());
  return *manual_;
}

bool TerminalWindow::openTerminal() {
  show();
  return manual().open();
}

bool TerminalWindow::runInteractive() {
  show();
  raise();
  bool loggedOn = manual().dialAndLogon();
  // A close requested during dialing or logon was only noted, and is carried out now that the
  // engine has returned.
  closeIfAsked();
  return loggedOn;
}

session::LaunchResult TerminalWindow::runAutomated(const session::LaunchRequest& request, shell::Prompter& prompter) {
  session::LaunchSetup setup;
  setup.view = this;
  setup.enginePrompter = this;
  setup.prompter = &prompter;
  setup.pump = pump_.get();
  // The launcher makes this call when its session starts; until then the window may still be
  // hidden and has no part in the run.
  setup.sessionStarting = [this](online::SessionEngine& engine, online::ScriptInterpreter& interpreter,
                                 const std::string&) {
    show();
    raise();
    attach(engine, &interpreter);
  };
  // Covers the run as a whole, including moments when the engine is not busy, so that closeEvent
  // does not let the window go between two steps.
  automatedRunning_ = true;
  session::SessionLauncher launcher(programDirectory_, setup);
  session::LaunchResult result = launcher.run(request);
  automatedRunning_ = false;
  // Done while the launcher is still in scope, so that engine_ and the text widget's screen
  // pointer do not outlast the session.
  detach();
  // An empty snapshot puts the menus back to the idle state. The labels keep their last texts, as
  // only snapshotChanged writes the snapshot to them.
  shown_ = online::EngineSnapshot{};
  updateMenus();
  emit sessionEnded();
  closeIfAsked();
  return result;
}

void TerminalWindow::screenChanged(int firstRow, int lastRow) { commText_->rowsChanged(firstRow, lastRow); }

void TerminalWindow::snapshotChanged(const online::EngineSnapshot& now) {
  // Stored first, because watchLine, updateCaption and updateMenus below read shown_ and not the
  // argument.
  shown_ = now;
  labels_["LabelUName"]->setText(q(now.stateWord));
  labels_["LabelScr"]->setText(q(now.labels.script));
  labels_["LabelPort"]->setText(q(now.labels.port));
  labels_["LabelCapture"]->setText(q(now.labels.capture));
  labels_["LabelPrinter"]->setText(q(now.labels.printer));
  labels_["LabelPhone"]->setText(q(now.labels.phone));
  labels_["LabelUserId"]->setText(q(now.labels.userId));
  labels_["LabelTime"]->setText(q(now.labels.time));
  for (QLabel* label : std::as_const(labels_)) label->setToolTip(label->text());
  commMsg_->setText(q(now.status));
  if (xferPanel_->isVisible() != now.transferShown) xferPanel_->setVisible(now.transferShown);
  // Outside a transfer the percentage is -1, which keeps it apart from a transfer standing at 0.
  commMsg_->setPercent(now.transferShown ? now.transfer.percent : -1);
  if (now.transferShown) {
    for (size_t i = 0; i < bStatus_.size(); ++i) bStatus_[i]->setText(q(now.transfer.fields[i]));
    // While the user drags the slider, a snapshot must not pull it back to the engine's older
    // value.
    if (!priorityBar_->isSliderDown() && priorityBar_->value() != now.transfer.priority)
      priorityBar_->setValue(now.transfer.priority);
  }
  // Echo turned off ends the print job. The next line to print makes a new printer in printLines.
  if (!now.printerEcho && printer_) {
    printer_->finish();
    printer_.reset();
  }
  // While the engine reads the line itself (a transfer, a wait), the timer stays out of its way.
  watchLine();
  updateCaption();
  updateMenus();
}

// Needs no action: the menus take the busy state from the snapshot.
void TerminalWindow::busyChanged(bool) {}

void TerminalWindow::errorBox(const std::string& title, const std::string& message) {
  askQuestion(this, title, message, shell::buttons::kOk, shell::PromptIcon::Stop);
}

void TerminalWindow::windowState(online::WindowState state) {
  if (state == online::WindowState::Minimized) showMinimized();
  else if (state == online::WindowState::Maximized) showMaximized();
  else showNormal();
}

// The engine's names may be new or existing (a download's, a script's): one dialog that takes both.
std::optional<prompt::FileAnswer> TerminalWindow::chooseFile(const prompt::FileRequest& request) {
  const QString pattern = q(request.specification);
  QFileDialog dialog(this, q(request.title), q(programDirectory_));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (pattern.contains('*') || pattern.contains('?')) dialog.setNameFilter(q(request.label) + " (" + pattern + ")");
  // A name typed without an extension gets the one the pattern names ("*.TXT"), as the list shows only those.
  static const QRegularExpression kOneExtension(R"(^\*\.([A-Za-z0-9_]+)$)");
  // "*.TXT" gives the suffix TXT. A pattern such as "*.*" or one with several extensions does not
  // match, and a typed name then stays as it is.
  if (QRegularExpressionMatch m = kOneExtension.match(pattern); m.hasMatch()) dialog.setDefaultSuffix(m.captured(1));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return prompt::FileAnswer{dialog.selectedFiles().constFirst().toStdString(), false};
}

int TerminalWindow::ask(std::string_view title, std::string_view text, std::string_view buttons, prompt::PromptIcon icon) {
  return askQuestion(this, title, text, buttons, icon);
}

// ------------------------------------------------------------------------------------ printer echo

void TerminalWindow::setPrinterOutput(const QString& printerName, const QString& pdfFile) {
  // Read when a printer is created, so a job already running keeps its old output.
  printerName_ = printerName;
  pdfFile_ = pdfFile;
}

void TerminalWindow::printLines() {
  if (!engine_) return;
  online::PrintQueue& queue = engine_->printQueue();
  // Made with the first line, so a session that prints nothing opens no print job.
  if (!printer_) printer_ = std::make_unique<TerminalPrinter>(printerName_, pdfFile_);
  while (queue.hasLines()) {
    // The line is taken off the queue before it is printed, so a line that fails is not tried
    // again.
    if (!printer_->printLine(QString::fromLatin1(queue.takeLine()))) {
      printerFailed();
      return;
    }
  }
}

// Drops the printer and throws away the waiting lines before the engine is told, so that no old
// lines are left for a later printer.
void TerminalWindow::printerFailed() {
  printer_.reset();
  while (engine_->printQueue().hasLines()) engine_->printQueue().takeLine();
  engine_->printerFailed();
}

// ------------------------------------------------------------------------------------------- actions

void TerminalWindow::send(const QByteArray& bytes) {
  // Input is dropped silently without an open port, and also during a transfer, where stray bytes
  // would mix with the file's data.
  if (!engine_ || !shown_.portOpen || shown_.transferShown) return;
  // Keys typed while a script waits go out as well: the host reads them; the script's wait sees the answer.
  engine_->commPutString(bytes.toStdString());
}

void TerminalWindow::sendClipboard(bool withReturn) {
  // Taken as whole code points, so a character beyond 16 bits reaches the conversion as one unit
  // and not as two halves.
  std::u32string text = QApplication::clipboard()->text().toStdU32String();
  send(QByteArray::fromStdString(terminal::clipboardBytes(text, withReturn)));
}

void TerminalWindow::runMenuLine(const std::string& line) {
  // The attached interpreter gets the line, so a menu command acts on the running session. Without
  // one, the manual session is created for it.
  if (interpreter_) interpreter_->executeLine(line);
  else manual().executeLine(line);
  updateMenus();
}

void TerminalWindow::toggleCapture() { runMenuLine(shown_.capturing ? "CA OFF" : "CA *.TXT"); }

void TerminalWindow::chooseAndRunScript() {
  if (engine_ && engine_->busy()) return;
  QString file = QFileDialog::getOpenFileName(this, "Execute Script", q(programDirectory_), "Scripts (*.SCR *.scr)");
  if (file.isEmpty()) return;
  // Asked after the dialog because its event loop may have let an automated run begin in the
  // meantime.
  if (automatedRunning_) return;
  manual().runScript(file.toStdString());
  closeIfAsked();
}

// The window was closed while a step of the engine ran: that step was cancelled, and now it is over.
void TerminalWindow::closeIfAsked() {
  if (closeWhenIdle_) close();
}

void TerminalWindow::setTerminalType(int type) {
  // Choosing a type before there is a session creates the manual one, so the choice is not lost.
  if (engine_) engine_->commTermType(type);
  else manual().engine().commTermType(type);
  updateMenus();
}

void TerminalWindow::settingsDialog(shell::ConfigurationRecord dialog) {
  // The dialog is supplied from outside; until it is set, the three settings commands do nothing.
  if (!configurationDialog) return;
  std::optional<online::EngineConfig> changed = configurationDialog(dialog);
  // A session that runs keeps the values it started with; the next one reads the new ones.
  if (!changed || !engine_ || engine_->busy() || automatedRunning_) return;
  engine_->replaceConfiguration(std::move(*changed));
  // Only communications values affect a port that is already open; the other records just replace
  // the configuration.
  if (dialog == shell::ConfigurationRecord::Communications && engine_->portOpen()) engine_->commChangePort();
}

void TerminalWindow::cancel() {
  if (!engine_) return;
  // This is only a request: the engine step that is running still has to return by itself before
  // the window may close.
  engine_->cancelSession();
}

// --------------------------------------------------------------------------------------------- timer

void TerminalWindow::watchLine() {
  // A value of -1 stands for no line to watch: no engine, a closed port or an engine that gives no
  // descriptor.
  int fd = engine_ && shown_.portOpen ? engine_->lineDescriptor() : -1;
  // Called for each snapshot, so an unchanged descriptor keeps its notifier.
  if (fd == watchedDescriptor_) return;
  delete notifier_;
  notifier_ = nullptr;
  watchedDescriptor_ = fd;
  if (fd < 0) return;
  notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TerminalWindow::readLine);
}

void TerminalWindow::readLine() {
  // Inside a wait the engine reads the line itself; the notifier would fire on every round.
  if (!engine_ || engine_->busy() || shown_.transferShown) {
    // Switched off and not deleted; tick() switches it on again once the engine is idle. Unread
    // data would otherwise keep firing it.
    if (notifier_) notifier_->setEnabled(false);
    return;
  }
  engine_->commReadPort();
  // Tested again because the read may change the port's state, and a snapshot that follows can
  // remove the notifier.
  if (notifier_) notifier_->setEnabled(true);
}

void TerminalWindow::tick() {
  if (!engine_) return;
  // Ends the pause that readLine made while the engine was reading for itself.
  if (notifier_ && !notifier_->isEnabled() && !engine_->busy()) notifier_->setEnabled(true);
  // Without a descriptor to watch, the line is polled here at each tick.
  if (!engine_->busy() && shown_.portOpen && !notifier_) engine_->commReadPort();
  // 1000 / 50 is 20, so every twentieth tick refreshes the labels, about once a second.
  if (++ticks_ % (1000 / kTimerMs) == 0 && shown_.portOpen) engine_->refreshLabels();   // the clock label
}

void TerminalWindow::updateCaption() {
  QString caption = kCaption;
  // The transfer's own caption is used only while the window is minimized, when the panel cannot
  // be seen.
  if (isMinimized() && options_.showTransferPercent && shown_.transferShown && !shown_.transfer.caption.empty())
    caption = q(shown_.transfer.caption);
  if (windowTitle() != caption) setWindowTitle(caption);
}

void TerminalWindow::closeWhenIdle() {
  closeWhenIdle_ = true;
  // Unlike closeEvent, this does not cancel a busy engine: the flag is left for closeIfAsked,
  // which closes when the step is over.
  if (!engine_ || !engine_->busy()) close();
}

void TerminalWindow::closeEvent(QCloseEvent* event) {
  // Closing while the engine waits would pull the window from under the wait: the session is cancelled
  // instead, and the window closes once the engine has come back out.
  if (engine_ && (engine_->busy() || automatedRunning_)) {
    event->ignore();
    // Kept for closeIfAsked, which the methods that run the engine call after it has returned.
    closeWhenIdle_ = true;
    cancel();
    return;
  }
  if (manual_) manual_->close();
  if (printer_) printer_->finish();
  printer_.reset();
  // Changes made in the menus live only in options_ until this point, where they reach the
  // settings together with the window's size.
  shell::writeTerminalOptions(settings_, options_);
  saveSize();
  commTimer_.stop();
  event->accept();
  emit sessionEnded();
}

void TerminalWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The caption depends on whether the window is minimized, so it is worked out again at each
  // change of state.
  if (event->type() == QEvent::WindowStateChange) updateCaption();
}

bool TerminalWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == labels_.value("LabelCapture") && event->type() == QEvent::MouseButtonRelease) {
    toggleCapture();
    // The release counts as handled and does not go on to the label; other events take the normal
    // way.
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace zephyn::gui
