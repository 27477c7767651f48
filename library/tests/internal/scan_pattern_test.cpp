// scan_pattern_test.cpp: a pattern taken apart once scans every line exactly as ScanFields does.
#include "scan_pattern.h"
#include "text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace zphn {
namespace {

// Every pattern the readers use, and ones that reach the grammar's corners: a terminator
// that is a letter, a digit, a blank, a "%"; a pattern that ends in "%" or in white space;
// an unknown conversion.
#define ZPHN_PATTERNS(X)                                                                                   \
  X("[%*] Lib: %d") X("%s %d %dK %d-%*-%d %*") X("%*/%* Bytes: %d, Count: %d, %*") X("Title : %*")         \
  X("%*+ %s %s") X("%s=%*@#@%s") X("#: %d S%d/%*") X("#: %d (%*) S%d/%*") X("%s %s") X("Date: %s %*")     \
  X("Date: %d-%s-%d %d:%d %s") X("%d:%*") X("S%d/%*") X("%d Repl") X("<1BOF;ZPHN%*;%*;%*;") X("%s%d")    \
  X("%d5%s") X("%*x%*") X("%*X %s") X("%* ") X("%s\t%s") X("  x %d  ") X("%q %s") X("%s %") X("% s")      \
  X("") X("   ") X("%*") X("%s") X("%d") X("a%sb%dc") X("%*-%*-%*") X("-%d") X("%*%%d")

using Scanner = int (*)(char* line, size_t length, char* fieldBuffer, char** fieldTable);
struct Fixed {
  const char* pattern;
  Scanner scan;
};
#define ZPHN_FIXED(p) Fixed{p, &FixedScan<p>::scan},
const Fixed kPatterns[] = {ZPHN_PATTERNS(ZPHN_FIXED)};

struct Result {
  int count;
  std::vector<char> line, fields;
  std::vector<long> table;  // offsets into the field buffer, -1 where nothing was written
};

template <typename Scan>
Result run(const std::string& line, Scan scan) {
  Result r;
  r.line.assign(line.begin(), line.end());
  r.line.push_back('\0');
  r.fields.assign(2 * line.size() + 64, '\x7f');
  std::vector<char*> table(64, nullptr);
  r.count = scan(r.line.data(), r.fields.data(), table.data());
  for (char* t : table) r.table.push_back(t ? static_cast<long>(t - r.fields.data()) : -1);
  return r;
}

// The scans must write the same bytes in the same places and answer the same count:
// the pattern taken apart at compile time (when given) and at run time, against ScanFields.
void expectSame(const char* pattern, const ScanPattern& compiled, const std::string& line, Scanner fixed = nullptr) {
  Result reference = run(line, [&](char* l, char* f, char** t) { return ScanFields(pattern, l, f, t); });
  std::vector<Result> results;
  results.push_back(run(line, [&](char* l, char* f, char** t) { return compiled.scan(l, std::strlen(l), f, t); }));
  if (fixed) results.push_back(run(line, [&](char* l, char* f, char** t) { return fixed(l, std::strlen(l), f, t); }));
  for (const Result& r : results) {
    ASSERT_EQ(r.count, reference.count) << "pattern [" << pattern << "] line [" << line << "]";
    ASSERT_EQ(r.fields, reference.fields) << "pattern [" << pattern << "] line [" << line << "]";
    ASSERT_EQ(r.table, reference.table) << "pattern [" << pattern << "] line [" << line << "]";
    ASSERT_EQ(r.line, reference.line) << "pattern [" << pattern << "] line [" << line << "]";
  }
}

// Lines as the loaders see them: pieces of at most 127 bytes, cut at line ends.
std::vector<std::string> piecesOf(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    size_t n = std::min<size_t>(end == std::string::npos ? text.size() - at : end - at + 1, 127);
    out.push_back(text.substr(at, n));
    at += n;
  }
  return out;
}

std::vector<std::string> corpusLines() {
  namespace fs = std::filesystem;
  std::vector<std::string> lines;
  const fs::path root(ZEPHYN_SOURCE_DIR);
  for (const fs::path& folder : {root / "tests/fuzz/corpus", root / "library/tests/data", root / "demo"}) {
    if (!fs::exists(folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file() || entry.file_size() > (4 << 20)) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (std::string& piece : piecesOf(text)) {
        if (piece.find('\0') != std::string::npos) piece.resize(piece.find('\0'));  // a C text ends there
        lines.push_back(std::move(piece));
      }
    }
  }
  return lines;
}

TEST(ScanPattern, AgreesWithScanFieldsOnEveryCorpusLine) {
  const std::vector<std::string> lines = corpusLines();
  ASSERT_GT(lines.size(), 1000u) << "the corpora were not found";
  for (const Fixed& p : kPatterns) {
    const ScanPattern compiled(p.pattern);
    for (const std::string& line : lines) ASSERT_NO_FATAL_FAILURE(expectSame(p.pattern, compiled, line, p.scan));
  }
}

// Random lines from the bytes the patterns care about, and catalog lines with random
// damage, so that every early end, mismatch and empty field occurs.
TEST(ScanPattern, AgreesWithScanFieldsOnRandomLines) {
  std::mt19937 random(1515);
  const std::string alphabet = " \t\r\n\v\f-0123456789aAkKxXsSlLiIbB:[],/.%*@#=+()<>;TtEe";
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  const std::vector<std::string> shapes = {"FILE1.ZIP 3 45K 07-Feb-92 Chart program",
                                           "[71000,100]   Lib: 7",
                                           "GRAPH.ZIP/Bin  Bytes: 46080, Count: 12, 07-Feb-92(09-Feb-92)",
                                           "   Title   : Chart program",
                                           "#: 123 S4/Section name"};
  for (const Fixed& p : kPatterns) {
    const ScanPattern compiled(p.pattern);
    for (int i = 0; i < 4000; ++i) {
      std::string line;
      if (i % 2) {
        for (size_t n = pick(40); n > 0; --n) line += alphabet[pick(alphabet.size())];
      } else {
        line = shapes[pick(shapes.size())];
        for (int k = static_cast<int>(pick(4)); k > 0; --k) {
          size_t at = pick(line.size() + 1);
          if (pick(2)) line.insert(at, 1, alphabet[pick(alphabet.size())]);
          else if (at < line.size()) line.erase(at, 1);
        }
      }
      ASSERT_NO_FATAL_FAILURE(expectSame(p.pattern, compiled, line, p.scan));
    }
  }
}

// Random patterns of the same bytes against random lines: the grammar's own corners.
TEST(ScanPattern, AgreesWithScanFieldsOnRandomPatterns) {
  std::mt19937 random(2222);
  const std::string patternBytes = " \t-:aAkK%%%%sd*9x";
  const std::string lineBytes = " \t-:aAkKx9095%sd*";
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  for (int p = 0; p < 3000; ++p) {
    std::string pattern;
    for (size_t n = pick(12); n > 0; --n) pattern += patternBytes[pick(patternBytes.size())];
    const ScanPattern compiled(pattern.c_str());
    for (int l = 0; l < 20; ++l) {
      std::string line;
      for (size_t n = pick(24); n > 0; --n) line += lineBytes[pick(lineBytes.size())];
      ASSERT_NO_FATAL_FAILURE(expectSame(pattern.c_str(), compiled, line));
    }
  }
}

TEST(ScanPattern, SplitsTheCatalogShapes) {
  using ShortForm = FixedScan<"%s %d %dK %d-%*-%d %*">;
  char line[] = "GRAPH.ZIP 3 45K 07-Feb-92 Chart program  \r\n";
  char fields[128];
  char* table[10];
  ASSERT_EQ(ShortForm::scan(line, std::strlen(line), fields, table), 7);
  const std::vector<std::string> got(table, table + 7);
  EXPECT_EQ(got, (std::vector<std::string>{"GRAPH.ZIP", "3", "45", "07", "Feb", "92", "Chart program"}));
  char other[] = "GRAPH.ZIP three 45K";
  EXPECT_EQ(ShortForm::scan(other, std::strlen(other), fields, table), 0);
}

// A pattern of more elements than the run-time form holds is scanned by ScanFields itself.
TEST(ScanPattern, APatternOfManyElementsScansAsWell) {
  std::string pattern;
  for (int i = 0; i < 40; ++i) pattern += "%d,";
  std::string line;
  for (int i = 0; i < 40; ++i) line += std::to_string(i) + ",";
  ASSERT_NO_FATAL_FAILURE(expectSame(pattern.c_str(), ScanPattern(pattern.c_str()), line));
  ASSERT_NO_FATAL_FAILURE(expectSame(pattern.c_str(), ScanPattern(pattern.c_str()), line.substr(0, 50)));
}

}  // namespace
}  // namespace zphn
