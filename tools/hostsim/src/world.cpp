// world.cpp: reads the world directory: account.ini, top.txt, menus/, mail.txt and forums/<NAME>/.
#include "world.h"

#include "zephyn/files/read_file.h"
#include "zephyn/text/ascii.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace hostsim {

namespace fs = std::filesystem;

// Builds the simulated service's data from plain text files. readRecords() parses lists of
// header-and-body records and readIni() parses settings; loadForum() and loadWorld() turn their
// fields into typed objects, with defaults for what is absent. Failure travels as a false result
// plus a message in error, which has to be empty on entry because it is also tested after each
// record file.
std::string Record::get(const std::string& key, const std::string& fallback) const {
  auto it = fields.find(key);
  return it == fields.end() ? fallback : it->second;
}

// An empty result can mean a missing file, a file without records or a malformed one; only error
// tells the last apart. One bad record discards the whole list, so callers test error after their
// loop, which then ran zero times.
std::vector<Record> readRecords(const std::string& path, std::string& error) {
  std::vector<Record> records;
  std::vector<std::string> lines;
  if (!zephyn::files::readLines(path, lines)) return records;   // a missing file is an empty one
  enum { Between, Header, Body } state = Between;
  Record current;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (state == Between) {
      if (zephyn::text::trim(line).empty() || line[0] == '#') continue;
      // There is no continue here: the line that ends the gap is itself the first header line and
      // is handled just below.
      state = Header;
      current = Record{};
    }
    if (state == Header) {
      if (zephyn::text::trim(line).empty()) {
        state = Body;
        continue;
      }
      if (line == ".") {
        records.push_back(current);
        state = Between;
        continue;
      }
      auto colon = line.find(':');
      if (colon == std::string::npos) {
        error = path + ":" + std::to_string(i + 1) + ": expected \"Key: value\"";
        return {};
      }
      // Keys are stored in lower case, so get() must be asked in lower case. The split is at the
      // first colon, which leaves a time such as "12:30" whole in the value, and a repeated key
      // keeps its last value.
      current.fields[zephyn::text::lowerCase(zephyn::text::trim(line.substr(0, colon)))] = zephyn::text::trim(line.substr(colon + 1));
      continue;
    }
    if (line == ".") {
      records.push_back(current);
      state = Between;
    } else {
      // A lone "." ends the record, so a body line that starts with two dots loses one: ".." is
      // read as ".".
      current.body.push_back(line.rfind("..", 0) == 0 ? line.substr(1) : line);
    }
  }
  if (state != Between) {
    error = path + ": the last record has no closing \".\" line";
    return {};
  }
  return records;
}

// Private-profile style: [section] and key=value lines, ";" comments.
using Ini = std::map<std::string, std::map<std::string, std::string>>;

static bool readIni(const std::string& path, Ini& ini) {
  std::vector<std::string> lines;
  if (!zephyn::files::readLines(path, lines)) return false;
  std::string section;
  for (auto& raw : lines) {
    std::string line = zephyn::text::trim(raw);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = zephyn::text::lowerCase(line.substr(1, line.size() - 2));
      continue;
    }
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    // Keys and section names are lowered, so lookups must use lower case. Only the first "="
    // splits the line.
    ini[section][zephyn::text::lowerCase(zephyn::text::trim(line.substr(0, eq)))] = zephyn::text::trim(line.substr(eq + 1));
  }
  return true;
}

// The fallback is for a missing key only: "title=" yields an empty title, not the default.
static std::string iniGet(const Ini& ini, const std::string& section, const std::string& key, const std::string& fallback = "") {
  auto s = ini.find(section);
  if (s == ini.end()) return fallback;
  auto k = s->second.find(key);
  return k == s->second.end() ? fallback : k->second;
}

static bool yes(const std::string& v) {
  std::string l = zephyn::text::lowerCase(v);
  return l == "yes" || l == "true" || l == "1" || l == "on";
}

// The same size and seed give the same bytes on each run and platform, since the standard fixes
// the sequence of mt19937.
std::string generatedBytes(size_t size, uint32_t seed) {
  std::string out(size, '\0');
  std::mt19937 rng(seed);
  for (size_t i = 0; i < size; ++i) out[i] = static_cast<char>(rng() & 0xFF);
  // Runs of the framing bytes, so a transfer must quote them back to back.
  const char runs[] = {0x10, 0x10, 0x03, 0x03, 0x05, 0x10, 0x03, 0x15, 0x11, 0x13};
  // A run goes in only where it fits whole: 5000 bytes get one at 100 and one at 4199, while fewer
  // than 110 bytes get none.
  for (size_t at = 100; at + sizeof runs <= size; at += 4099)
    std::copy(runs, runs + sizeof runs, out.begin() + static_cast<long>(at));
  return out;
}

// "Content: random SIZE SEED", "Content: file NAME" (beside the record file, under files/), "Content: text".
static bool loadContent(const Record& r, const fs::path& dir, const std::vector<std::string>& text, std::string& content,
                        std::string& error) {
  std::istringstream spec(r.get("content", "text"));
  std::string kind;
  spec >> kind;
  kind = zephyn::text::lowerCase(kind);
  if (kind == "random") {
    size_t size = 0;
    uint32_t seed = 1;
    // Missing numbers keep the values set above, so "random 5000" uses seed 1.
    spec >> size >> seed;
    content = generatedBytes(size, seed);
    return true;
  }
  if (kind == "file") {
    std::string name;
    spec >> name;
    // A true result is the failure here, the reverse of readLines().
    if (zephyn::files::readWholeFile((dir / "files" / name).string(), content)) {
      error = (dir / "files" / name).string() + ": cannot read";
      return false;
    }
    return true;
  }
  // Reached for "text" and for a kind not matched above. Each line ends in CR LF, the last one
  // too.
  content.clear();
  for (auto& line : text) content += line + "\r\n";
  return true;
}

static void splitDateTime(const std::string& both, std::string& date, std::string& time) {
  std::istringstream in(both);
  in >> date >> time;
}

static bool loadForum(const fs::path& dir, Forum& forum, std::string& error) {
  Ini ini;
  if (!readIni((dir / "forum.ini").string(), ini)) {
    error = (dir / "forum.ini").string() + ": cannot read";
    return false;
  }
  forum.name = zephyn::text::upperCase(dir.filename().string());
  forum.title = iniGet(ini, "forum", "title", forum.name + " Forum");
  forum.version = iniGet(ini, "forum", "version", forum.version);
  forum.joined = yes(iniGet(ini, "forum", "joined", "yes"));
  forum.privateAllowed = yes(iniGet(ini, "forum", "private", "yes"));
  splitDateTime(iniGet(ini, "forum", "lastvisit"), forum.lastVisitDate, forum.lastVisitTime);
  forum.lastRead = static_cast<uint32_t>(std::strtoul(iniGet(ini, "forum", "lastread", "0").c_str(), nullptr, 10));
  forum.members = std::atoi(iniGet(ini, "forum", "members", "0").c_str());
  forum.flash = iniGet(ini, "forum", "flash");
  // Indexing creates an empty section when the file has none, so the loop simply does nothing.
  for (auto& [k, v] : ini["sections"]) forum.sections[std::atoi(k.c_str())] = v;
  for (auto& [k, v] : ini["libraries"]) forum.libraries[std::atoi(k.c_str())] = v;
  for (int i = 1; i <= 20; ++i) {
    // The control character marks a missing key, so an empty value still counts as a blank
    // bulletin line. Reading stops at the first gap: keys 1, 2 and 4 give two lines.
    std::string line = iniGet(ini, "bulletin", std::to_string(i), "\x01");
    if (line == "\x01") break;
    forum.bulletin.push_back(line);
  }

  for (auto& r : readRecords((dir / "messages.txt").string(), error)) {
    Message m;
    m.number = static_cast<uint32_t>(std::strtoul(r.get("number").c_str(), nullptr, 10));
    m.section = std::atoi(r.get("section").c_str());
    splitDateTime(r.get("date"), m.date, m.time);
    m.from = r.get("from");
    m.to = r.get("to", "All");
    m.subject = r.get("subject");
    m.parent = static_cast<uint32_t>(std::strtoul(r.get("parent", "0").c_str(), nullptr, 10));
    m.toUser = yes(r.get("waiting"));
    m.marked = yes(r.get("marked"));
    m.privateMessage = yes(r.get("private"));
    m.body = r.body;
    forum.messages.push_back(m);
  }
  if (!error.empty()) return false;
  // Puts messages in number order, so the order of records in the file does not matter.
  std::sort(forum.messages.begin(), forum.messages.end(),
            [](const Message& a, const Message& b) { return a.number < b.number; });

  for (auto& r : readRecords((dir / "library.txt").string(), error)) {
    LibraryFile f;
    f.name = zephyn::text::upperCase(r.get("name"));
    f.library = std::atoi(r.get("library").c_str());
    f.owner = r.get("owner");
    f.type = r.get("type", "Bin");
    f.date = r.get("date");
    f.changed = r.get("changed", f.date);
    f.count = std::atoi(r.get("count", "0").c_str());
    f.title = r.get("title");
    f.keywords = r.get("keywords");
    f.description = r.body;
    // Without a Content field the record's body serves twice, as the description and as the file's
    // contents.
    if (!loadContent(r, dir, r.body, f.content, error)) return false;
    forum.files.push_back(f);
  }
  if (!error.empty()) return false;

  for (auto& r : readRecords((dir / "announcements.txt").string(), error))
    forum.announcements.push_back(Announcement{r.get("title"), r.body});
  return error.empty();
}

bool loadWorld(const std::string& dirName, World& world, std::string& error) {
  fs::path dir(dirName);
  if (!fs::is_directory(dir)) {
    error = dirName + ": not a directory";
    return false;
  }
  Ini account;
  if (!readIni((dir / "account.ini").string(), account)) {
    error = (dir / "account.ini").string() + ": cannot read";
    return false;
  }
  world.account.userId = iniGet(account, "account", "userid");
  world.account.name = iniGet(account, "account", "name");
  // sha256Hex() produces lower-case digits, so the stored digest is brought to the same case.
  world.account.passwordDigest = zephyn::text::lowerCase(iniGet(account, "account", "passwordsha256"));

  zephyn::files::readLines((dir / "top.txt").string(), world.top);
  // Iterating over a missing directory would throw, so the menus are optional only because of this
  // test.
  if (fs::is_directory(dir / "menus"))
    for (auto& entry : fs::directory_iterator(dir / "menus")) {
      std::vector<std::string> lines;
      zephyn::files::readLines(entry.path().string(), lines);
      // "games.txt" is stored as "GAMES"; files whose names differ only in case or extension
      // replace one another.
      world.menus[zephyn::text::upperCase(entry.path().stem().string())] = lines;
    }

  for (auto& r : readRecords((dir / "mail.txt").string(), error)) {
    Mail m;
    m.date = r.get("date");
    m.from = r.get("from");
    m.subject = r.get("subject");
    m.body = r.body;
    // The presence of the field makes the mail binary, even with "Content: text". The body is then
    // cleared, since its text has gone into the content where it was needed.
    if (r.fields.count("content")) {
      m.binary = true;
      m.fileName = r.get("file", "MAIL.BIN");
      if (!loadContent(r, dir, r.body, m.content, error)) return false;
      m.body.clear();
    }
    world.mail.push_back(m);
  }
  if (!error.empty()) return false;

  if (fs::is_directory(dir / "forums")) {
    std::vector<fs::path> forums;
    for (auto& entry : fs::directory_iterator(dir / "forums"))
      if (entry.is_directory()) forums.push_back(entry.path());
    for (auto& path : forums) {
      Forum forum;
      if (!loadForum(path, forum, error)) return false;
      // The name is read as the key before the assignment moves the forum's contents away.
      world.forums[forum.name] = std::move(forum);
    }
  }
  return true;
}

}  // namespace hostsim
