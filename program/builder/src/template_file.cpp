// template_file.cpp: reading the template, indexing its sections and looking them up.
#include "zephyn/builder/template_file.h"

#include "zephyn/files/read_file.h"
#include "zephyn/profile/profile_document.h"
#include "zephyn/text/ascii.h"

namespace zephyn::builder {

namespace {

// Line ends as in every profile file (CR LF, LF, or CR alone in a file without LF); a line longer than
// the limit becomes empty and is listed as refused.
std::vector<std::string> splitLines(const std::string& bytes, std::vector<size_t>& refused) {
  std::vector<std::string> lines;
  for (std::string_view line : profile::splitLines(bytes)) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);   // a lone CR at the very end
    if (line.size() > TemplateFile::kMaxLineLength) {
      refused.push_back(lines.size() + 1);
      line = {};
    }
    lines.emplace_back(line);
  }
  return lines;
}

}  // namespace

bool TemplateFile::isSectionLine(std::string_view line) {
  return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

TemplateStatus TemplateFile::open(const std::string& path) {
  lines_.clear();
  index_.clear();
  refused_.clear();
  std::string bytes;
  bool opened = false;
  if (files::readWholeFile(path, bytes, &opened)) return opened ? TemplateStatus::CannotRead : TemplateStatus::CannotOpen;
  lines_ = splitLines(bytes, refused_);
  indexSections();
  return index_.empty() ? TemplateStatus::NoSections : TemplateStatus::Ok;
}

void TemplateFile::indexSections() {
  for (size_t i = 0; i < lines_.size() && index_.size() < kMaxSections; ++i) {
    const std::string& line = lines_[i];
    if (!isSectionLine(line) || line.size() == 2) continue;  // "[]" closes, names nothing
    index_.push_back({line.substr(1, line.size() - 2), i + 1});
  }
}

std::optional<std::vector<std::string_view>> TemplateFile::section(std::string_view name) const {
  for (auto it = index_.rbegin(); it != index_.rend(); ++it) {
    if (!text::equalsNoCase(it->name, name)) continue;
    std::vector<std::string_view> body;
    for (size_t i = it->firstLine; i < lines_.size() && !isSectionLine(lines_[i]); ++i) body.push_back(lines_[i]);
    return body;
  }
  return std::nullopt;
}

}  // namespace zephyn::builder
