// session.h: one call's conversation with the simulated host: the logon, then the command levels
// (top, forum, messages, library, announcements, mail) with their prompts, until OFF.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "call.h"
#include "host/service.h"

namespace hostsim {

class Session {
 public:
  Session(Service& service, Call& call) : service_(service), call_(call), options_(service.options) {}
  // Runs the call to its end; always leaves by CallEnded.
  [[noreturn]] void run();

  // Output and input, public for the pieces of the host in other files.
  void out(const std::string& text) { call_.write(text); }
  void line(const std::string& text = "") { call_.write(text + "\r\n"); }
  void lines(const std::vector<std::string>& text);   // paged when paging is on
  struct Input {
    std::string text;
    bool interrupted = false;   // the program sent ETX (^C)
  };
  Input readInput(bool echo = true);
  Input ask(const std::string& prompt, bool echo = true);   // a question; typed-ahead commands do not answer it
  bool askYes(const std::string& prompt);

 private:
  enum class Area { Top, Forum, Messages, Library, Announcements, AnnouncementText, Mail };

  // Logon and the command loop (session.cpp).
  void logon();
  void banner();
  std::string prompt() const;
  std::string nextCommand();
  void execute(const std::string& command);
  bool common(const std::string& verb, const std::string& rest);
  void unrecognized(const std::string& word);
  [[noreturn]] void goSilent();
  [[noreturn]] void logoff();
  void setOption(const std::string& rest);
  void help();

  // Forums (forum.cpp).
  void go(const std::string& word);
  void goTop();
  void enterForum(Forum& forum);
  void leaveForum();
  void join();
  void forumCommand(const std::string& verb, const std::string& rest, const std::string& command);
  void options();
  void announcements(const std::string& verb);
  void showAnnouncement(size_t index);
  void showMenu(const std::string& name, const std::vector<std::string>& page);

  // Reading and scanning (reading.cpp).
  void read(const std::string& verb, const std::string& rest);
  void setHigh(const std::string& rest);
  bool readAction(bool& nonstop);
  void markRead(const Message& m);
  std::vector<std::string> messageBlock(const Message& m) const;
  int replyCount(const Message& m) const;
  uint32_t threadRoot(const Message& m) const;
  const Message* findMessage(uint32_t number) const;

  // Composing and posting (posting.cpp).
  enum class EditEnd { Exit, Send, Aborted };
  EditEnd edit(std::vector<std::string>& text, bool& receipt, bool mail);
  bool interruptMenu();
  void compose(const Message* replyTo);
  void postAction(Message draft, const Message* replyTo);
  // A post or mail has been stored: --drop-after-confirm strikes here, before the host's answer.
  void itemStored();
  bool uploadIntoEditor(std::vector<std::string>& text);

  // Libraries (library.cpp).
  void goLibrary(const std::string& rest);
  void libraryCommand(const std::string& verb, const std::string& rest, const std::string& command);
  void catalog(const std::string& verb, const std::string& rest);
  void download(const std::string& command);
  void upload(const std::string& command);

  // Mail (mail.cpp).
  void enterMail();
  void mailCommand(const std::string& verb, const std::string& rest, const std::string& command);
  void readMail(const std::string& rest);
  void composeMail(std::vector<std::string> text, const std::string& file, const std::string& content);
  void mailUpload(const std::string& command);
  void sendDialog(const std::vector<std::string>& text, bool receipt, const std::string& fileName,
                  const std::string& content);

  // B Plus (transfer glue in library.cpp).
  bool sendFile(const std::string& name, bool binary, const std::string& content, const std::string& date);
  bool receiveFile(const std::string& name, bool binary, std::string& content);

  Service& service_;
  Call& call_;
  const Options& options_;
  Area area_ = Area::Top;
  Forum* forum_ = nullptr;
  int library_ = 0;
  size_t announcement_ = 0;
  bool showPrompt_ = false;
  bool mailCommandMode_ = false;
  bool mailNameGiven_ = false;
  bool oddEditorShown_ = false;
  int pageLines_ = 0;
  long commands_ = 0;
  uint32_t seenHigh_ = 0;
  std::deque<std::string> stacked_;
};

// Parses the operands that follow a verb with "/" options ("Upload/Type:Binary/Proto:QB C:\F.BIN",
// "DOW NAME.ZIP[70000,1]/PROTO:QB"): the option words, and the remaining name.
struct Operands {
  std::string name;
  std::string owner;
  std::vector<std::string> options;   // upper case, without the "/": "PROTO:QB", "TYPE:BINARY", "RECEIPT"
  bool has(const std::string& prefix) const;
  std::string value(const std::string& prefix) const;
};
Operands parseOperands(const std::string& verbAndRest);

}  // namespace hostsim
