// reply_numbers.h: the numbers every message of an index carries (its own and the one it replies to), read in slices for the reply-chain threads.
#pragma once

#include "zephyn/review/message_index.h"
#include "zephyn/review/message_kind.h"
#include "zephyn/review/message_threads.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zephyn::review {

// Reads the header of each message up to its subject line, in file order so that the file is
// read forward, a bounded number per step(); what it holds is 8 bytes per message. Only forum
// messages are numbered: for mail and outgoing items every number is 0 at once.
class ReplyNumberReader {
 public:
  ReplyNumberReader(std::string path, MessageKind kind, const MessageIndex& index);

  bool step();  // false once every number is read
  void run() {
    while (step()) {
    }
  }
  int percent() const;
  bool done() const { return next_ >= byPosition_.size(); }
  // The numbers of index entry i at [i]; complete after step() returned false.
  const std::vector<ReplyNumbers>& numbers() const { return numbers_; }
  std::vector<ReplyNumbers> take() { return std::move(numbers_); }

  size_t messagesPerStep = 512;

 private:
  std::string path_;
  MessageKind kind_;
  std::vector<uint32_t> byPosition_;  // index entries in file order
  std::vector<uint32_t> positions_;   // their positions
  size_t next_ = 0;
  std::vector<ReplyNumbers> numbers_;
};

}  // namespace zephyn::review
