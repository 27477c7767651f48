// profile_document.cpp: parsing, lookup and editing of a private-profile file's lines.
#include "zephyn/profile/profile_document.h"

#include "zephyn/text/ascii.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace zephyn::profile {

using namespace text;

namespace {

// A written key, value or section name must stay on its own line: line ends become blanks,
// so that a value taken from outside (a forum title from a capture) cannot add keys or sections.
std::string oneLine(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

// Names compared without regard to case, each kept once in its first spelling. A set, so that a
// file of many thousands of sections or keys is listed in one sweep.
class FirstSpellings {
 public:
  void add(const std::string& name) {
    if (seen_.insert(upperCase(name)).second) names_.push_back(name);
  }
  std::vector<std::string> take() { return std::move(names_); }

 private:
  std::unordered_set<std::string> seen_;
  std::vector<std::string> names_;
};

}  // namespace

std::vector<std::string_view> splitLines(std::string_view content) {
  const bool crOnly = content.find('\n') == std::string_view::npos;
  const char end = crOnly ? '\r' : '\n';
  std::vector<std::string_view> lines;
  size_t pos = 0;
  while (pos < content.size()) {
    size_t at = content.find(end, pos);
    std::string_view line = content.substr(pos, (at == std::string_view::npos ? content.size() : at) - pos);
    if (!crOnly && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    pos = at == std::string_view::npos ? content.size() : at + 1;
  }
  return lines;
}

std::optional<std::string> sectionNameOf(std::string_view line) {
  std::string_view t = trimView(line);
  if (t.size() < 2 || t.front() != '[') return std::nullopt;
  size_t close = t.rfind(']');  // names may hold brackets ("My [best] forums")
  if (close == std::string_view::npos) return std::nullopt;
  return trim(t.substr(1, close - 1));
}

bool isCommentLine(std::string_view line) {
  std::string_view t = trimView(line);
  return !t.empty() && t.front() == ';';
}

std::optional<std::pair<std::string, std::string>> keyLineOf(std::string_view line) {
  if (isCommentLine(line)) return std::nullopt;
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return std::make_pair(trim(line.substr(0, eq)), trim(line.substr(eq + 1)));
}

// ---- the document's lines and their index ----------------------------------------------------------

struct ProfileDocument::Section {
  std::string name;             // as the header spells it, trimmed
  size_t header, begin, end;    // header line, first body line, one past the last body line
  // Upper-cased key to the first line of that key, built when the section is first searched.
  mutable std::unique_ptr<std::unordered_map<std::string, size_t>> keys;
};

struct ProfileDocument::Index {
  std::vector<Section> sections;                    // in file order
  std::unordered_map<std::string, size_t> first;    // upper-cased name to the first section of that name
};

struct ProfileDocument::Data {
  std::vector<std::string> lines;  // without their line ends
  std::string eol = "\r\n";
  bool finalEol = true;
  mutable std::unique_ptr<Index> index;   // built on demand; dropped whenever lines move

  Data() = default;
  Data(const Data& other) : lines(other.lines), eol(other.eol), finalEol(other.finalEol) {}
};

namespace {

std::string keyOf(std::string_view name) { return upperCase(trimView(name)); }

// The key of a key line, upper-cased, or nothing for comments and lines without "=".
std::optional<std::string> upperKeyOf(std::string_view line) {
  if (isCommentLine(line)) return std::nullopt;
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return keyOf(line.substr(0, eq));
}

}  // namespace

const ProfileDocument::Data& ProfileDocument::data() const {
  static const Data kEmpty;
  return data_ ? *data_ : kEmpty;
}

ProfileDocument::Data& ProfileDocument::edited() {
  if (!data_) data_ = std::make_shared<Data>();
  else if (data_.use_count() > 1) data_ = std::make_shared<Data>(*data_);
  data_->index.reset();
  return *data_;
}

bool ProfileDocument::empty() const { return data().lines.empty(); }

const ProfileDocument::Index& ProfileDocument::sectionIndex() const {
  const Data& d = data();
  if (d.index) return *d.index;
  auto index = std::make_unique<Index>();
  for (size_t i = 0; i < d.lines.size(); ++i) {
    std::optional<std::string> name = sectionNameOf(d.lines[i]);
    if (!name) continue;
    if (!index->sections.empty()) index->sections.back().end = i;
    index->first.emplace(upperCase(*name), index->sections.size());
    index->sections.push_back(Section{std::move(*name), i, i + 1, d.lines.size(), nullptr});
  }
  d.index = std::move(index);
  return *d.index;
}

void ProfileDocument::index() const {
  for (const Section& s : sectionIndex().sections) findKey(s, "");
}

const ProfileDocument::Section* ProfileDocument::findSection(std::string_view section) const {
  const Index& index = sectionIndex();
  auto it = index.first.find(keyOf(section));
  return it == index.first.end() ? nullptr : &index.sections[it->second];
}

std::optional<size_t> ProfileDocument::findKey(const Section& section, std::string_view key) const {
  if (!section.keys) {
    auto keys = std::make_unique<std::unordered_map<std::string, size_t>>();
    const std::vector<std::string>& lines = data().lines;
    for (size_t i = section.begin; i < section.end; ++i)
      if (std::optional<std::string> k = upperKeyOf(lines[i])) keys->emplace(std::move(*k), i);
    section.keys = std::move(keys);
  }
  auto it = section.keys->find(keyOf(key));
  if (it == section.keys->end()) return std::nullopt;
  return it->second;
}

// ---- reading ---------------------------------------------------------------------------------------

ProfileDocument ProfileDocument::parse(std::string_view content) {
  ProfileDocument doc;
  Data& d = doc.edited();
  if (content.find("\r\n") != std::string_view::npos) d.eol = "\r\n";
  else if (content.find('\n') != std::string_view::npos) d.eol = "\n";
  else if (content.find('\r') != std::string_view::npos) d.eol = "\r";
  std::vector<std::string_view> lines = splitLines(content);
  d.lines.reserve(lines.size());
  for (std::string_view line : lines) d.lines.emplace_back(line);
  d.finalEol = content.empty() || content.back() == d.eol.back();
  return doc;
}

std::string ProfileDocument::serialize() const {
  const Data& d = data();
  size_t size = 0;
  for (const std::string& line : d.lines) size += line.size() + d.eol.size();
  std::string out;
  out.reserve(size);
  for (size_t i = 0; i < d.lines.size(); ++i) {
    out += d.lines[i];
    if (i + 1 < d.lines.size() || d.finalEol) out += d.eol;
  }
  return out;
}

std::optional<std::string> ProfileDocument::value(std::string_view section, std::string_view key) const {
  const Section* s = findSection(section);
  if (!s) return std::nullopt;
  std::optional<size_t> at = findKey(*s, key);
  if (!at) return std::nullopt;
  return keyLineOf(data().lines[*at])->second;
}

std::vector<std::pair<std::string, std::string>> ProfileDocument::entries(std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> out;
  const Section* s = findSection(section);
  if (!s) return out;
  const std::vector<std::string>& lines = data().lines;
  for (size_t i = s->begin; i < s->end; ++i)
    if (auto kv = keyLineOf(lines[i])) out.push_back(std::move(*kv));
  return out;
}

std::vector<std::string> ProfileDocument::keys(std::string_view section) const {
  FirstSpellings out;
  for (auto& [key, value] : entries(section)) out.add(key);
  return out.take();
}

std::vector<std::string> ProfileDocument::sections() const {
  const Index& index = sectionIndex();
  std::vector<std::string> out;
  for (size_t i = 0; i < index.sections.size(); ++i) {
    const Section& s = index.sections[i];
    if (index.first.at(upperCase(s.name)) == i) out.push_back(s.name);
  }
  return out;
}

bool ProfileDocument::hasSection(std::string_view section) const { return findSection(section) != nullptr; }

std::optional<std::string> ProfileDocument::sectionSpelling(std::string_view section) const {
  const Section* s = findSection(section);
  if (!s) return std::nullopt;
  return s->name;
}

// ---- editing ---------------------------------------------------------------------------------------

bool ProfileDocument::set(std::string_view section, std::string_view key, std::string_view value) {
  std::string line = oneLine(trimView(key)) + "=" + oneLine(value);
  const Section* s = findSection(section);
  if (!s) {
    Data& d = edited();
    if (!d.lines.empty() && !trimView(d.lines.back()).empty()) d.lines.emplace_back();
    d.lines.push_back("[" + oneLine(trimView(section)) + "]");
    d.lines.push_back(line);
    d.finalEol = true;
    return true;
  }
  if (std::optional<size_t> at = findKey(*s, key)) {
    if (data().lines[*at] == line) return false;
    size_t lineNo = *at;
    // The same key on the same line keeps the index right, unless the new text reads as a header.
    bool header = sectionNameOf(line).has_value();
    std::unique_ptr<Index> kept = header || data_.use_count() > 1 ? nullptr : std::move(data_->index);
    Data& d = edited();
    d.lines[lineNo] = std::move(line);
    d.index = std::move(kept);
    return true;
  }
  // A new key goes after the section's last non-blank line, before the blank lines that part it
  // from the next section.
  size_t begin = s->begin, at = s->end;
  Data& d = edited();
  while (at > begin && trimView(d.lines[at - 1]).empty()) --at;
  d.lines.insert(d.lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
  if (at == d.lines.size() - 1) d.finalEol = true;
  return true;
}

bool ProfileDocument::removeKey(std::string_view section, std::string_view key) {
  const Section* s = findSection(section);
  if (!s || !findKey(*s, key)) return false;
  size_t first = s->begin, last = s->end;
  // Every line of that key goes, so that a duplicate further down cannot come back into view.
  std::string_view wanted = trimView(key);
  Data& d = edited();
  auto begin = d.lines.begin() + static_cast<std::ptrdiff_t>(first);
  auto end = d.lines.begin() + static_cast<std::ptrdiff_t>(last);
  auto kept = std::remove_if(begin, end, [&](const std::string& line) {
    auto kv = keyLineOf(line);
    return kv && equalsNoCase(kv->first, wanted);
  });
  d.lines.erase(kept, end);
  return true;
}

bool ProfileDocument::removeSection(std::string_view section) {
  if (!findSection(section)) return false;
  std::string_view wanted = trimView(section);
  Data& d = edited();
  std::vector<std::string> kept;
  kept.reserve(d.lines.size());
  bool inside = false;
  for (std::string& line : d.lines) {
    if (std::optional<std::string> name = sectionNameOf(line)) inside = equalsNoCase(*name, wanted);
    if (!inside) kept.push_back(std::move(line));
  }
  d.lines = std::move(kept);
  return true;
}

}  // namespace zephyn::profile
