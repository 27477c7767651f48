// outbox.cpp: looking for a live item line in an outgoing file.
#include "zephyn/store/outbox.h"

#include <cstdio>
#include <memory>

namespace zephyn::store {

namespace {
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
bool isLeadingBlank(int c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }
}  // namespace

// Reads byte by byte so that lines of any length cost nothing: only each line's first
// non-blank characters matter.
bool outgoingQueued(const std::string& outboxPath) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(outboxPath.c_str(), "rb"));
  if (!file) return false;
  enum { LineStart, Tilde, TildeX, Rest } state = LineStart;
  int c;
  while ((c = std::fgetc(file.get())) != EOF) {
    if (c == '\n') {
      state = LineStart;
      continue;
    }
    switch (state) {
      case LineStart: state = c == '~' ? Tilde : (isLeadingBlank(c) ? LineStart : Rest); break;
      case Tilde: state = c == 'X' ? TildeX : Rest; break;
      case TildeX:
        if (c == '\t') return true;
        state = Rest;
        break;
      case Rest: break;
    }
  }
  return false;
}

}  // namespace zephyn::store
