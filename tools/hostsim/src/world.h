// world.h: what the simulated service serves: the account, forums with sections, messages, libraries and
// announcements, the user's mail and the menu pages, loaded from a directory of plain files.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace hostsim {

struct Message {
  uint32_t number = 0;
  int section = 0;
  std::string date;      // dd-Mon-yy
  std::string time;      // hh:mm:ss
  std::string from;      // name and user ID
  std::string to;
  std::string subject;
  uint32_t parent = 0;   // the message this one answers; 0 for a thread's first message
  bool toUser = false;   // addressed to the caller: "waiting" until read
  bool read = false;
  bool marked = false;
  bool privateMessage = false;
  std::vector<std::string> body;
};

struct LibraryFile {
  std::string name;      // upper case, 8.3
  int library = 0;
  std::string owner;     // uploader's user ID
  std::string type;      // "Bin" or "Asc"
  std::string date;      // dd-Mon-yy of the upload
  std::string changed;   // dd-Mon-yy of the last change (the catalog shows it in parentheses)
  int count = 0;         // downloads so far
  std::string title;
  std::string keywords;
  std::vector<std::string> description;
  std::string content;   // the file's bytes
};

struct Announcement {
  std::string title;
  std::vector<std::string> text;
};

struct Forum {
  std::string name;      // the GO word, upper case
  std::string title;     // "Writers' Workshop Forum"
  std::string version = "V. 4C(232)";
  std::map<int, std::string> sections;
  std::map<int, std::string> libraries;
  bool joined = true;
  bool privateAllowed = true;
  std::string lastVisitDate;   // dd-Mon-yy, empty on a first visit
  std::string lastVisitTime;
  uint32_t lastRead = 0;
  int members = 0;             // in conference
  std::string flash;           // a news flash shown on entry, or empty
  std::vector<std::string> bulletin;   // shown on entry, then "Press <CR> !"
  std::vector<Message> messages;
  std::vector<LibraryFile> files;
  std::vector<Announcement> announcements;
};

struct Mail {
  std::string date;      // "18-Apr-95 22:19"
  std::string from;
  std::string subject;
  std::vector<std::string> body;
  bool binary = false;
  std::string fileName;  // a binary message's file name
  std::string content;   // a binary message's bytes
  bool deleted = false;
};

struct Account {
  std::string userId;
  std::string name;
  std::string passwordDigest;   // SHA-256 of the password, lower-case hex
};

struct World {
  Account account;
  std::map<std::string, Forum> forums;            // by GO word
  std::map<std::string, std::vector<std::string>> menus;   // GO words that name a page of forums
  std::vector<std::string> top;                   // the TOP page
  std::vector<Mail> mail;
};

// A record file: records of "Key: value" lines, an empty line, body lines, and a line "." alone.
// A body line that begins with "." carries one more "." in front. Lines starting "#" between records are comments.
struct Record {
  std::map<std::string, std::string> fields;   // keys in lower case
  std::vector<std::string> body;
  std::string get(const std::string& key, const std::string& fallback = "") const;
};
std::vector<Record> readRecords(const std::string& path, std::string& error);

// Loads the world; false with a message naming the file when something is malformed.
bool loadWorld(const std::string& dir, World& world, std::string& error);

// Deterministic bytes for "Content: random SIZE SEED" (every byte value, DLE/ETX/ENQ runs included).
std::string generatedBytes(size_t size, uint32_t seed);

}  // namespace hostsim
