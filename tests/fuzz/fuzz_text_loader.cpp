// fuzz_text_loader.cpp: fuzzes W43LOADTXT at any position, limit and kind of a capture.
#include "capture_fuzz.h"

#include <cstring>

using namespace zephyn;

// Loads one message text from a capture with drawn kind, limit, flags and position, then checks
// the returned state and the body length. The eight strings of the record are released for every
// state, before LeakCheck compares its counts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::handOverHost();
  fuzz::Input input(data, size);
  // Three of the eight slots hold 6, so that limit is drawn more often than the others.
  static const int16_t kLimits[] = {5, 6, 6, 6, 0, 1, 7, 100};
  int16_t kind = static_cast<int16_t>(input.number(0, 3));
  int16_t limit = kLimits[input.number(0, 7)];
  int16_t flags = input.flag() ? 0 : ZPHN_MAIL_INTERNET;
  uint32_t position = input.number(0, 0xFFFFFFFFu);
  std::vector<uint8_t> capture = input.rest();
  static const std::string path = fuzz::scratchPath("text.cap");
  fuzz::writeScratch(path, capture.data(), capture.size());
  {
    fuzz::LeakCheck check;
    MessageText text{};
    text.flags = flags;
    // The remainder runs from 0 to one past the last byte's 1-based position: 0 to 11 for a
    // capture of 10 bytes.
    int32_t state = W43LOADTXT(path.c_str(), position % (capture.size() + 2), limit, kind, &text);
    if (state < -1 || (state > 6 && state != 99)) std::abort();
    if (text.body && host::runtime().strings.length(text.body) >= 32000) std::abort();  // the buffer's limit
    for (HostString s : {text.sectionName, text.date, text.time, text.note, text.subject, text.sender,
                          text.recipient, text.body})
      fuzz::release(s);
  }
  return 0;
}
