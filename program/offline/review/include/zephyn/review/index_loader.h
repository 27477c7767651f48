// index_loader.h: opening a message file in slices: scan the message starts, load and sort the index.
#pragma once

#include "zephyn/review/message_index.h"
#include "zephyn/review/message_kind.h"

#include "zphnprj.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zephyn::review {

enum class LoadPhase { Scanning, Loading, Sorting, Analyzing, Done };

// The texts the window shows while it loads.
const char* phaseText(LoadPhase phase);

enum class IndexOrder { File, Sorted };
// Whether a message of the kind starts at the position (as the scan finds starts: after a
// CR LF, with the kind's tag).
bool startsMessage(const std::string& path, MessageKind kind, uint32_t position);

// A reader that walks the messages by position needs no subjects.
enum class Subjects { Keep, Drop };

// Each step() does a bounded piece of work (a few milliseconds on a large file), so a
// window can call it from its event loop and stay responsive; run() does it all at once.
// What is held grows with the index: positions while scanning, then 16 bytes and the
// subject per message; the file itself is read by the library in blocks.
class IndexLoader {
 public:
  IndexLoader(std::string path, MessageKind kind, std::string sectionFilter = "", IndexOrder order = IndexOrder::Sorted,
              Subjects subjects = Subjects::Keep);
  ~IndexLoader();
  IndexLoader(const IndexLoader&) = delete;
  IndexLoader& operator=(const IndexLoader&) = delete;

  // Does one slice; false once the index is complete.
  bool step();
  void run() {
    while (step()) {
    }
  }

  LoadPhase phase() const { return phase_; }
  const char* progressText() const { return phaseText(phase_); }
  // How far the current phase is, 0 to 100.
  int percent() const;
  // False when the file could not be opened (it is then read as empty).
  bool readable() const { return readable_; }
  uint64_t fileSize() const { return fileSize_; }

  // The complete index; valid after step() returned false.
  MessageIndex& index() { return index_; }

  // Hands each entry to `sink` as it is loaded, in file order, and keeps none: the scan and
  // the load take turns stretch by stretch, so what is held does not grow with the file.
  // Set before the first step; the order is the file's.
  void streamTo(std::function<void(const IndexEntry&, std::string_view subject)> sink);

  // Work per slice; tests set them small to cross every slice boundary.
  struct Slices {
    uint32_t scanBytes = 8u << 20;
    uint32_t scanPositions = 65536;
    uint16_t loadPositions = 4096;
    // The library sorts at most 65,535 entries per call; a run of 16,384 is sorted within a
    // few milliseconds, and the runs are merged after.
    uint16_t sortRun = 16384;
    size_t mergeEntries = 131072;
  };
  void setSlices(const Slices& s) { slices_ = s; }

 private:
  void scanSlice();
  void loadSlice();
  void sortRun();
  void flushRun();
  void mergeSlice();

  std::string path_;
  MessageKind kind_;
  std::string filter_;
  IndexOrder order_;
  Subjects subjects_;
  Slices slices_;
  LoadPhase phase_ = LoadPhase::Scanning;
  bool readable_ = false;
  uint64_t fileSize_ = 0;

  uint32_t scanFrom_ = 1;
  bool scanned_ = false;  // the scan reached the file's end
  std::function<void(const IndexEntry&, std::string_view)> sink_;
  std::vector<uint32_t> positions_;
  size_t loadedUpTo_ = 0;

  std::vector<MessageIndexEntry> pending_;  // the run being loaded, subjects still the library's
  std::vector<size_t> runStarts_{0};

  MessageIndex index_;
  std::unique_ptr<RunMerger> merger_;
};

}  // namespace zephyn::review
