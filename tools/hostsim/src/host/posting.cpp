// posting.cpp: the line editor (/Exit, /Send, /Upload, /List), the ^C interrupt menu, Compose and Reply,
// and the post action prompt with its Post / Post UNF / Post PRI / Mail variants.
#include <algorithm>
#include <cstdlib>

#include "host/session.h"
#include "host/text.h"

namespace hostsim {

// Takes a message from its first typed line to a stored post or mail. compose fills a draft, edit
// collects the body and postAction keeps asking until the draft is posted, mailed or aborted. The
// mail area shares edit, interruptMenu and itemStored. Wherever ^C opens the interrupt menu, a
// true result means the message is dropped and the caller must return, while false means entry
// goes on.
bool Session::interruptMenu() {
  for (;;) {
    lines({"", " 1 CONTINUE entering", " 2 LIST the text so far", " 3 ABORT this message"});
    Input in = ask("Enter choice !");
    std::string a = trim(in.text);
    // A second ^C or a blank answer counts as CONTINUE, so a message is dropped only by an
    // explicit 3 that is then confirmed.
    if (in.interrupted || a.empty() || a == "1") return false;
    if (a == "3") {
      if (askYes("Abort this message (Y or N)? ")) {
        line("Message aborted.");
        // Commands typed ahead may have been meant for the message just dropped, so they go with
        // it.
        stacked_.clear();
        return true;
      }
      return false;
    }
    if (a != "2") return false;
  }
}

// Appends to text in place, so entering again with CONTINUE adds below the lines already there.
// receipt is written only by /Send; otherwise the caller's value stands.
Session::EditEnd Session::edit(std::vector<std::string>& text, bool& receipt, bool mail) {
  if (mail && options_.dialect("odd-mail-editor") && !oddEditorShown_) {
    // This greeting appears once per session; later mail edits take one of the other two.
    oddEditorShown_ = true;
    line("Type your letter; a line with /EX ends it");
  } else if (options_.dialect("ex-editor")) {
    line("Enter /EX to exit EDIT");
  } else {
    line(mail ? "Enter your message; /Send to send it.  (/Exit When Done)" : "Enter your message.  (/Exit When Done)");
  }
  for (;;) {
    Input in = readInput();
    if (in.interrupted) {
      if (interruptMenu()) return EditEnd::Aborted;
      continue;
    }
    std::string t = in.text;
    // Commands are recognised in a trimmed upper-case copy, while the line itself is kept with its
    // blanks and case.
    std::string u = upperCase(trim(t));
    if (u.size() > 1 && u[0] == '/') {
      // The command word ends at the next slash or blank: "/SEND/RECEIPT" gives "SEND".
      std::string cmd = u.substr(1, u.find_first_of("/ ", 1) == std::string::npos ? std::string::npos : u.find_first_of("/ ", 1) - 1);
      if (abbreviates(cmd, "EXIT", 2) || cmd == "POST") return mail ? EditEnd::Send : EditEnd::Exit;
      if (abbreviates(cmd, "SEND", 2)) {
        // The search starts behind the command's first letter, so "/SEND/R" asks for a receipt and
        // "/SEND" does not.
        receipt = u.find("/R", 2) != std::string::npos;
        return mail ? EditEnd::Send : EditEnd::Exit;
      }
      if (abbreviates(cmd, "UPLOAD", 2)) {
        uploadIntoEditor(text);
        continue;
      }
      if (cmd == "L" || cmd == "T" || abbreviates(cmd, "LIST", 2) || abbreviates(cmd, "TYPE", 2)) {
        lines(text);
        continue;
      }
      if (abbreviates(cmd, "ABORT", 3)) {
        line("Message aborted.");
        return EditEnd::Aborted;
      }
      if (abbreviates(cmd, "HELP", 2)) {
        lines({"/Exit ends the text, /Send sends mail (/Send/Receipt with a receipt),",
               "/Upload takes the text from a file, /List shows it, /Abort drops it"});
        continue;
      }
    }
    // A slash word that matched no command is text, so a line such as "/usr/bin" is kept. Beyond
    // 20000 lines typed text is dropped, but reading goes on until a command ends the edit.
    if (text.size() < 20000) text.push_back(t);
  }
}

// The text changes only after a complete transfer; edit ignores the result and carries on in
// either case.
bool Session::uploadIntoEditor(std::vector<std::string>& text) {
  Input in = ask("File name on your COMPUTER: ");
  std::string name = trim(in.text);
  if (in.interrupted || name.empty()) {
    line("No file named.");
    return false;
  }
  std::string content;
  if (!receiveFile(name, false, content)) {
    line("Upload failed.");
    return false;
  }
  appendTextLines(content, text);
  line("[Done]");
  return true;
}

// Everything needed from replyTo is copied into the draft here; postAction only tests the pointer
// for null. A forum must be open, since postAction uses forum_ unchecked.
void Session::compose(const Message* replyTo) {
  Message draft;
  if (replyTo) {
    draft.parent = replyTo->number;
    draft.section = replyTo->section;
    draft.to = replyTo->from;
    draft.subject = replyTo->subject;
    line("Reply to #" + std::to_string(replyTo->number) + " from " + replyTo->from);
  }
  stacked_.clear();
  if (!replyTo && options_.dialect("to-subject-first")) {
    // This host asks for the addressee and the subject first; a blank addressee is everyone.
    Input to = ask("To: ");
    if (to.interrupted) return;
    draft.to = trim(to.text);
    Input subject = ask("Subject: ");
    if (subject.interrupted) return;
    draft.subject = trim(subject.text);
  }
  bool receipt = false;
  if (edit(draft.body, receipt, false) == EditEnd::Aborted) return;
  postAction(draft, replyTo);
}

namespace {

// Empty strings and section -1 mean "not given", which leaves the draft's own values in force.
struct PostCommand {
  bool post = false, mail = false, unformatted = false, privately = false;
  std::string to, subject;
  long section = -1;
};

// Splits a line such as "POST UNF TO:Net Desk SEC:3 SUB:Hello there" into unformatted, to "Net
// Desk", section 3 and subject "Hello there".
PostCommand parsePost(const std::string& command) {
  PostCommand p;
  auto w = words(command);
  if (w.empty()) return p;
  std::string verb = upperCase(w[0]);
  p.post = verb == "POST" || verb == "S" || verb == "STORE" || verb == "SU";
  p.mail = verb == "MAIL" || verb == "MA" || verb == "MU";
  p.unformatted = verb == "SU" || verb == "MU";
  size_t sub = findNoCase(command, "SUB:");
  // SUB: takes the rest of the line, so it must come last. Cutting it off first keeps a word like
  // "PRI" in the subject from setting a flag.
  std::string head = sub == std::string::npos ? command : command.substr(0, sub);
  if (sub != std::string::npos) p.subject = trim(command.substr(sub + 4));
  bool inTo = false;
  auto hw = words(head);
  for (size_t i = 1; i < hw.size(); ++i) {
    std::string u = upperCase(hw[i]);
    if (u == "UNF") p.unformatted = true;
    else if (u == "PRI") p.privately = true;
    else if (u.rfind("SEC:", 0) == 0) p.section = std::atol(u.c_str() + 4);
    else if (u.rfind("TO:", 0) == 0) {
      p.to = hw[i].substr(3);
      inTo = true;
      continue;
    } else if (inTo) {
      // A recipient may have several words, so plain words are added until a keyword ends the
      // name.
      p.to += " " + hw[i];
      continue;
    }
    inTo = false;
  }
  p.to = trim(p.to);
  return p;
}

}  // namespace

// The counter lives in Service and runs across calls. Testing for equality makes the fault strike
// once: with a setting of 2 the second item drops the line and the third does not.
void Session::itemStored() {
  ++service_.itemsStored;
  if (options_.dropAfterConfirm > 0 && service_.itemsStored == options_.dropAfterConfirm) call_.dropCarrier();
}

void Session::postAction(Message draft, const Message* replyTo) {
  for (;;) {
    Input in = ask("Post action !");
    if (in.interrupted) {
      if (interruptMenu()) return;
      continue;
    }
    std::string command = trim(in.text);
    std::string verb = upperCase(command.substr(0, command.find(' ')));
    if (verb == "A" || abbreviates(verb, "ABORT", 2)) {
      line("Message aborted.");
      return;
    }
    if (verb == "C" || abbreviates(verb, "CONTINUE", 3)) {
      bool receipt = false;
      // The body is passed in again, so new lines follow the old ones; the receipt answer has no
      // use for a forum message.
      if (edit(draft.body, receipt, false) == EditEnd::Aborted) return;
      continue;
    }
    if (verb == "L" || abbreviates(verb, "LIST", 2)) {
      lines(draft.body);
      continue;
    }
    PostCommand p = parsePost(command);
    if (!p.post && !p.mail) {
      line("Enter POST, MAIL, CONTINUE, LIST or ABORT");
      continue;
    }
    if (p.privately && !forum_->privateAllowed) {
      line("Private messages are not allowed in this forum.");
      continue;
    }
    // A fresh copy for each try, so options from a refused command do not stick: after a rejected
    // "POST SEC:99", a plain "POST" uses the draft's section again.
    Message m = draft;
    if (!p.to.empty()) m.to = p.to;
    if (!p.subject.empty()) m.subject = p.subject;
    if (p.section >= 0) m.section = static_cast<int>(p.section);
    // A post without an addressee goes to "All", but mail must name someone.
    if (m.to.empty()) m.to = p.mail ? "" : "All";
    if (p.mail && m.to.empty()) {
      line("A recipient (To:) is needed to mail the message.");
      continue;
    }
    if (m.subject.empty()) {
      Input s = ask("Subject: ");
      if (s.interrupted) continue;
      m.subject = trim(s.text);
    }
    // Replies keep their parent's section and mail is not filed in the forum, so only new posts
    // are checked.
    if (!replyTo && !p.mail && !forum_->sections.count(m.section)) {
      line("Invalid section number " + std::to_string(m.section) + ".");
      continue;
    }
    std::tm now = localNow();
    m.date = dayMonthYear(now);
    m.time = clockTime(now);
    m.from = service_.userName() + " " + service_.userId();
    std::string option = std::string(p.mail ? "MAIL" : "POST") + (p.privately ? " PRI" : "") + (p.unformatted ? " UNF" : "");
    // One above the last message in the list: 1200 gives 1201, and an empty forum starts at 1.
    uint32_t number = forum_->messages.empty() ? 1 : forum_->messages.back().number + 1;
    if (p.mail) {
      // Static, so the count goes on across calls within one run of the program; the first mail
      // gets 900001.
      static uint32_t mailNumber = 900000;
      number = ++mailNumber;
      service_.recorder.record("mail.txt",
                               {{"Via", "forum " + forum_->name}, {"To", m.to}, {"Subject", m.subject},
                                {"From", m.from}, {"Number", std::to_string(number)}, {"Options", option}},
                               m.body);
      itemStored();
      line("Message #" + std::to_string(number) + " Posted (mailed to " + m.to + ").");
      call_.note("host: mailed from the forum to " + m.to);
      return;
    }
    m.number = number;
    m.privateMessage = p.privately;
    // The caller's own post counts as read, which keeps it out of a WAITING read.
    m.read = true;
    forum_->messages.push_back(m);
    service_.recorder.record("posts.txt",
                             {{"Forum", forum_->name}, {"Number", std::to_string(number)},
                              {"Section", std::to_string(m.section)}, {"Parent", std::to_string(m.parent)},
                              {"To", m.to}, {"Subject", m.subject}, {"From", m.from}, {"Options", option}},
                             m.body);
    itemStored();
    line("Message #" + std::to_string(number) + " Posted.");
    call_.note("host: posted #" + std::to_string(number) + " in " + forum_->name);
    return;
  }
}

}  // namespace hostsim
