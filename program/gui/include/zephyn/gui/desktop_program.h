// desktop_program.h: the desktop program: start-up in its order, the main window, the run loop and exit.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zephyn::shell {
class ConfigurationCommands;
}

namespace zephyn::gui {

class ConfigurationWindows;
class DesktopContext;
class KeySender;
class SessionRunner;
class W11Form;
class WindowPrompter;

// Everything between the lock and the event loop, in start-up order; tests drive it as it is.
class DesktopProgram {
 public:
  DesktopProgram(const std::string& programDirectory, const std::vector<std::string>& arguments);
  ~DesktopProgram();
  // Command line, first-run customization, the main window loaded and shown, the command line's
  // keys queued for when the window is idle. False: the customization was cancelled (the end).
  bool start();
  // The save on exit: window size and options, unsaved configuration changes, help.
  void finish();

  DesktopContext& context() { return *context_; }
  W11Form& window() { return *window_; }
  SessionRunner& sessions() { return *sessions_; }
  KeySender& keys() { return *keys_; }

 private:
  std::unique_ptr<DesktopContext> context_;
  std::unique_ptr<W11Form> window_;
  std::unique_ptr<WindowPrompter> prompter_;
  std::unique_ptr<ConfigurationWindows> dialogs_;
  std::unique_ptr<shell::ConfigurationCommands> commands_;
  std::unique_ptr<SessionRunner> sessions_;
  std::unique_ptr<KeySender> keys_;
};

// Runs the program with its windows; returns the process's exit status. `arguments` is the
// command line (CONFIG=, SCRIPT=, VIEW=, SCOPE=, SENDKEYS=) without the program directory.
int runDesktopProgram(int argc, char** argv, const std::string& programDirectory,
                      const std::vector<std::string>& arguments);

}  // namespace zephyn::gui
