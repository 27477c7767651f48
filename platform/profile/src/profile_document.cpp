// profile_document.cpp: parsing, lookup and editing of a private-profile file's lines.
#include "zephyn/profile/profile_document.h"

#include "zephyn/text/ascii.h"

#include <algorithm>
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

ProfileDocument ProfileDocument::parse(std::string_view content) {
  ProfileDocument doc;
  if (content.find("\r\n") != std::string_view::npos) doc.eol_ = "\r\n";
  else if (content.find('\n') != std::string_view::npos) doc.eol_ = "\n";
  else if (content.find('\r') != std::string_view::npos) doc.eol_ = "\r";
  for (std::string_view line : splitLines(content)) doc.lines_.emplace_back(line);
  doc.finalEol_ = content.empty() || content.back() == doc.eol_.back();
  return doc;
}

std::string ProfileDocument::serialize() const {
  std::string out;
  for (size_t i = 0; i < lines_.size(); ++i) {
    out += lines_[i];
    if (i + 1 < lines_.size() || finalEol_) out += eol_;
  }
  return out;
}

size_t ProfileDocument::sectionEnd(size_t begin) const {
  size_t i = begin;
  while (i < lines_.size() && !sectionNameOf(lines_[i])) ++i;
  return i;
}

std::optional<ProfileDocument::Range> ProfileDocument::findSection(std::string_view section, size_t from) const {
  std::string_view wanted = trimView(section);
  for (size_t i = from; i < lines_.size(); ++i) {
    std::optional<std::string> name = sectionNameOf(lines_[i]);
    if (name && equalsNoCase(*name, wanted)) return Range{i, i + 1, sectionEnd(i + 1)};
  }
  return std::nullopt;
}

std::optional<size_t> ProfileDocument::findKey(const Range& range, std::string_view key) const {
  std::string_view wanted = trimView(key);
  for (size_t i = range.begin; i < range.end; ++i) {
    auto kv = keyLineOf(lines_[i]);
    if (kv && equalsNoCase(kv->first, wanted)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> ProfileDocument::value(std::string_view section, std::string_view key) const {
  auto range = findSection(section);
  if (!range) return std::nullopt;
  auto at = findKey(*range, key);
  if (!at) return std::nullopt;
  return keyLineOf(lines_[*at])->second;
}

std::vector<std::pair<std::string, std::string>> ProfileDocument::entries(std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> out;
  auto range = findSection(section);
  if (!range) return out;
  for (size_t i = range->begin; i < range->end; ++i)
    if (auto kv = keyLineOf(lines_[i])) out.push_back(std::move(*kv));
  return out;
}

std::vector<std::string> ProfileDocument::keys(std::string_view section) const {
  FirstSpellings out;
  for (auto& [key, value] : entries(section)) out.add(key);
  return out.take();
}

std::vector<std::string> ProfileDocument::sections() const {
  FirstSpellings out;
  for (const std::string& line : lines_)
    if (std::optional<std::string> name = sectionNameOf(line)) out.add(*name);
  return out.take();
}

bool ProfileDocument::hasSection(std::string_view section) const { return findSection(section).has_value(); }

bool ProfileDocument::set(std::string_view section, std::string_view key, std::string_view value) {
  std::string line = oneLine(trimView(key)) + "=" + oneLine(value);
  auto range = findSection(section);
  if (!range) {
    if (!lines_.empty() && !trimView(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back("[" + oneLine(trimView(section)) + "]");
    lines_.push_back(line);
    finalEol_ = true;
    return true;
  }
  if (auto at = findKey(*range, key)) {
    if (lines_[*at] == line) return false;
    lines_[*at] = line;
    return true;
  }
  // A new key goes after the section's last non-blank line, before the blank lines that part it
  // from the next section.
  size_t at = range->end;
  while (at > range->begin && trimView(lines_[at - 1]).empty()) --at;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), line);
  if (at == lines_.size() - 1) finalEol_ = true;
  return true;
}

bool ProfileDocument::removeKey(std::string_view section, std::string_view key) {
  auto range = findSection(section);
  if (!range) return false;
  // Every line of that key goes, so that a duplicate further down cannot come back into view.
  std::string_view wanted = trimView(key);
  auto begin = lines_.begin() + static_cast<std::ptrdiff_t>(range->begin);
  auto end = lines_.begin() + static_cast<std::ptrdiff_t>(range->end);
  auto kept = std::remove_if(begin, end, [&](const std::string& line) {
    auto kv = keyLineOf(line);
    return kv && equalsNoCase(kv->first, wanted);
  });
  if (kept == end) return false;
  lines_.erase(kept, end);
  return true;
}

bool ProfileDocument::removeSection(std::string_view section) {
  std::string_view wanted = trimView(section);
  std::vector<std::string> kept;
  kept.reserve(lines_.size());
  bool inside = false, changed = false;
  for (std::string& line : lines_) {
    if (std::optional<std::string> name = sectionNameOf(line)) inside = equalsNoCase(*name, wanted);
    if (inside) changed = true;
    else kept.push_back(std::move(line));
  }
  lines_ = std::move(kept);
  return changed;
}

}  // namespace zephyn::profile
