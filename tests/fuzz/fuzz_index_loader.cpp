// fuzz_index_loader.cpp: fuzzes W43SCANMSGS and W43LOADIDX over a capture of any kind, with positions of any value.
#include "capture_fuzz.h"

using namespace zephyn;

// Scans a capture for message positions, adds two arbitrary ones, and has W43LOADIDX build entries
// from them all. The same kind selects the scan text and is passed to the loader. Returned counts
// must fit the space offered, and the subjects are released before LeakCheck compares its counts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::handOverHost();
  fuzz::Input input(data, size);
  static const char* const kScanTexts[] = {"\r\n#:", "\r\nDate: ", "\r\n~X\t", "\n"};
  static const char* const kFilters[] = {"", ",1,2,", ",-1,4,", "3,"};
  int16_t kind = static_cast<int16_t>(input.number(0, 3));
  const char* filter = kFilters[input.number(0, 3)];
  // For the full 32-bit range number() returns the value unreduced, as its modulus would wrap to
  // zero.
  uint32_t extra = input.number(0, 0xFFFFFFFFu);
  std::vector<uint8_t> capture = input.rest();
  static const std::string path = fuzz::scratchPath("index.cap");
  fuzz::writeScratch(path, capture.data(), capture.size());
  {
    fuzz::LeakCheck check;
    std::vector<uint32_t> positions(64);
    int32_t n = W43SCANMSGS(path.c_str(), kScanTexts[kind], positions.data(), 62, 1, 0xFFFFFFFF);
    if (n < 0 || n > 62) std::abort();
    positions.resize(static_cast<size_t>(n));
    positions.push_back(extra % (capture.size() + 3));  // anywhere, past the end and 0 too
    positions.push_back(extra);
    // At most 62 scanned and 2 added positions give 64, so there are up to 65 entries, zeroed
    // beforehand because the release loop visits every one, not just those kept.
    std::vector<MessageIndexEntry> entries(positions.size() + 1, MessageIndexEntry{});
    int32_t kept = W43LOADIDX(path.c_str(), positions.data(), static_cast<uint16_t>(positions.size()), kind,
                              entries.data(), filter);
    if (kept < 0 || static_cast<size_t>(kept) > positions.size()) std::abort();
    for (const MessageIndexEntry& e : entries) fuzz::release(e.subject);
  }
  return 0;
}
