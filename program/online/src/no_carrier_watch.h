// no_carrier_watch.h: spotting the modem's "NO CARRIER" line in the raw bytes of a file transfer.
#pragma once

#include <string>
#include <string_view>

namespace zephyn::online {

// During a transfer the bytes bypass the terminal's line reading, so the modem's word that the call is
// over has to be looked for in them: the word on a line of its own (CR or LF before and after it).
// Only a short tail is held between reads, so the word may arrive in pieces.
class NoCarrierWatch {
 public:
  explicit NoCarrierWatch(std::string_view word);
  // Takes the next received bytes; true once the word has been seen as a line of its own.
  bool feed(std::string_view bytes);
  bool seen() const { return seen_; }
  const std::string& word() const { return word_; }

 private:
  std::string word_;
  std::string tail_;
  bool seen_ = false;
};

}  // namespace zephyn::online
