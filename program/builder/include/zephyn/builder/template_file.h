// template_file.h: the template file of named script sections and its section index.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zephyn::builder {

enum class TemplateStatus { Ok, CannotOpen, CannotRead, NoSections };

// A template is read whole when the build begins; a section is the run of lines after a
// "[name]" line up to the next line that starts and ends with a bracket (or the file's end).
class TemplateFile {
 public:
  // Sections beyond this many are not indexed (their header lines still end the section
  // above them). Generous: the program itself asks for about thirty names.
  static constexpr size_t kMaxSections = 512;
  // A longer line is no script command: it is left out (refusedLines() tells which) so that it is
  // neither copied into the script nor echoed or logged whole.
  static constexpr size_t kMaxLineLength = 4096;

  // Reads the file (native path) and indexes its sections.
  TemplateStatus open(const std::string& path);

  // The lines of the named section, untouched; looked up without regard to case, the
  // section nearest the end of the file winning. No value when there is no such section.
  std::optional<std::vector<std::string_view>> section(std::string_view name) const;

  size_t sectionCount() const { return index_.size(); }
  // The 1-based numbers of the lines left out as too long, in file order.
  const std::vector<size_t>& refusedLines() const { return refused_; }

  // A line that opens (or, as "[]", only closes) a section.
  static bool isSectionLine(std::string_view line);

 private:
  struct Entry {
    std::string name;
    size_t firstLine;  // the line after the header
  };
  void indexSections();

  std::vector<std::string> lines_;
  std::vector<Entry> index_;
  std::vector<size_t> refused_;
};

}  // namespace zephyn::builder
