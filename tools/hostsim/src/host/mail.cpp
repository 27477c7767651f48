// mail.cpp: the mail area: entry with its pending count, menu and command modes, READ with text and
// binary messages at the "Action!" prompt, Compose and Upload with the /Send questions.
#include <cstdlib>

#include "host/session.h"
#include "host/text.h"

namespace hostsim {

// Runs the mail area, from the entry menu to a message being read, written or stored. mailCommand
// picks the action from the verb. Reading walks a list of chosen messages with its own prompt,
// while composing and uploading both go through composeMail into sendDialog, which asks the
// questions and writes the record. Deleting only sets a flag on the stored message, so the pending
// count, the listing and the selection all skip flagged ones. Starting to read, compose or upload
// drops typed-ahead commands.
void Session::enterMail() {
  area_ = Area::Mail;
  mailCommandMode_ = false;
  int pending = 0;
  for (auto& m : service_.world.mail) pending += m.deleted ? 0 : 1;
  line("One moment please...");
  line("CompuServe Mail");
  // "Pending" only when there is mail: the program takes the word as mail waiting.
  if (pending > 0) line("Messages Pending: " + std::to_string(pending));
  else line("No mail is waiting.");
  line();
  lines({"CompuServe Mail  Main Menu", "",
         pending > 0 ? " 1 READ mail, " + std::to_string(pending) + " messages pending" : " 1 READ mail",
         " 2 COMPOSE a new message", " 3 UPLOAD a message", " 6 SET options"});
  call_.note("host: entered mail");
}

void Session::mailCommand(const std::string& verb, const std::string& rest, const std::string& command) {
  if (common(verb, rest)) return;
  // The menu digits count only while mailCommandMode_ is off; the words work in both modes.
  if (abbreviates(verb, "READ", 3) || (!mailCommandMode_ && verb == "1")) {
    readMail(verb == "1" ? "ALL" : rest);
  } else if (abbreviates(verb, "COMPOSE", 3) || (!mailCommandMode_ && verb == "2")) {
    // The editor reads the line directly and not from stacked_, so commands left in the queue
    // would run after the message was finished.
    stacked_.clear();
    composeMail({}, "", "");
  } else if (abbreviates(verb, "UPLOAD", 3)) {
    // The whole command goes along because parseOperands needs the verb with its glued options, as
    // in "UPL/TYPE:A NAME".
    mailUpload(command);
  } else if (abbreviates(verb, "SCAN", 3) || verb == "DIR") {
    std::vector<std::string> list;
    // Numbers only undeleted messages, as readMail does, so a number shown here picks the same
    // message there until one is deleted.
    int n = 0;
    for (auto& m : service_.world.mail)
      if (!m.deleted) list.push_back(" " + std::to_string(++n) + " " + m.from + "/" + m.subject + (m.binary ? "  * Binary *" : ""));
    if (list.empty()) list.push_back("No mail.");
    lines(list);
  } else if (verb == "EXIT" || verb == "EX" || verb == "M" || verb == "Q" || verb == "QUIT") {
    area_ = Area::Top;
  } else {
    unrecognized(verb);
  }
}

void Session::readMail(const std::string& rest) {
  stacked_.clear();
  // Pointers into the stored mail, so that a deletion marks the message itself and not a copy.
  std::vector<Mail*> chosen;
  std::string which = upperCase(trim(rest));
  int index = 0;
  for (auto& m : service_.world.mail) {
    if (m.deleted) continue;
    ++index;
    // A number is the position among undeleted messages, compared as text: with three messages and
    // the second deleted, "2" picks the third, and "02" picks none.
    if (which.empty() || which == "ALL" || abbreviates(which, "WAITING", 3) || which == "NEW" || which == std::to_string(index))
      chosen.push_back(&m);
  }
  if (chosen.empty()) {
    line("No mail to read.");
    return;
  }
  for (Mail* m : chosen) {
    // Built once per message so that REREAD can show the same block again.
    std::vector<std::string> block{"", "Date: " + m->date, "From: " + m->from, "Subj: " + m->subject, ""};
    block.insert(block.end(), m->body.begin(), m->body.end());
    if (m->binary)
      block.push_back("% Message is Binary (" + m->fileName + ", " + std::to_string(m->content.size()) +
                      " bytes); DOWNLOAD it to receive it.");
    lines(block);
    // Stays on one message until an answer moves on. A download or a reread leaves next false, so
    // the same message can still be deleted afterwards.
    for (bool next = false; !next;) {
      Input in = ask("Action!");
      if (in.interrupted) return;
      // The verb ends at the first blank or slash: "DOW/PROTO:B" gives "DOW".
      std::string verb = upperCase(trim(in.text).substr(0, trim(in.text).find_first_of(" /")));
      if (verb == "D" || abbreviates(verb, "DELETE", 3)) {
        m->deleted = true;
        service_.recorder.record("events.txt", {{"Event", "mail deleted"}, {"From", m->from}, {"Subject", m->subject}});
        line("Message deleted.");
        next = true;
      } else if (abbreviates(verb, "DOWNLOAD", 3)) {
        Input where = ask("File name on your COMPUTER: ");
        // ^C at the file name gives up the download only and returns to the "Action!" prompt for
        // this message.
        if (where.interrupted) continue;
        std::string local = trim(where.text).empty() ? m->fileName : trim(where.text);
        std::string content = m->content;
        // A text message is sent as its body lines, each closed by CR LF: "ab" and "c" add 7
        // bytes.
        if (!m->binary)
          for (auto& l : m->body) content += l + "\r\n";
        // Only a transfer that sendFile reports as successful is recorded.
        if (sendFile(local, m->binary, content, m->date.substr(0, 9)))
          service_.recorder.record("downloads.txt", {{"Mail", m->subject}, {"Name", m->fileName},
                                                     {"Bytes", std::to_string(content.size())}, {"As", local}});
        line();
      } else if (verb.empty() || verb == "N" || abbreviates(verb, "NEXT", 3) || abbreviates(verb, "SAVE", 3) ||
                 abbreviates(verb, "KEEP", 3)) {
        next = true;
      } else if (abbreviates(verb, "REREAD", 3)) {
        lines(block);
      } else if (verb == "M" || verb == "EXIT" || verb == "EX" || verb == "Q" || verb == "QUIT") {
        return;
      } else {
        line("Enter DELETE, DOWNLOAD, NEXT, REREAD or EXIT");
      }
    }
  }
  line("Last message read.");
}

// An aborted edit returns before anything is asked or stored. The file name and content pass
// through the editor untouched.
void Session::composeMail(std::vector<std::string> text, const std::string& file, const std::string& content) {
  bool receipt = false;
  if (edit(text, receipt, true) == EditEnd::Aborted) return;
  sendDialog(text, receipt, file, content);
}

void Session::mailUpload(const std::string& command) {
  Operands ops = parseOperands(command);
  stacked_.clear();
  if (ops.name.empty()) {
    line("Enter Upload and the file's name.");
    return;
  }
  // Binary is the default: only a type starting with "A" selects text. Option words are stored in
  // upper case, so "/Type:Ascii" matches too.
  bool binary = ops.value("TYP").rfind("A", 0) != 0;
  std::string content;
  if (!receiveFile(ops.name, binary, content)) {
    line();
    line("Upload failed.");
    return;
  }
  line();
  line("File received, " + std::to_string(content.size()) + " bytes.");
  // Keeps what follows the last separator: "C:\OUT\A.TXT" becomes "A.TXT".
  std::string base = ops.name.substr(ops.name.find_last_of("\\/:") == std::string::npos ? 0 : ops.name.find_last_of("\\/:") + 1);
  if (binary) {
    composeMail({}, base, content);
    return;
  }
  std::vector<std::string> text;
  // A text upload becomes the starting body in the editor and its content is passed on empty, so
  // sendDialog stores no separate file for it.
  appendTextLines(content, text);
  composeMail(text, base, "");
}

void Session::sendDialog(const std::vector<std::string>& text, bool receipt, const std::string& fileName,
                         const std::string& content) {
  std::string to, subject, from = service_.userName() + " [" + service_.userId() + "]";
  for (int tries = 0; to.empty(); ++tries) {
    // Three questions without an addressee end the dialog, and nothing is recorded.
    if (tries == 3) {
      line("Message not sent.");
      return;
    }
    Input in = ask("Send to (Name or User ID): ");
    if (in.interrupted && interruptMenu()) return;
    to = trim(in.text);
  }
  for (;;) {
    Input in = ask("Subject: ");
    if (in.interrupted) {
      if (interruptMenu()) return;
      continue;
    }
    subject = trim(in.text);
    break;
  }
  // Asked once per session; a blank answer keeps the default sender and still sets the flag.
  if (!mailNameGiven_) {
    Input in = ask("Your Name: ");
    if (in.interrupted && interruptMenu()) return;
    if (!trim(in.text).empty()) from = trim(in.text);
    mailNameGiven_ = true;
  }
  if (!askYes("Send message (Y or N)? ")) {
    line("Message not sent.");
    return;
  }
  // Stored before the record is written so that the record can name the file. The result is empty
  // without an output directory, and the Stored and Bytes fields are then left out.
  std::string stored = content.empty() ? "" : service_.recorder.storeUpload(fileName, content);
  std::map<std::string, std::string> fields{{"Via", "mail"}, {"To", to}, {"Subject", subject}, {"From", from},
                                            {"Receipt", receipt ? "yes" : "no"}};
  if (!fileName.empty()) fields["File"] = fileName;
  if (!stored.empty()) {
    fields["Stored"] = stored;
    fields["Bytes"] = std::to_string(content.size());
  }
  service_.recorder.record("mail.txt", fields, text);
  // Comes after the record, because it may drop the line and the item must be written by then.
  itemStored();
  call_.note("host: mail sent to " + to);
  line("Message sent to " + to + ".");
}

}  // namespace hostsim
