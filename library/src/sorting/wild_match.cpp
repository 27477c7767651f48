// wild_match.cpp: wildcard matching in time proportional to pattern length times subject length.
#include "sorting/wild_match.h"

#include "text.h"

namespace zphn {
namespace {

/*
 * The matching rule: a "*" tries the rest of the pattern against the subject from its
 * position up to the subject's last character, never against the empty end. That
 * differs from the usual rule in one place only: a pattern that ends in a run of two
 * or more stars needs at least one character left for that run. Such a run is
 * therefore read as "?*", and what remains is the usual rule, which the classic
 * greedy walk decides: on a mismatch only the most recent star takes one more
 * character, so each subject position is revisited at most once per pattern position.
 */
class Pattern {
 public:
  explicit Pattern(std::string_view text) : text_(text) {
    size_t stars = 0;
    while (stars < text.size() && text[text.size() - 1 - stars] == '*') ++stars;
    if (stars >= 2) {
      base_ = text.size() - stars;
      tail_ = "?*";
    } else {
      base_ = text.size();
    }
  }
  size_t size() const { return base_ + tail_.size(); }
  char operator[](size_t i) const { return i < base_ ? text_[i] : tail_[i - base_]; }

 private:
  std::string_view text_;
  std::string_view tail_;
  size_t base_ = 0;
};

template <bool NoCase>
bool sameChar(char a, char b) {
  return NoCase ? asciiUpper(a) == asciiUpper(b) : a == b;
}

template <bool NoCase>
int greedyMatch(std::string_view patternText, std::string_view subject, uint64_t* steps) {
  const Pattern pattern(patternText);
  const size_t m = pattern.size(), n = subject.size();
  constexpr size_t kNoStar = static_cast<size_t>(-1);
  size_t p = 0, s = 0, star = kNoStar, starSubject = 0;
  uint64_t count = 0;
  while (s < n) {
    ++count;
    if (p < m && pattern[p] == '*') {
      star = p++;
      starSubject = s;
    } else if (p < m && (pattern[p] == '?' || sameChar<NoCase>(pattern[p], subject[s]))) {
      ++p;
      ++s;
    } else if (star != kNoStar) {
      p = star + 1;  // the last star takes one more character
      s = ++starSubject;
    } else {
      break;
    }
  }
  while (s == n && p < m && pattern[p] == '*') ++p, ++count;
  if (steps) *steps = count;
  return (s == n && p == m) ? 1 : 0;
}

}  // namespace

int WildMatch(std::string_view pattern, std::string_view subject, uint64_t* steps) {
  return greedyMatch<false>(pattern, subject, steps);
}

int WildMatchNoCase(std::string_view pattern, std::string_view subject, uint64_t* steps) {
  return greedyMatch<true>(pattern, subject, steps);
}

}  // namespace zphn
