// address_book.cpp: ADDRESS.CFG read and written through the profile files, its stored form and list lines.
#include "zephyn/reply/address_book.h"

#include "zephyn/profile/profile.h"
#include "zephyn/text/ascii.h"

namespace zephyn::reply {

namespace {

// Converts address entries to single profile values and back, and finds them in the book by user
// id or name. An AddressBook holds just its path, so entries() and lookup() read the file anew and
// see what write() and remove() changed before. Lookups normalise their own copies of the id and
// name first, so an Internet address typed as a name is still matched as an id.
constexpr std::string_view kNotesMark = "@%@";

std::string withoutLeadingBlanks(std::string_view s) {
  size_t i = s.find_first_not_of(" \t");
  return i == std::string_view::npos ? std::string() : std::string(s.substr(i));
}

std::string replaced(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  // Replacement text is not scanned again. `from` must not be empty, or the position would never
  // advance.
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, from.size(), from) == 0) {
      out += to;
      i += from.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace

void normalizeNameAndId(std::string& name, std::string& userId) {
  name = withoutLeadingBlanks(name);
  userId = withoutLeadingBlanks(userId);
  // Both prefixes are nine characters long, so one upper-cased cut serves both tests. Name
  // "internet:a" with id "Ann" becomes name "Ann" and id ">internet:a".
  std::string head = text::upperCase(name.substr(0, 9));
  if (head == ">INTERNET") {
    std::swap(name, userId);
  } else if (head == "INTERNET:") {
    std::string id = ">" + name;
    name = userId;
    userId = id;
  }
}

std::string storedValue(const AddressEntry& entry) {
  // Name "Ann" with notes "a", CR LF, "b" is stored as "Ann@%@a^M^Jb", which keeps the value on
  // one line.
  std::string notes = replaced(replaced(entry.notes, "\r", "^M"), "\n", "^J");
  return entry.name + std::string(kNotesMark) + notes;
}

AddressEntry entryFromStored(std::string userId, std::string_view value) {
  AddressEntry e;
  e.userId = std::move(userId);
  size_t mark = value.find(kNotesMark);
  // A value without the mark is taken whole as the name, and the notes stay empty.
  if (mark == std::string_view::npos) {
    e.name = withoutLeadingBlanks(value);
    return e;
  }
  e.name = std::string(value.substr(0, mark));
  e.notes = replaced(replaced(value.substr(mark + kNotesMark.size()), "^M", "\r"), "^J", "\n");
  return e;
}

std::string listLine(const AddressEntry& entry) {
  std::string notes = replaced(replaced(entry.notes, "\r", " "), "\n", "");
  return entry.name + "\t" + entry.userId + "\t" + notes + "\t";
}

AddressBook::AddressBook(std::string path) : path_(std::move(path)) {}

AddressBook AddressBook::inProgramDirectory(const std::string& programDirectory) {
  return AddressBook(programDirectory + "/" + std::string(kFileName));
}

std::vector<AddressEntry> AddressBook::entries() const {
  std::vector<AddressEntry> out;
  for (auto& [key, value] : profile::ProfileFile(path_).entries(kSection))
    if (!key.empty() && !value.empty()) out.push_back(entryFromStored(key, value));
  return out;
}

std::optional<AddressEntry> AddressBook::lookup(std::string userId, std::string name) const {
  normalizeNameAndId(name, userId);
  for (AddressEntry& e : entries()) {
    // A given id decides alone: the name is not tried when no id matches. With both empty nothing
    // matches.
    bool match = !userId.empty() ? text::equalsNoCase(e.userId, userId)
                                 : !name.empty() && text::equalsNoCase(e.name, name);
    if (match) return e;
  }
  return std::nullopt;
}

std::error_code AddressBook::write(const AddressEntry& entry) const {
  return profile::ProfileFile(path_).write(kSection, entry.userId, storedValue(entry));
}

std::error_code AddressBook::remove(std::string_view userId) const { return profile::ProfileFile(path_).removeKey(kSection, userId); }

}  // namespace zephyn::reply
