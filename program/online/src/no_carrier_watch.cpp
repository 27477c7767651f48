// no_carrier_watch.cpp: the modem's "NO CARRIER" line found in a transfer's raw bytes, across reads.
#include "no_carrier_watch.h"

#include "text_util.h"

namespace zephyn::online {

namespace {
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
}

NoCarrierWatch::NoCarrierWatch(std::string_view word) : word_(trim(word)) {
  if (word_.empty()) word_ = "NO CARRIER";
  // The modem's words come before a line's end: a leading line end makes the first one of the transfer
  // count too.
  tail_ = "\r";
}

bool NoCarrierWatch::feed(std::string_view bytes) {
  if (seen_ || bytes.empty()) return seen_;
  tail_.append(bytes);
  for (size_t at = findNoCase(tail_, word_); at != std::string::npos;) {
    size_t end = at + word_.size();
    if (end >= tail_.size()) break;  // its line end has not come yet: keep it for the next read
    if (at > 0 && isLineEnd(tail_[at - 1]) && isLineEnd(tail_[end])) return seen_ = true;
    at = findNoCase(tail_, word_, at + 1);
  }
  // Keep what could still hold the word with the byte before it.
  size_t keep = word_.size() + 1;
  if (tail_.size() > keep) tail_.erase(0, tail_.size() - keep);
  return false;
}

}  // namespace zephyn::online
