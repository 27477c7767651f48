// library.cpp: the library level: LIB n with its "LIB n !" prompt, catalog listings in the long and the
// short form, DOW with the "COMPUTER:" question and a B Plus download, UPL with a B Plus upload, and the
// glue between the session and the B Plus host side.
#include <algorithm>
#include <cstdlib>

#include "bplus/host_transfer.h"
#include "host/session.h"
#include "host/text.h"

namespace hostsim {

namespace {

// Lists a forum's libraries and files and moves files to and from the user's program by B Plus.
// CallChannel lets the transfer code work through the Call, while offerFrom() and faultsFrom()
// turn the options into what HostTransfer takes. libraryCommand() hands out the work: catalog()
// filters forum_->files, and download() and upload() agree on a file name and run sendFile() or
// receiveFile(). They use library_, which goLibrary() sets. A carrier drop marks transferDropped
// in the service, and faultsFrom() reads it, so a later transfer runs without that fault.
class CallChannel : public bplus::Channel {
 public:
  CallChannel(Call& call, Service& service) : call_(call), service_(service) {}
  int readByte(int timeoutMs) override { return call_.readByte(timeoutMs); }
  void write(const std::string& bytes) override { call_.write(bytes); }
  bool chance(double rate) override { return call_.chance(rate); }
  void note(const std::string& text) override { call_.note(text); }
  void dropCarrier() override {
    service_.transferDropped = true;   // the fault strikes once: the retry may resume
    call_.dropCarrier();
  }

 private:
  Call& call_;
  Service& service_;
};

bplus::Offer offerFrom(const Options& o) {
  bplus::Offer offer;
  offer.sendWindow = static_cast<uint8_t>(o.bplusWindow);
  offer.receiveWindow = static_cast<uint8_t>(o.bplusWindow);
  // The offer counts blocks in units of 128 bytes: 1024 becomes 8.
  offer.blockUnits = static_cast<uint8_t>(o.bplusBlock / 128);
  offer.method = static_cast<uint8_t>(o.bplusCheck);
  uint8_t q[8];
  // bplusQuote must hold sixteen hex digits, two for each mask byte: "1400D40000000000" gives 14,
  // 00, D4 and five zeros, the same set as QuoteSet::standard().
  for (int i = 0; i < 8; ++i) q[i] = static_cast<uint8_t>(std::strtoul(o.bplusQuote.substr(2 * i, 2).c_str(), nullptr, 16));
  offer.quotes = bplus::QuoteSet::fromBytes(q);
  offer.downloadResume = static_cast<uint8_t>(o.bplusResume);
  offer.uploadResume = static_cast<uint8_t>(o.bplusUploadResume);
  offer.fileInfo = static_cast<uint8_t>(o.bplusFileInfo);
  return offer;
}

bplus::Faults faultsFrom(const Options& o, const Service& service) {
  bplus::Faults f;
  f.corruptRate = o.corruptRate;
  f.loseRate = o.loseRate;
  f.dropAt = service.transferDropped ? -1 : o.dropInTransfer;
  return f;
}

// "yyyymmdd 43200" (noon) from a "dd-Mon-yy" date, or nothing when it is no date.
std::string fileStamp(const std::string& date) {
  long day = dayNumber(date);
  if (day < 0) return "";
  // Back from days to a civil date.
  long z = day + 719468, era = (z >= 0 ? z : z - 146096) / 146097;
  // Works in eras of 400 years, or 146097 days, with years that begin on 1 March so that a leap
  // day comes last. Day 0 gives z = 719468, era 4, doe 135080 and yoe 369.
  long doe = z - era * 146097, yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long y = yoe + era * 400, doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
  // mp counts months with March as 0: doy 306 gives mp 10, which is January, and d = 1.
  long d = doy - (153 * mp + 2) / 5 + 1, m = mp < 10 ? mp + 3 : mp - 9;
  char buf[64];
  // January and February belong to the next calendar year, hence the added 1: day 0 ends as 1969 +
  // 1, month 1, day 1, written "19700101 43200".
  std::snprintf(buf, sizeof buf, "%04ld%02ld%02ld 43200", y + (m <= 2), m, d);
  return buf;
}

// " size 0 yyyymmdd seconds" for the TD packet.
std::string transferInfo(size_t size, const std::string& stamp) {
  return " " + std::to_string(size) + " 0" + (stamp.empty() ? "" : " " + stamp);
}

}  // namespace

bool Session::sendFile(const std::string& name, bool binary, const std::string& content, const std::string& date) {
  CallChannel channel(call_, service_);
  bplus::HostTransfer transfer(channel, offerFrom(options_), faultsFrom(options_, service_), options_.bplusTimeoutMs);
  bool plainName = name.find(' ') == std::string::npos;
  std::string stamp = fileStamp(date);
  // The info is a run of fields parted by blanks, so it is left out for a name that holds a blank
  // itself. The stamp still goes to download() as its own argument.
  std::string info = options_.bplusSizeInT && plainName ? transferInfo(content.size(), stamp) : "";
  call_.note("host: B Plus download of " + std::to_string(content.size()) + " bytes as " + name);
  bplus::Outcome outcome = transfer.download(name, binary, content, info, stamp);
  return outcome.completed;
}

bool Session::receiveFile(const std::string& name, bool binary, std::string& content) {
  CallChannel channel(call_, service_);
  bplus::HostTransfer transfer(channel, offerFrom(options_), faultsFrom(options_, service_), options_.bplusTimeoutMs);
  call_.note("host: B Plus upload of " + name);
  bplus::Outcome outcome = transfer.upload(name, binary);
  // content is filled even when the transfer did not complete, so the caller must test the result
  // before using it.
  content = outcome.data;
  return outcome.completed;
}

void Session::goLibrary(const std::string& rest) {
  std::string n = trim(rest);
  if (n.empty()) {
    std::vector<std::string> list;
    for (auto& [number, name] : forum_->libraries) list.push_back((number < 10 ? " " : "") + std::to_string(number) + " " + name);
    lines(list);
    return;
  }
  // atoi stops at the first character that is no digit, so "4 " followed by more words still opens
  // library 4. An unknown number leaves library_ and area_ as they were.
  int number = std::atoi(n.c_str());
  if (!forum_->libraries.count(number)) {
    line("Library " + n + " does not exist in this forum.");
    return;
  }
  library_ = number;
  area_ = Area::Library;
}

void Session::libraryCommand(const std::string& verb, const std::string& rest, const std::string& command) {
  if (common(verb, rest)) return;
  if (verb == "LIB" || verb == "DL" || (verb.rfind("LIB", 0) == 0 && verb.size() > 3)) {
    goLibrary(verb.size() > 3 ? verb.substr(3) + " " + rest : rest);
  } else if (verb == "M" || verb == "EX" || verb == "EXIT") {
    area_ = Area::Forum;
  } else if (verb == "DIR" || abbreviates(verb, "BROWSE", 3) || abbreviates(verb, "CATALOG", 3) ||
             abbreviates(verb, "SCAN", 3)) {
    // Passes on everything from the first blank or slash, so "DIR/DES" gives "/DES"; a verb
    // standing alone gives an empty string.
    catalog(verb, command.substr(std::min(command.size(), command.find_first_of(" /") == std::string::npos
                                                             ? command.size()
                                                             : command.find_first_of(" /"))));
  } else if (abbreviates(verb, "DOWNLOAD", 3)) {
    download(command);
  } else if (abbreviates(verb, "UPLOAD", 3)) {
    upload(command);
  } else if (abbreviates(verb, "MESSAGES", 3) || abbreviates(verb, "JOIN", 4) || abbreviates(verb, "ANNOUNCEMENTS", 3) ||
             verb == "A" || abbreviates(verb, "READ", 3) || abbreviates(verb, "COMPOSE", 3) || verb.rfind("REPLY", 0) == 0) {
    // These commands belong to the forum level: the user moves up first, then the forum handles
    // the same command, which may change area_ again.
    area_ = Area::Forum;
    forumCommand(verb, rest, command);
  } else {
    unrecognized(verb);
  }
}

void Session::catalog(const std::string& verb, const std::string& rest) {
  bool longForm = !(verb == "DIR" || abbreviates(verb, "SCAN", 3));
  std::string pattern = "*";
  std::vector<long> libs{library_};
  bool allLibs = false;
  long age = -1;
  std::vector<std::string> keys;
  std::string described;
  std::string spaced = rest;
  // Slashes and blanks part the options alike: "*.TXT/AGE:7" becomes "*.TXT" and "AGE:7".
  std::replace(spaced.begin(), spaced.end(), '/', ' ');
  for (auto& w : words(spaced)) {
    std::string u = upperCase(w);
    // "[None Specified]" and similar placeholders of an empty search field name nothing.
    if (w.find_first_of("[]") != std::string::npos) continue;
    // DES alone asks for the long form, while "DES:" with text, tested further down, searches
    // titles and keywords.
    if (u == "DES" || u == "LONG" || u == "FULL") longForm = true;
    else if (u == "SHORT" || u == "BRIEF") longForm = false;
    else if (u.rfind("LIB:", 0) == 0) {
      if (u == "LIB:ALL" || u == "LIB:") allLibs = true;
      else libs = numberList(u.substr(4));
    } else if (u.rfind("AGE:", 0) == 0) {
      if (u.size() > 4) age = std::atol(u.c_str() + 4);
    } else if (u.rfind("KEY:", 0) == 0) {
      std::string k = u.substr(4);
      std::replace(k.begin(), k.end(), ',', ' ');
      for (auto& one : words(k)) keys.push_back(one);
    } else if (u.rfind("DES:", 0) == 0) {
      described = w.substr(4);
    } else if (u != "PROTO:QB") {
      // A word that is no known option becomes the file pattern; the last one wins.
      pattern = w;
    }
  }
  long today = todayNumber();
  std::vector<std::string> out;
  for (auto& [number, libraryName] : forum_->libraries) {
    if (!allLibs && std::find(libs.begin(), libs.end(), number) == libs.end()) continue;
    for (auto& f : forum_->files) {
      if (f.library != number || !wildcardMatch(pattern, f.name)) continue;
      // With AGE:7 a file passes when its changed date lies no more than 7 days back; an age of -1
      // sets no limit.
      if (age >= 0 && dayNumber(f.changed) < today - age) continue;
      if (!described.empty() && findNoCase(f.title + " " + f.keywords, described) == std::string::npos) continue;
      // Without keys each file passes; with several, one match in keywords or title is enough.
      bool keyed = keys.empty();
      for (auto& k : keys) keyed = keyed || findNoCase(" " + f.keywords + " " + f.title + " ", k) != std::string::npos;
      if (!keyed) continue;
      // Whole kilobytes rounded down, but at least 1: 500 bytes show as 1K and 2600 as 2K.
      long kbytes = std::max<long>(1, static_cast<long>(f.content.size() / 1024));
      if (longForm) {
        out.push_back("[" + f.owner + "]   Lib: " + std::to_string(f.library));
        out.push_back(f.name + "/" + f.type + "  Bytes: " + std::to_string(f.content.size()) + ", Count: " +
                      std::to_string(f.count) + ", " + f.date + "(" + f.changed + ")");
        out.push_back("");
        out.push_back("   Title   : " + f.title);
        out.push_back("   Keywords: " + f.keywords);
        out.push_back("");
        for (auto& d : f.description) out.push_back("   " + d);
        out.push_back("");
      } else {
        char buf[96];
        // snprintf cuts what does not fit into buf; the title is added outside it and keeps its
        // full length.
        std::snprintf(buf, sizeof buf, "%-12s %2d %5ldK %s ", f.name.c_str(), f.library, kbytes, f.changed.c_str());
        out.push_back(buf + f.title);
      }
    }
  }
  if (out.empty()) out.push_back("No files found.");
  lines(out);
}

void Session::download(const std::string& command) {
  Operands ops = parseOperands(command);
  std::string name = upperCase(ops.name);
  std::string proto = ops.value("PRO");
  if (name.empty()) {
    line("Enter DOW and the file's name.");
    return;
  }
  if (!proto.empty() && proto != "QB" && proto != "B") {
    line("Protocol " + proto + " is not available; use PROTO:QB.");
    return;
  }
  // The search runs on after a match, so of several files that fit, the last in the list is sent.
  // file points into forum_->files, so nothing may be added to that vector until the download has
  // been recorded.
  LibraryFile* file = nullptr;
  for (auto& f : forum_->files)
    if (f.library == library_ && f.name == name && (ops.owner.empty() || f.owner == ops.owner)) file = &f;
  if (!file) {
    line("File " + name + " not found in library " + std::to_string(library_) + ".");
    return;
  }
  stacked_.clear();
  std::string local = file->name;
  // A blank answer, or the dialect that skips the question, keeps the library's own name.
  if (!options_.dialect("direct-download")) {
    Input where = ask("File name on your COMPUTER: ");
    if (where.interrupted) return;
    if (!trim(where.text).empty()) local = trim(where.text);
  }
  bool done = sendFile(local, file->type != "Asc", file->content, file->changed);
  if (done) {
    ++file->count;
    service_.recorder.record("downloads.txt", {{"Forum", forum_->name}, {"Library", std::to_string(library_)},
                                               {"Name", file->name}, {"Bytes", std::to_string(file->content.size())},
                                               {"As", local}});
  }
  line();
}

void Session::upload(const std::string& command) {
  Operands ops = parseOperands(command);
  std::string name = upperCase(ops.name);
  // Cuts off drive and folders: "C:\DOCS\A.TXT" becomes "A.TXT". With no separator the name stays
  // whole.
  name = name.substr(name.find_last_of("\\/:") == std::string::npos ? 0 : name.find_last_of("\\/:") + 1);
  if (name.empty()) {
    line("Enter UPL and the file's name.");
    return;
  }
  bool binary = !(ops.value("TYP").rfind("A", 0) == 0);
  stacked_.clear();
  Input where = ask("File name on your COMPUTER: ");
  if (where.interrupted) return;
  // A blank answer falls back to ops.name rather than the shortened upper-case name, since local
  // names the file on the user's side.
  std::string local = trim(where.text).empty() ? ops.name : trim(where.text);
  std::string content;
  if (!receiveFile(local, binary, content)) {
    line();
    line("Upload failed.");
    return;
  }
  line();
  LibraryFile f;
  f.name = name;
  f.library = library_;
  f.owner = service_.userId();
  f.type = binary ? "Bin" : "Asc";
  f.date = f.changed = dayMonthYear(localNow());
  f.content = content;
  Input title = ask("Title: ");
  Input keys = ask("Keywords: ");
  Input description = ask("Description: ");
  f.title = trim(title.text);
  f.keywords = upperCase(trim(keys.text));
  if (!trim(description.text).empty()) f.description.push_back(trim(description.text));
  // The data has already arrived, but nothing is stored, recorded or listed until this Yes; a No
  // throws it away.
  if (!askYes("Is this okay (Y or N)? ")) {
    line("Upload discarded.");
    return;
  }
  std::string stored = service_.recorder.storeUpload(name, content);
  service_.recorder.record("uploads.txt", {{"Forum", forum_->name}, {"Library", std::to_string(library_)},
                                           {"Name", name}, {"Bytes", std::to_string(content.size())},
                                           {"Stored", stored}, {"Title", f.title}, {"Keywords", f.keywords}});
  // From here on catalog() and download() find the new file in this forum.
  forum_->files.push_back(f);
  line("File " + name + " added to library " + std::to_string(library_) + ".");
}

}  // namespace hostsim
