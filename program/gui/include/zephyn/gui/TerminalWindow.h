// TerminalWindow.h: the terminal window ("Zephyn Terminal"): the session's screen, status line and labels,
// transfer panel and menus, over the online engine.
#pragma once

#include "zephyn/events/event_pump.h"
#include "zephyn/online/engine_config.h"
#include "zephyn/online/engine_view.h"
#include "zephyn/shell/configuration_commands.h"
#include "zephyn/shell/program_settings.h"
#include "zephyn/shell/prompter.h"
#include "zephyn/shell/terminal_options.h"

#include <QHash>
#include <QMainWindow>
#include <QTimer>

#include <array>
#include <functional>
#include <optional>
#include <memory>
#include <string>

class QAction;
class QFrame;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollBar;
class QSocketNotifier;

namespace zephyn::online {
class ScriptInterpreter;
class SessionEngine;
}  // namespace zephyn::online
namespace zephyn::session {
struct LaunchRequest;
struct LaunchResult;
class TerminalSession;
}  // namespace zephyn::session

namespace zephyn::gui {

class CommText;
class FloodLabel;
class TerminalPrinter;

class TerminalWindow : public QMainWindow, public online::EngineView, public prompt::Prompter {
  Q_OBJECT
 public:
  explicit TerminalWindow(std::string programDirectory, QWidget* parent = nullptr);
  ~TerminalWindow() override;

  // A session button's automated session, run in this window (shown for it). Questions while the
  // script is built go to `prompter`.
  session::LaunchResult runAutomated(const session::LaunchRequest& request, shell::Prompter& prompter);
  // "&Interactive": opens the line, dials and logs on in manual mode, then leaves the terminal to the user.
  bool runInteractive();
  // Opens the line for the user without dialing (the terminal window opened by itself).
  bool openTerminal();
  // Closes the port and the window once no engine step runs (at once when none does).
  void closeWhenIdle();

  // The configuration dialogs of "&Phone#...", "&Communications..." and "&Modem Commands...": the engine's
  // values after the dialog was confirmed, nothing when it was cancelled; none: the items do nothing. The
  // engine takes the new values (the open line's with CommChangePort).
  std::function<std::optional<online::EngineConfig>(shell::ConfigurationRecord dialog)> configurationDialog;

  online::SessionEngine* engine() const { return engine_; }
  online::ScriptInterpreter* interpreter() const { return interpreter_; }
  session::TerminalSession* manualSession() const { return manual_.get(); }
  CommText* commText() const { return commText_; }
  QAction* menuAction(const QString& name) const { return actions_.value(name); }
  const shell::TerminalOptions& options() const { return options_; }
  // Where printer echo goes: a printer by name, or a PDF file (for a machine without one).
  void setPrinterOutput(const QString& printerName, const QString& pdfFile = {});

  // ---- EngineView ----
  void screenChanged(int firstRow, int lastRow) override;
  void snapshotChanged(const online::EngineSnapshot& now) override;
  void errorBox(const std::string& title, const std::string& message) override;
  void windowState(online::WindowState state) override;
  void printLines() override;
  void busyChanged(bool busy) override;
  // ---- Prompter: the engine's questions and file choices ----
  std::optional<prompt::FileAnswer> chooseFile(const prompt::FileRequest& request) override;
  int ask(std::string_view title, std::string_view text, std::string_view buttons, prompt::PromptIcon icon) override;

 signals:
  void sessionEnded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class WindowPump;
  void buildWindow();
  void buildStatusBox();
  void buildTransferPanel();
  void connectMenus();
  void showAbout();
  void closeIfAsked();
  void applyOptions();
  void restoreSize();
  void saveSize();
  void attach(online::SessionEngine& engine, online::ScriptInterpreter* interpreter);
  void detach();
  session::TerminalSession& manual();
  void watchLine();
  void tick();
  void readLine();
  void updateCaption();
  void updateMenus();
  void send(const QByteArray& bytes);
  void sendClipboard(bool withReturn);
  void runMenuLine(const std::string& line);
  void toggleCapture();
  void chooseAndRunScript();
  void setTerminalType(int type);
  void settingsDialog(shell::ConfigurationRecord dialog);
  void cancel();
  void printerFailed();

  std::string programDirectory_;
  shell::ProgramSettings settings_;
  shell::TerminalOptions options_;
  std::unique_ptr<WindowPump> pump_;
  std::unique_ptr<session::TerminalSession> manual_;
  online::SessionEngine* engine_ = nullptr;
  online::ScriptInterpreter* interpreter_ = nullptr;
  online::EngineSnapshot shown_;
  bool automatedRunning_ = false;
  bool closeWhenIdle_ = false;

  CommText* commText_ = nullptr;
  FloodLabel* commMsg_ = nullptr;
  QFrame* statusBox_ = nullptr;
  QHash<QString, QLabel*> labels_;
  QFrame* xferPanel_ = nullptr;
  std::array<QLabel*, 8> bStatus_{};
  QScrollBar* priorityBar_ = nullptr;
  QLabel* priorityLabel_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QHash<QString, QAction*> actions_;
  QTimer commTimer_;
  QSocketNotifier* notifier_ = nullptr;
  int watchedDescriptor_ = -1;
  int ticks_ = 0;
  std::unique_ptr<TerminalPrinter> printer_;
  QString printerName_, pdfFile_;
};

}  // namespace zephyn::gui
