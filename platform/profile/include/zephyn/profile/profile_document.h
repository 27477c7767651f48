// profile_document.h: one private-profile file held as its lines, read and edited with the Windows rules.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zephyn::profile {

// The rules, as the Windows private-profile functions have them:
// - a section starts at a line "[name]" (blanks around the line and the name are ignored; the
//   name runs to the line's last "]", so it may hold brackets itself);
// - section names and keys are compared without regard to ASCII case;
// - the first matching section, and the first matching key in it, win;
// - lines whose first non-blank character is ";" are comments: never keys, always kept;
// - a key line is "key=value", split at the first "="; key and value are trimmed on reading;
// - lines before the first section belong to no section.
// Editing keeps every other line, its order and its comments, and the file's own line ends.
//
// Sections and keys are found through an index (upper-cased names to the first match), built on the
// first lookup and dropped by an edit that moves lines, so a lookup costs the same in a file of ten
// thousand keys as in one of ten. Copies share their lines until one of them is edited.
class ProfileDocument {
 public:
  ProfileDocument() = default;
  static ProfileDocument parse(std::string_view content);
  std::string serialize() const;

  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  // Key names of the first matching section in file order, each once (first spelling).
  std::vector<std::string> keys(std::string_view section) const;
  // Every key=value line of the first matching section in file order, duplicates included.
  std::vector<std::pair<std::string, std::string>> entries(std::string_view section) const;
  // Section names in file order, each once (first spelling).
  std::vector<std::string> sections() const;
  bool hasSection(std::string_view section) const;
  // The name as the first matching section spells it; nothing when there is none.
  std::optional<std::string> sectionSpelling(std::string_view section) const;

  // Each returns whether the document changed.
  bool set(std::string_view section, std::string_view key, std::string_view value);
  bool removeKey(std::string_view section, std::string_view key);
  bool removeSection(std::string_view section);  // every section of that name

  bool empty() const;

  // Builds the whole index now (every section's keys too), so that later lookups change nothing:
  // a document shared between readers is indexed once, before it is shared.
  void index() const;

 private:
  struct Data;
  struct Section;
  struct Index;
  const Data& data() const;
  Data& edited();  // this copy's own lines, the index dropped
  const Index& sectionIndex() const;
  const Section* findSection(std::string_view section) const;
  std::optional<size_t> findKey(const Section& section, std::string_view key) const;

  std::shared_ptr<Data> data_;
};

// The lines of a text without their line ends, for every reader of settings and capture lists:
// LF or CR LF ends a line; in a text that holds no LF at all, a lone CR does (files from systems
// that end lines so). Text after the last line end is a line when it is not empty.
std::vector<std::string_view> splitLines(std::string_view content);

// The parts of one line, for readers that walk a file line by line.
std::optional<std::string> sectionNameOf(std::string_view line);  // "[name]" lines only
bool isCommentLine(std::string_view line);
// A key line split at its first "=", both parts trimmed; nothing for comments and lines without "=".
std::optional<std::pair<std::string, std::string>> keyLineOf(std::string_view line);

}  // namespace zephyn::profile
