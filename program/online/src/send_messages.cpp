// send_messages.cpp: sending the items of an outgoing file: replies and new forum messages, mail, file
// uploads; body wrapping and splitting into continued parts, recipient normalisation, post fall-backs.
//
// Each item that has been posted is marked sent in the outgoing file at once (its "~X" tag becomes the
// deletion tag "~D", one byte changed in place), so that a session that breaks off later never sends it again.
// An item whose final confirmation went out without an answer is marked in doubt ("~x") instead, and a long
// item sent in parts leaves in the file, after each part, only what is still to send.
#include "zephyn/online/host_operations.h"

#include "send_text.h"
#include "path_util.h"
#include "text_util.h"
#include "zephyn/online/prompt_kinds.h"
#include "zephyn/store/outbox.h"


namespace zephyn::online {

namespace {

struct Item {
  OutgoingFields fields;
  int code = 0;            // 1 text item, -1 file item, 0 an incomplete item line
  store::OutboxItem stored;
};

// The items of the outgoing file that wait to be sent, each with the analysis of its item line.
std::vector<Item> waitingItems(const std::string& path, const OutgoingAnalyzer& analyze) {
  std::vector<Item> items;
  for (store::OutboxItem& stored : store::readOutbox(path)) {
    if (!stored.waiting()) continue;
    Item item;
    item.code = analyze(stored.line, item.fields);
    item.stored = std::move(stored);
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace

// One run of SENDMSGS or SENDMAIL over an outgoing file.
class HostOperations::SendSession {
 public:
  SendSession(HostOperations& h, const std::string& path) : h_(h), path_(path) {}

  bool run(const OutgoingAnalyzer& analyze) {
    bool all = true;
    for (Item& item : waitingItems(path_, analyze)) {
      if (h_.cancelled() || h_.errorReported() || !h_.portOpen()) return false;
      if (item.code == 0) continue;   // an incomplete item line: nothing to send
      confirmed_ = false;
      bool sent = mailArea() ? sendMail(item) : sendForum(item);
      if (sent) {
        // Marked at once: a session that breaks off later must not send it again.
        if (!store::markOutboxItem(path_, item.stored, store::OutboxMark::Sent))
          h_.commandFailed("ERROR: " + path_ + " could not be marked sent: " + item.fields.subject);
        ++h_.services_.record().itemsSent;
        h_.services_.record().sent.push_back(h_.navigation().forum + ": " + item.fields.subject);
        h_.writeLog("SENT: " + h_.navigation().forum + " " + item.fields.kind + " " + item.fields.subject);
      } else if (confirmed_) {
        all = false;
        markInDoubt(item);
      } else {
        all = false;
        if (!h_.errorReported() && !h_.cancelled()) {
          ++h_.services_.record().itemsAbandoned;
          h_.commandFailed("ERROR: " + h_.navigation().forum + " item not sent: " + item.fields.subject);
        }
      }
    }
    return all && !h_.errorReported() && !h_.cancelled();
  }

 private:
  // The item's final confirmation went out and the host's answer never came (the line went, the host fell
  // silent, the user cancelled): it may be on the host. Sending it again could post it twice, so it waits
  // in doubt until the user queues it again.
  void markInDoubt(const Item& item) {
    std::string what = h_.navigation().forum + ": " + item.fields.subject;
    h_.services_.record().inDoubt.push_back(what);
    h_.writeLog("IN DOUBT (confirmed, no answer; not sent again until queued again): " + what);
    if (!store::markOutboxItem(path_, item.stored, store::OutboxMark::InDoubt))
      h_.services_.record().errors.push_back("SendMessages: " + path_ + " could not be marked in doubt: " + item.fields.subject);
  }

  // Sends the command that makes the host take the item (or part); from here until the host answers, the
  // item is in doubt.
  bool sendConfirmation(const std::string& command) {
    confirmed_ = !h_.cancelled() && h_.portOpen();
    return h_.cisSendCommand(command);
  }

  // Part `item` went and `rest` is still to send: the outgoing file keeps only the rest, as an item of its
  // own that continues the part just posted, so that a session that breaks off from here sends just the
  // rest next time. False (an error reported) when the file cannot be rewritten: the item stops here
  // rather than risk sending its first part twice.
  bool keepOnlyTheRest(Item& item, const std::vector<store::ItemFieldChange>& changes,
                       const std::vector<std::string>& rest) {
    std::optional<store::OutboxItem> next = store::continueOutboxItem(path_, item.stored, changes, rest);
    if (!next) {
      h_.commandFailed("ERROR: " + path_ + " could not record the parts sent of: " + item.fields.subject);
      return false;
    }
    h_.writeLog("SENT PART: " + h_.navigation().forum + " " + item.fields.subject);
    item.stored = std::move(*next);
    return true;
  }

  bool mailArea() const { return h_.navigation().gateway == "CIS:" && h_.navigation().forum == "MAIL"; }
  const MessageLimits& limits() const {
    return mailArea() ? h_.config_.options.mailLimits : h_.config_.options.forumLimits;
  }

  // Reads the host's lines until one contains `wanted` (true) or a prompt comes first (false, `prompt` set).
  bool readUntilLine(const std::string& wanted, int& prompt, std::string& text) {
    for (;;) {
      prompt = h_.cisGetToken(text);
      if (prompt != kNoPrompt) return false;
      if (h_.cancelled() || h_.errorReported() || !h_.portOpen()) return false;
      if (containsNoCase(text, wanted)) return true;
    }
  }

  // ETX, "3", and "Y" when asked: the host's interrupt menu drops the message being written.
  bool abandon() {
    if (h_.services_.putString(std::string(1, kEtx)) != 0) return false;
    std::string text;
    int kind = h_.getToken(text);
    if (kind == kNoPrompt) return false;
    if (!h_.cisSendCommand("3")) return false;
    kind = h_.getToken(text);
    if (kind == kYesNoPrompt) {
      h_.cisSendCommand("Y");
      h_.getToken(text);
    }
    return false;
  }

  // Sends body lines from `next` on until the part is full; returns the position after the last line sent.
  // A part always takes at least one body line, so every part makes progress.
  size_t sendBody(const std::vector<std::string>& lines, size_t next, bool unformatted, const std::string& first) {
    const MessageLimits& l = limits();
    long bodyLines = 0, lineCount = 0, chars = 0;
    if (!first.empty()) {
      if (!h_.cisSendCommand(first)) return lines.size();
      lineCount = 1;
      chars = static_cast<long>(first.size());
    }
    while (next < lines.size()) {
      std::vector<std::string> pieces =
          unformatted ? std::vector<std::string>{trimRight(lines[next])} : wrapLine(lines[next], l.maxLine, l.splitChars);
      long add = 0;
      for (auto& p : pieces) add += static_cast<long>(p.size());
      long count = static_cast<long>(pieces.size());
      if (bodyLines > 0 && (lineCount + count > l.splitAtLine || chars + add > l.splitAtChar)) break;
      for (auto& p : pieces)
        if (!h_.cisSendCommand(p)) return lines.size();
      bodyLines += count;
      lineCount += count;
      chars += add;
      ++next;
    }
    return next;
  }

  // The editor's opening line, after Compose, Reply or an upload: "(/Exit When Done)", or "Enter /EX to exit
  // EDIT" on other hosts. A host that asks "To:" and "Subject:" first is answered from the item. A
  // dialogue that goes otherwise (a question the engine cannot answer, a banner it does not know and a
  // host that waits for text) gives the item up and leaves the editor the way the service allows; the
  // session goes on with the next item.
  bool editorOpened(int& prompt, const OutgoingFields* f = nullptr, const std::string& subject = "") {
    std::string text;
    for (;;) {
      bool quiet = false;
      prompt = h_.cisGetToken(text, &quiet);
      if (h_.cancelled() || h_.errorReported() || !h_.portOpen()) return false;
      if (quiet) {
        h_.writeLog("ERROR: the host's editor did not open as expected");
        return abandon();
      }
      if (prompt == kNoPrompt) {
        if (containsNoCase(text, "(/Exit When Done)") || containsNoCase(text, "Enter /EX to exit EDIT")) return true;
        continue;
      }
      if (f && prompt == kColonPrompt && startsWithNoCase(trim(text), "To:")) {
        if (!h_.cisSendCommand(normalizeRecipient(f->recipient))) return false;
        continue;
      }
      if (f && prompt == kColonPrompt && startsWithNoCase(trim(text), "Subject:")) {
        if (!h_.cisSendCommand(postSubject(subject, limits().maxTitle))) return false;
        continue;
      }
      return false;   // a prompt of the level: the command was not taken (a reply to a message that is gone)
    }
  }

  bool startForumPart(bool& reply, long number, std::string& subject, const OutgoingFields& f) {
    int prompt = kNoPrompt;
    if (reply) {
      if (!h_.cisSendCommand("Reply" + std::to_string(number))) return false;
      if (editorOpened(prompt)) return true;
      if (h_.errorReported() || h_.cancelled()) return false;
      // Not accepted (the message is gone): a new message that names it in its subject.
      reply = false;
      subject = "#" + std::to_string(number) + "-" + subject;
    }
    if (!h_.cisSendCommand("Compose")) return false;
    return editorOpened(prompt, &f, subject);
  }

  std::string postCommand(SendType type, bool reply, const OutgoingFields& f, const std::string& subject) {
    std::string head;
    switch (type) {
      case SendType::Unformatted: head = "Post UNF"; break;
      case SendType::Private: head = "Post PRI"; break;
      case SendType::PrivateUnformatted: head = "Post PRI UNF"; break;
      case SendType::Mail: head = "Mail"; break;
      default: head = "Post"; break;
    }
    if (reply) return head;
    std::string c = head + " To:" + normalizeRecipient(f.recipient);
    if (type != SendType::Mail) c += " Sec:" + std::to_string(f.section);
    return c + " Sub:" + postSubject(subject, limits().maxTitle);
  }

  // "/Exit", then the post command with its fall-backs; true once the host said "Posted", with the number
  // it gave the message (0 when it named none).
  bool postForumPart(SendType type, bool reply, const OutgoingFields& f, const std::string& subject, long& number) {
    std::string text;
    if (!h_.cisSendCommand("/Exit")) return false;
    if (h_.getToken(text) != kPostActionPrompt) return false;
    for (;;) {
      if (!sendConfirmation(postCommand(type, reply, f, subject))) return false;
      for (;;) {
        int kind = h_.cisGetToken(text);
        if (kind == kNoPrompt) {
          if (h_.cancelled() || h_.errorReported() || !h_.portOpen()) return false;
          if (containsNoCase(text, "Posted")) {
            confirmed_ = false;
            number = postedNumber(text);
            return true;
          }
          continue;
        }
        if (kind == kColonPrompt && containsNoCase(text, "Subject:")) {
          if (!h_.cisSendCommand(postSubject(subject, limits().maxTitle))) return false;
          continue;
        }
        confirmed_ = false;   // the host answered with a prompt: it did not take the post
        if (kind != kPostActionPrompt) return false;
        break;
      }
      // Back at "Post action !" without "Posted": a weaker option, or the item is given up.
      if (type == SendType::Private || type == SendType::Mail) {
        type = SendType::Standard;
      } else if (type == SendType::PrivateUnformatted) {
        type = SendType::Unformatted;
      } else {
        abandon();
        return false;
      }
    }
  }

  bool uploadIntoForumEditor(const std::string& local) {
    std::string text;
    if (!h_.cisSendCommand("/Upload")) return false;
    int kind = h_.getToken(text);
    if (kind != kComputerFilePrompt) return abandon();
    h_.services_.expectTransfer(TransferRequest{"", "", "", baseName(local), local, ""});
    bool ok = h_.cisSendCommand(baseName(local));
    int prompt = kNoPrompt;
    ok = ok && readUntilLine("[Done]", prompt, text);
    h_.services_.expectTransfer(TransferRequest{});
    if (!ok) return h_.errorReported() || h_.cancelled() ? false : abandon();
    return true;
  }

  bool sendForum(Item& item) {
    const OutgoingFields& f = item.fields;
    SendType type = sendTypeOf(f.sendOption);
    bool unformatted = type == SendType::Unformatted || type == SendType::PrivateUnformatted;
    bool reply = equalsNoCase(f.kind, "Reply") && f.messageNumber > 0;
    long number = f.messageNumber;
    std::string subject = f.subject;
    std::vector<std::string> body = item.stored.body;
    std::string local;
    if (item.code < 0) {
      local = h_.nativePath(f.fileName);
      if (!equalsNoCase(f.kind, "ASCII") || !regularFileExists(local)) return false;
      body.clear();
    }
    size_t next = 0;
    std::string first;
    do {
      if (!startForumPart(reply, number, subject, f)) return false;
      if (item.code < 0) {
        if (!uploadIntoForumEditor(local)) return false;
      } else {
        next = sendBody(body, next, unformatted, first);
      }
      long posted = 0;
      if (!postForumPart(type, reply, f, subject, posted)) return false;
      // Continuation parts answer the part before them; when the host named no number they follow as new
      // messages of the same subject.
      number = posted;
      reply = posted > 0;
      first = posted > 0 ? "[<<< Message:" + std::to_string(posted) + "  Continued >>>]" : "[<<< Continued >>>]";
      if (next < body.size() &&
          !keepOnlyTheRest(item, {{1, reply ? "Reply" : "Compose"}, {3, std::to_string(posted)}, {8, subject}},
                           restOf(body, next, first)))
        return false;
    } while (next < body.size() && !h_.cancelled() && !h_.errorReported());
    return !h_.errorReported();
  }

  // What a continued item holds: the line that opens the next part, then the body lines not yet sent.
  static std::vector<std::string> restOf(const std::vector<std::string>& body, size_t next, const std::string& first) {
    std::vector<std::string> rest{first};
    rest.insert(rest.end(), body.begin() + static_cast<std::ptrdiff_t>(next), body.end());
    return rest;
  }

  bool mailQuestions(const OutgoingFields& f, const std::string& subject) {
    const UserInformation& user = h_.config_.user;
    std::string text;
    bool askedId = false, askedSubject = false;
    for (;;) {
      int kind = h_.getToken(text);
      if (kind == kNoPrompt) return false;
      if (containsNoCase(text, "ID):")) {
        askedId = true;
        if (!h_.cisSendCommand(normalizeRecipient(f.recipient))) return false;
      } else if (containsNoCase(text, "Subject:")) {
        askedSubject = true;
        if (!h_.cisSendCommand(postSubject(subject, limits().maxTitle, false))) return false;
      } else if (containsNoCase(text, "Your Name:")) {
        if (!h_.cisSendCommand(user.name + " [" + user.userId + "]")) return false;
      } else if (containsNoCase(text, "(Y or N)")) {
        if (!askedId || !askedSubject) return abandon();
        if (!sendConfirmation("Y")) return false;
        for (;;) {
          kind = h_.cisGetToken(text);
          if (kind != kNoPrompt) {
            confirmed_ = false;   // a prompt without "sent": the host did not take it
            return false;
          }
          if (h_.cancelled() || h_.errorReported() || !h_.portOpen()) return false;
          if (containsNoCase(text, "sent")) {
            confirmed_ = false;
            return !containsNoCase(text, "not sent");
          }
        }
      } else {
        // The question the engine waits for did not come.
        if (!askedId || !askedSubject) return abandon();
        return false;
      }
    }
  }

  bool sendMail(Item& item) {
    const OutgoingFields& f = item.fields;
    SendType type = sendTypeOf(f.sendOption);
    std::string receipt = type == SendType::MailReceipt ? "/Receipt" : "";
    std::string text;
    int prompt = kNoPrompt;
    if (item.code < 0) {
      std::string local = h_.nativePath(f.fileName);
      bool ascii = equalsNoCase(f.kind, "ASCII");
      if (!regularFileExists(local)) return false;
      h_.services_.expectTransfer(TransferRequest{"", "", "", baseName(local), local, ""});
      bool ok = h_.cisSendCommand(std::string(ascii ? "Upload/Type:Ascii/Proto:QB " : "Upload/Type:Binary/Proto:QB ") +
                                  baseName(local));
      ok = ok && editorOpened(prompt);
      h_.services_.expectTransfer(TransferRequest{});
      if (!ok) return false;
      if (!h_.cisSendCommand("/Send" + receipt)) return false;
      return mailQuestions(f, f.subject);
    }
    const std::vector<std::string> body = item.stored.body;
    size_t next = 0;
    std::string first;
    do {
      if (!h_.cisSendCommand("Compose") || !editorOpened(prompt)) return false;
      next = sendBody(body, next, false, first);
      if (!h_.cisSendCommand("/Send" + receipt)) return false;
      if (!mailQuestions(f, f.subject)) return false;
      first = "[<<< Continued >>>]";
      if (next < body.size() && !keepOnlyTheRest(item, {}, restOf(body, next, first))) return false;
    } while (next < body.size() && !h_.cancelled() && !h_.errorReported());
    return !h_.errorReported();
  }

  HostOperations& h_;
  std::string path_;
  bool confirmed_ = false;   // the current item's (or part's) confirmation went out without an answer yet
};

bool HostOperations::sendMessages(const std::string& outgoingFile) {
  std::string path = outgoingFile;
  if (hasWildcard(path)) {
    auto chosen = services_.questions().chooseFile(nav_.forum + " Send Message File?", "Message Filename", path);
    if (!chosen || trim(*chosen).empty()) return false;
    path = nativePath(*chosen);
  }
  if (!regularFileExists(path)) {
    services_.commandFailed("ERROR: " + path + " " + nav_.forum + " Message File Not Found, Ignored!", false);
    delay(config_.timing.errorMessageDelayMs);
    return false;
  }
  SendSession session(*this, path);
  return session.run(setup_.analyzeOutgoing);
}

bool HostOperations::sendMail(const std::string& outgoingFile) {
  if (!regularFileExists(outgoingFile)) {
    services_.commandFailed("ERROR: " + outgoingFile + " MAIL Message File Not Found, Ignored!", false);
    return false;
  }
  if (!enterMail()) return false;
  return sendMessages(outgoingFile);
}

}  // namespace zephyn::online
