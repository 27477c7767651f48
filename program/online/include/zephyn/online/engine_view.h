// engine_view.h: how the engine speaks to the person: the terminal window's labels, status line, screen,
// transfer panel and message boxes (EngineView), and its questions and file choices (EngineQuestions, asked
// through the one Prompter every core uses).
#pragma once

#include "zephyn/prompt/prompter.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace zephyn::online {

// The status labels of the terminal window, as their texts.
struct StatusLabels {
  std::string script;    // "Script: ..." or "Script: [None]"
  std::string port;      // "COM2: 2400,8N1"
  std::string capture;   // "Capture: NAME.EXT" or "Capture: [Off]"
  std::string printer;   // "Printer Echo: [ON]" / "[Off]"
  std::string phone;     // "Phone# 555-0100" or "Phone# [None]"
  std::string userId;    // name, blank, user ID; "UserId: [None]"
  std::string time;      // "mm/dd/yy hh:mm - hh:mm:ss"
};

struct TransferView {
  std::string title;          // direction word, ": ", file name
  std::string state;          // the transfer's state text
  int percent = 0;
  uint64_t bytes = 0, fileSize = 0;
  int errors = 0;
  long elapsedSeconds = 0, remainingSeconds = 0;
  int efficiency = 0;
  int priority = 0;
  std::array<std::string, 8> fields;   // the panel's BStatus texts, in its order
  std::string caption;                  // the minimized window's caption: title, percentage, "% Complete"
};

enum class WindowState { Normal, Minimized, Maximized };

// Everything the terminal window shows about the engine, read at once (SessionEngine::snapshot()) and
// sent whole with each change (EngineView::snapshotChanged). Texts are already masked.
struct EngineSnapshot {
  std::string stateWord;          // LabelUName: "INITIALIZE", "DIALING", "CONNECTED", ...
  std::string status;             // CommMsg: the last status text
  StatusLabels labels;
  bool portOpen = false;
  bool connected = false;
  std::time_t connectTime = 0;    // wall time of the connection; 0 before one
  bool capturing = false;
  std::string captureFile;        // native path of the capture file; "" when off
  bool printerEcho = false;
  bool transferShown = false;     // XferPanel visible: a transfer runs
  TransferView transfer;          // its last progress
  bool busy = false;              // the engine is inside a wait (see SessionEngine::busy())
  bool cancelRequested = false;
};

class EngineView {
 public:
  virtual ~EngineView() = default;
  virtual void stateWord(const std::string& word) {}          // LabelUName
  virtual void status(const std::string& text) {}             // CommMsg
  virtual void labels(const StatusLabels& labels) {}
  // The terminal screen changed rows firstRow..lastRow (0-based, inclusive), once per received piece.
  virtual void screenChanged(int firstRow, int lastRow) {}
  virtual void transferShown(bool visible) {}                 // XferPanel
  virtual void transferProgress(const TransferView& progress) {}
  // The engine's error report: a message box titled operation + " COMMUNICATIONS ERRORS". Every view says
  // what it does with one (the report is also in the activity log and the session's record).
  virtual void errorBox(const std::string& title, const std::string& message) = 0;
  virtual void windowState(WindowState state) {}
  virtual void sendKeys(const std::string& keys) {}
  virtual void printLines() {}                                 // the print queue has complete lines
  // Any field of the snapshot changed (state word, status, labels, connection, capture, printer echo,
  // transfer, busy); `now` is the whole state after the change.
  virtual void snapshotChanged(const EngineSnapshot& now) {}
  // The engine went into a wait (true) or came out of its outermost one (false). While busy, window
  // events run from inside the engine: a window must not close or start work on the line.
  virtual void busyChanged(bool busy) {}
};

// The engine's questions in its own terms, asked through the one Prompter.
class EngineQuestions {
 public:
  explicit EngineQuestions(prompt::Prompter& prompter) : prompter_(prompter) {}
  // A file dialog with a title, a label and a suggested name or pattern; nullopt (or "") when cancelled.
  // It goes as an Open request: the engine's names (a script, a file to send, a download) are taken as
  // given, and the terminal window's dialog takes new names as well as existing ones.
  std::optional<std::string> chooseFile(const std::string& title, const std::string& label,
                                        const std::string& suggestion) {
    std::optional<prompt::FileAnswer> answer =
        prompter_.chooseFile(prompt::FileRequest{suggestion, "", title, label, prompt::FileMode::Open});
    if (!answer) return std::nullopt;
    return answer->path;
  }
  // The question box: the 1-based position of the chosen button of `buttons` ("&Yes;&No"), 0 for none.
  int ask(const std::string& title, const std::string& text, const std::string& buttons) {
    return prompter_.ask(title, text, buttons, prompt::PromptIcon::Question);
  }

 private:
  prompt::Prompter& prompter_;
};

}  // namespace zephyn::online
