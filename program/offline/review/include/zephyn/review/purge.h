// purge.h: rewriting a message file without its deleted messages, in the canonical shapes, keeping a ".BAK".
#pragma once

#include "zephyn/review/begin_markers.h"
#include "zephyn/review/index_loader.h"
#include "zephyn/review/message.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zephyn::review {

struct PurgeError {
  std::string title;    // "PURGE ERROR: " + file name
  std::string message;  // "Operation aborted due to:", a line end, the error text
};

// Runs in slices like the index loader. The new file is the ".$$$" beside the old one,
// written whole and flushed to the disk; only then does the old file become the ".BAK"
// and the new one take its name. On any error the message file is left as it was and
// the ".$$$" is removed.
class Purger {
 public:
  // With `remove` (the purge's criteria) the messages it takes are left out as well; it gets
  // each whole message (with its text) and the position of its first line.
  using Test = std::function<bool(const Message&, uint32_t position)>;
  explicit Purger(std::string path, MessageKind kind, Test remove = {});
  ~Purger();
  Purger(const Purger&) = delete;
  Purger& operator=(const Purger&) = delete;

  bool step();  // false when done (or failed)
  void run() {
    while (step()) {
    }
  }

  // While scanning the loader's text; then "50% Complete, 10 Records Written,2 Records Deleted.".
  std::string progressText() const;
  const std::optional<PurgeError>& error() const { return error_; }
  bool done() const { return finished_ && !error_; }
  size_t written() const { return written_; }
  size_t deleted() const { return deleted_; }

  std::string temporaryPath() const;
  std::string backupPath() const;

  void setSlices(const IndexLoader::Slices& s) { loader_.setSlices(s); }

 private:
  void startWriting();
  void writeSlice();
  void finish();
  void fail(const std::string& why);
  bool put(const std::string& bytes);
  bool flush();
  uint32_t boundaryAfter(uint32_t position) const;
  void writeMarkersBefore(uint32_t position);
  void writeMessage(uint32_t position);
  std::string rawBytes(uint32_t from, uint32_t to);

  std::string path_;
  MessageKind kind_;
  Test remove_;
  IndexLoader loader_;
  std::vector<Marker> markers_;
  size_t nextMarker_ = 0;
  std::vector<uint32_t> positions_;   // the messages, in file order
  std::vector<uint32_t> boundaries_;  // where any message, deleted message or capture begins
  size_t at_ = 0;
  int fd_ = -1;
  std::string buffer_;
  bool lineStart_ = false;  // what was flushed ended a line
  size_t written_ = 0, deleted_ = 0;
  bool writing_ = false, finished_ = false;
  std::optional<PurgeError> error_;
};

}  // namespace zephyn::review
