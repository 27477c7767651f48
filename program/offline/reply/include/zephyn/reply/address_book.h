// address_book.h: the address book ADDRESS.CFG: user ids (an Internet address held as ">INTERNET:...") to names
// and notes, its list lines, and the name and id normalisation every reply header runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace zephyn::reply {

struct AddressEntry {
  std::string userId;  // the key, compared without regard to case
  std::string name;
  std::string notes;   // several lines, CR LF between them
};

// An Internet address typed into the name field ends up as the user id with ">" in front:
// ">INTERNET..." in the name swaps name and id; "INTERNET:..." in the name becomes ">" + it as the
// id, the old id the name. Both are trimmed of leading blanks first.
void normalizeNameAndId(std::string& name, std::string& userId);

// The stored value of an entry: name "@%@" notes, each CR written as "^M" and each LF as "^J".
std::string storedValue(const AddressEntry& entry);
AddressEntry entryFromStored(std::string userId, std::string_view value);

// The address book mode's list line: name, TAB, user id, TAB, notes (a "^M" shown as a blank, "^J"
// dropped), TAB.
std::string listLine(const AddressEntry& entry);

class AddressBook {
 public:
  static constexpr std::string_view kSection = "Address Book";
  static constexpr std::string_view kFileName = "ADDRESS.CFG";

  explicit AddressBook(std::string path);
  static AddressBook inProgramDirectory(const std::string& programDirectory);

  const std::string& path() const { return path_; }
  // Every entry in file order (empty keys and values skipped); a missing file is an empty book.
  std::vector<AddressEntry> entries() const;
  // By user id when one is given, else the first entry whose name matches without regard to case;
  // both normalised first.
  std::optional<AddressEntry> lookup(std::string userId, std::string name) const;
  std::error_code write(const AddressEntry& entry) const;
  std::error_code remove(std::string_view userId) const;

 private:
  std::string path_;
};

}  // namespace zephyn::reply
