// fuzz_pattern_match.cpp: PATTERNMATCH and the wildcard list tests on arbitrary patterns, lines and separators.
#include "fuzz_host.h"
#include "zphnprj.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The input is up to three texts separated by NUL bytes: a pattern (or pattern list), a
// line (or subject) and separator characters.
std::vector<std::string> splitInput(const uint8_t* data, size_t size) {
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && parts.size() < 3) parts.emplace_back();
    else if (data[i] != 0) parts.back().push_back(static_cast<char>(data[i]));
  }
  parts.resize(3);
  return parts;
}

std::string trimmed(const std::string& t) {
  auto blank = [](char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); };
  size_t b = 0, e = t.size();
  while (b < e && blank(t[b])) ++b;
  while (e > b && blank(t[e - 1])) --e;
  return t.substr(b, e - b);
}

// The matching rule as it reads, recursively: exponential, so only for short texts.
int recursiveMatch(const char* p, const char* s) {
  for (;; ++p, ++s) {
    if (*p == '\0') return *s == '\0';
    if (*p == '*') {
      if (*++p == '\0') return 1;
      for (; *s; ++s)
        if (recursiveMatch(p, s)) return 1;
      return 0;
    }
    if (*s == '\0' || (*p != '?' && *p != *s)) return 0;
  }
}

void fuzzPatternMatch(const std::string& pattern, const std::string& line) {
  std::vector<char> p(pattern.begin(), pattern.end()), l(line.begin(), line.end());
  p.push_back('\0');
  l.push_back('\0');
  std::vector<HostString> fields(pattern.size() / 2 + 1, 0);  // one entry per possible conversion
  int16_t count = PATTERNMATCH(p.data(), l.data(), fields.data());
  if (count < 0 || static_cast<size_t>(count) > fields.size()) std::abort();
}

void fuzzWildcards(const std::string& patterns, const std::string& subject, const std::string& separators) {
  const char* p = patterns.c_str();
  const char* s = subject.c_str();
  int16_t list = WCARDLIST(p, s, separators.c_str());
  int16_t listNoCase = WCARDLISTI(p, s, separators.c_str());
  if (list && !listNoCase) std::abort();  // what matches with case matches without it
  int16_t single = WCARD(p, s);
  if (single && !WCARDI(p, s)) std::abort();
  if (patterns.size() <= 12 && subject.size() <= 16 && single != recursiveMatch(p, s)) std::abort();
  // Without separators the list is its one trimmed pattern.
  if (WCARDLIST(p, s, "") != WCARD(trimmed(patterns).c_str(), s)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static zephyn::fuzz::FuzzHost host;
  std::vector<std::string> parts = splitInput(data, size);
  fuzzPatternMatch(parts[0], parts[1]);
  fuzzWildcards(parts[0], parts[1], parts[2]);
  host.reset();
  return 0;
}
