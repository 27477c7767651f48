// query_text.cpp: splitting the search box's text into FTS5 terms, column filters and date limits.
#include "zephyn/search/query_text.h"

#include "zephyn/search/search_index.h"
#include "zephyn/text/ascii.h"
#include "zephyn/text/ascii.h"

#include <array>
#include <string_view>
#include <vector>

namespace zephyn::search {
namespace {

using text::startsWithNoCase;

// FTS5's bare word characters: ASCII letters and digits, "_", and every byte of a non-ASCII character.
bool isBareChar(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
}

bool isBareWord(std::string_view w) {
  if (w.empty()) return false;
  for (unsigned char c : w)
    if (!isBareChar(c)) return false;
  return true;
}

// Only the upper-case spellings count, as in FTS5 itself, so "and" is searched as an ordinary
// word.
bool isOperator(std::string_view w) { return w == "AND" || w == "OR" || w == "NOT" || w == "NEAR"; }

// Doubles each inner quotation mark, as FTS5 strings require: a"b becomes "a""b".
std::string quoted(std::string_view text) {
  std::string q = "\"";
  for (char c : text) {
    if (c == '"') q += '"';
    q += c;
  }
  return q + "\"";
}

// A word as FTS5 must see it: kept when FTS5 reads it as one term (with a trailing "*" for a prefix),
// else a phrase of its parts.
std::string term(std::string_view word) {
  // A lone "*" has no stem to extend, so the size test leaves it to be quoted as plain text.
  bool prefix = word.size() > 1 && word.back() == '*';
  std::string_view stem = prefix ? word.substr(0, word.size() - 1) : word;
  if (isBareWord(stem) && !isOperator(stem)) return std::string(word);
  // modem* is returned unchanged above, while v.32* has a dot and becomes "v.32" * here, with the
  // star outside the quotes where FTS5 reads it as a prefix mark. An operator word given as a
  // filter value, as in from:NOT, is quoted too.
  return quoted(stem) + (prefix ? " *" : "");
}

struct Token {
  enum Kind { Word, Phrase, Punct } kind;
  std::string text;
};

// Words, "phrases" (kept whole with a trailing "*"), and the punctuation FTS5 gives meaning to. A comma
// stays in its word ("765,210" is a user id); only inside NEAR(...) does it part the distance.
std::vector<Token> tokenize(const std::string& text) {
  std::vector<Token> tokens;
  size_t i = 0, n = text.size();
  while (i < n) {
    char c = text[i];
    if (text::isBlank(c)) {
      ++i;
    } else if (c == '(' || c == ')' || c == '+' || c == '^') {
      tokens.push_back({Token::Punct, std::string(1, c)});
      ++i;
    } else {
      size_t start = i;
      bool inQuote = false;
      while (i < n) {
        char d = text[i];
        if (d == '"') {
          // A doubled mark inside quotes is one literal mark and does not end the phrase. Both
          // characters stay in the token, for FTS5 or unquoted() to read.
          if (inQuote && i + 1 < n && text[i + 1] == '"') {
            i += 2;
            continue;
          }
          inQuote = !inQuote;
        } else if (!inQuote && (text::isBlank(d) || d == '(' || d == ')')) {
          // Blanks and parentheses end a word only outside quotes, so from:"night owl" stays one
          // token. The characters + and ^ stand alone only where a token would start; a+b stays
          // whole.
          break;
        }
        ++i;
      }
      if (inQuote) throw QueryError("A quotation mark is not closed");
      std::string word = text.substr(start, i - start);
      // The first character alone decides the kind: subject:"new modem" is a Word and so still
      // reaches applyFilter.
      tokens.push_back({word.front() == '"' ? Token::Phrase : Token::Word, word});
    }
  }
  return tokens;
}

struct ColumnFilter {
  std::string_view prefix, column;
};
constexpr std::array<ColumnFilter, 3> kColumns{{{"from:", "sender"}, {"to:", "recipient"}, {"subject:", "subject"}}};

// Removes the outer marks and halves doubled inner ones, so "a""b" gives a"b. A value without both
// outer marks comes back as it is.
std::string unquoted(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    std::string out;
    for (size_t i = 1; i + 1 < value.size(); ++i) {
      out += value[i];
      if (value[i] == '"') ++i;
    }
    return out;
  }
  return std::string(value);
}

// The value of a column filter as an FTS5 term: a phrase stays a phrase, a word is made one if needed.
std::string filterTerm(std::string_view value) {
  if (!value.empty() && value.front() == '"') return std::string(value);
  return term(value);
}

uint32_t requireDate(std::string_view filter, const std::string& value) {
  std::optional<uint32_t> d = parseDate(value);
  if (!d) throw QueryError(std::string(filter) + " needs a date such as 07-Feb-92 or 1992-02-07, not \"" + value + "\"");
  return *d;
}

// Applies a filter word; false when the word is no filter.
bool applyFilter(const std::string& word, ParsedQuery& q, std::string& match) {
  for (const ColumnFilter& f : kColumns) {
    // A prefix with nothing after it, such as a bare from:, is no filter; parseQuery then searches
    // for it as quoted text.
    if (!startsWithNoCase(word, f.prefix) || word.size() == f.prefix.size()) continue;
    match += std::string(f.column) + " : " + filterTerm(std::string_view(word).substr(f.prefix.size())) + " ";
    return true;
  }
  if (startsWithNoCase(word, "forum:") && word.size() > 6) {
    // This and the date filters leave match untouched, which tells parseQuery that there is no
    // term to write. A filter given twice keeps its last value.
    q.forum = unquoted(std::string_view(word).substr(6));
    return true;
  }
  if (startsWithNoCase(word, "since:") && word.size() > 6) {
    q.since = requireDate("since:", unquoted(std::string_view(word).substr(6)));
    return true;
  }
  if (startsWithNoCase(word, "until:") && word.size() > 6) {
    // The limit is moved to the end of the day so that entries from the named day itself are still
    // found.
    q.until = endOfDay(requireDate("until:", unquoted(std::string_view(word).substr(6))));
    return true;
  }
  return false;
}

// Gives 1 to 12, or 0 for an unknown name or one not exactly three characters long; parseDate
// takes the 0 as a sign to try the numeric form.
int monthOfName(std::string_view name) {
  static constexpr std::array<std::string_view, 12> kMonths{"jan", "feb", "mar", "apr", "may", "jun",
                                                            "jul", "aug", "sep", "oct", "nov", "dec"};
  for (size_t m = 0; m < kMonths.size(); ++m)
    if (name.size() == 3 && startsWithNoCase(name, kMonths[m])) return static_cast<int>(m) + 1;
  return 0;
}

// Accepts one to four decimal digits with no sign or blanks; the length cap also rules out
// overflow.
std::optional<int> number(std::string_view text) {
  if (text.empty() || text.size() > 4) return std::nullopt;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Running one step past the end emits the last part as well. Empty parts are kept: 1--2 gives
  // three parts, and number() then rejects the middle one.
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == separator) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  return parts;
}

// Packs a date so that integer comparison orders days within one century: year modulo 100 from bit
// 25, month from bit 21, day from bit 16, lower bits zero. For 07-Feb-92 that is 3087007744 +
// 4194304 + 458752 = 3091660800. The day is checked only against 1 to 31, whatever the month.
std::optional<uint32_t> packed(int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 0) return std::nullopt;
  return (static_cast<uint32_t>(year % 100) << 25) | (static_cast<uint32_t>(month) << 21) |
         (static_cast<uint32_t>(day) << 16);
}

}  // namespace

// The separator and the middle part pick the layout, and text that fits none gives no value.
// 07-Feb-92, 1992-02-07 and 02/07/92 all give the same number.
std::optional<uint32_t> parseDate(const std::string& text) {
  std::vector<std::string_view> dashes = split(text, '-');
  if (dashes.size() == 3) {
    if (int month = monthOfName(dashes[1])) {  // dd-Mon-yy
      auto d = number(dashes[0]), y = number(dashes[2]);
      if (d && y) return packed(*y, month, *d);
      return std::nullopt;
    }
    auto y = number(dashes[0]), m = number(dashes[1]), d = number(dashes[2]);  // yyyy-mm-dd
    // The leading year must have four digits, so 92-02-07 is refused.
    if (y && m && d && dashes[0].size() == 4) return packed(*y, *m, *d);
    return std::nullopt;
  }
  std::vector<std::string_view> slashes = split(text, '/');
  if (slashes.size() == 3) {  // mm/dd/yy
    auto m = number(slashes[0]), d = number(slashes[1]), y = number(slashes[2]);
    if (m && d && y) return packed(*y, *m, *d);
  }
  return std::nullopt;
}

// Keeps the date bits and fills the lower 16 with the time fields, so the start of 07-Feb-92,
// 3091660800, becomes 3091709821.
uint32_t endOfDay(uint32_t startOfDay) {
  return (startOfDay & 0xFFFF0000u) | (23u << 11) | (59u << 5) | 29u;
}

// FTS5 joins neighbouring terms with an implied AND, but not a group and its neighbours: the AND
// is written out there, so "(printer OR modem) cable" means what it says.
class MatchWriter {
 public:
  void term(const std::string& text, bool nearKeyword = false) {
    if (last_ == Last::Close) out_ += "AND ";
    put(text, nearKeyword ? Last::Near : Last::Term);
  }
  void open() {
    if (last_ == Last::Term || last_ == Last::Close) out_ += "AND ";
    put("(", Last::Open);
  }
  void close() { put(")", Last::Close); }
  void other(const std::string& text) { put(text, Last::Other); }
  std::string text() const { return out_.empty() ? out_ : out_.substr(0, out_.size() - 1); }

 private:
  // Near is kept apart from Term so that open() writes no AND between NEAR and its parenthesis.
  // After Other, an operator or punctuation mark, no AND is added either.
  enum class Last { None, Term, Near, Open, Close, Other };
  void put(const std::string& text, Last kind) {
    out_ += text + " ";
    last_ = kind;
  }
  std::string out_;
  Last last_ = Last::None;
};

// Works in two passes: the first parts the commas inside NEAR groups, the second sends each token
// either into the FTS5 text or into a field of the result. A QueryError for an open quotation or a
// bad date passes through to the caller.
ParsedQuery parseQuery(const std::string& text) {
  ParsedQuery q;
  MatchWriter match;
  std::vector<Token> tokens;
  int nearDepth = 0;  // > 0 inside NEAR( ... )
  for (const Token& t : tokenize(text)) {
    if (t.kind == Token::Punct && t.text == "(" && !tokens.empty() && tokens.back().text == "NEAR") nearDepth = 1;
    else if (nearDepth && t.kind == Token::Punct && t.text == "(") ++nearDepth;
    else if (nearDepth && t.kind == Token::Punct && t.text == ")") --nearDepth;
    if (nearDepth && t.kind == Token::Word && t.text.find(',') != std::string::npos) {
      // In NEAR(printer modem,5) the word modem,5 becomes modem, a comma and 5. The last comma is
      // the one that parts, and an empty side yields no token.
      size_t comma = t.text.rfind(',');
      if (comma > 0) tokens.push_back({Token::Word, t.text.substr(0, comma)});
      tokens.push_back({Token::Punct, ","});
      if (comma + 1 < t.text.size()) tokens.push_back({Token::Word, t.text.substr(comma + 1)});
    } else {
      tokens.push_back(t);
    }
  }
  for (const Token& t : tokens) {
    std::string filter;
    if (t.kind == Token::Punct) {
      if (t.text == "(") match.open();
      else if (t.text == ")") match.close();
      else match.other(t.text);
    } else if (t.kind == Token::Phrase) {
      match.term(t.text);
    } else if (applyFilter(t.text, q, filter)) {
      // The filter text ends in a blank, which is cut off because MatchWriter adds its own.
      if (!filter.empty()) match.term(filter.substr(0, filter.size() - 1));
    } else if (t.text == "NEAR") {
      match.term(t.text, true);
    } else if (isOperator(t.text)) {
      match.other(t.text);
    } else {
      match.term(term(t.text));
    }
  }
  q.match = match.text();
  return q;
}

}  // namespace zephyn::search
