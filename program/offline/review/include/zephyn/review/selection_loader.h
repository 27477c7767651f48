// selection_loader.h: opening a message file with selection criteria: every message's header read in file order, the accepted ones indexed.
#pragma once

#include "zephyn/review/message.h"
#include "zephyn/review/message_index.h"

#include "zphnprj.h"

#include <functional>
#include <string>

namespace zephyn::review {

// Runs in slices like the index loader: the file's message starts are walked with the
// library's buffered search (FASTFINDMSG), each message of the kind has its header read (and
// its text, when the test looks at it) and is kept when the test accepts it; the kept ones
// end in index order.
class SelectionLoader {
 public:
  // The message and the position of its first line.
  using Test = std::function<bool(const Message&, uint32_t position)>;
  SelectionLoader(std::string path, MessageKind kind, Test accept, bool withText = false);
  ~SelectionLoader();
  SelectionLoader(const SelectionLoader&) = delete;
  SelectionLoader& operator=(const SelectionLoader&) = delete;

  bool step();  // false once done
  void run() {
    while (step()) {
    }
  }
  // "0% Complete, 0 Records Scanned,0 Records Selected," and on.
  std::string progressText() const;
  size_t scanned() const { return scanned_; }
  size_t selected() const { return index_.size(); }
  MessageIndex& index() { return index_; }

  size_t messagesPerSlice = 256;

 private:
  void keep(uint32_t position, const Message& m);
  void finish();

  std::string path_;
  MessageKind kind_;
  Test accept_;
  bool withText_;
  FastFindContext context_{};
  bool open_ = false, done_ = false;
  uint32_t next_ = 1;
  uint64_t fileSize_ = 0;
  size_t scanned_ = 0;
  MessageIndex index_;
};

}  // namespace zephyn::review
