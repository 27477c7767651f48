// fuzz_scan_pattern.cpp: patterns taken apart once (at run time and at compile time) scan as ScanFields does.
#include "scan_pattern.h"
#include "text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The input is a pattern and a line separated by a NUL byte.
void splitInput(const uint8_t* data, size_t size, std::string* pattern, std::string* line) {
  const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  const size_t cut = nul ? static_cast<size_t>(nul - data) : size;
  pattern->assign(reinterpret_cast<const char*>(data), cut);
  if (nul) line->assign(reinterpret_cast<const char*>(nul + 1), size - cut - 1);
  if (line->find('\0') != std::string::npos) line->resize(line->find('\0'));  // a C text ends there
}

struct Scanned {
  int count;
  std::vector<char> line, fields;
  std::vector<long> table;
  bool operator==(const Scanned&) const = default;
};

using Scanner = int (*)(char* line, size_t length, char* fieldBuffer, char** fieldTable);

// A table entry per conversion of the pattern at most, a field byte per line byte and a NUL
// per conversion at most.
template <typename Scan>
Scanned scanned(const std::string& pattern, const std::string& line, Scan scan) {
  Scanned r;
  r.line.assign(line.begin(), line.end());
  r.line.push_back('\0');
  r.fields.assign(line.size() + pattern.size() + 8, '\x7f');
  std::vector<char*> table(pattern.size() + 8, nullptr);
  r.count = scan(r.line.data(), r.fields.data(), table.data());
  for (char* t : table) r.table.push_back(t ? static_cast<long>(t - r.fields.data()) : -1);
  return r;
}

// Any pattern against the line, and the catalog's shapes against it too.
void check(const std::string& pattern, const std::string& line, Scanner fixed) {
  const char* p = pattern.c_str();
  const Scanned reference =
      scanned(pattern, line, [&](char* l, char* f, char** t) { return zphn::ScanFields(p, l, f, t); });
  const zphn::ScanPattern compiled(p);
  const Scanned fast =
      scanned(pattern, line, [&](char* l, char* f, char** t) { return compiled.scan(l, std::strlen(l), f, t); });
  if (!(fast == reference)) std::abort();
  if (!fixed) return;
  const Scanned fixedScan =
      scanned(pattern, line, [&](char* l, char* f, char** t) { return fixed(l, std::strlen(l), f, t); });
  if (!(fixedScan == reference)) std::abort();
  if (!(fast == reference)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string pattern, line;
  splitInput(data, size, &pattern, &line);
  if (line.size() > 4096 || pattern.size() > 256) return 0;
  check(pattern, line, nullptr);
  check("[%*] Lib: %d", line, &zphn::FixedScan<"[%*] Lib: %d">::scan);
  check("%s %d %dK %d-%*-%d %*", line, &zphn::FixedScan<"%s %d %dK %d-%*-%d %*">::scan);
  check("%*/%* Bytes: %d, Count: %d, %*", line, &zphn::FixedScan<"%*/%* Bytes: %d, Count: %d, %*">::scan);
  check("Title : %*", line, &zphn::FixedScan<"Title : %*">::scan);
  return 0;
}
