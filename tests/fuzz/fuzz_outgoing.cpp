// fuzz_outgoing.cpp: fuzzes W43ANALYZESNDHDR, W43PARSEID and W43SUBJECT with any line.
#include "capture_fuzz.h"

#include <string>

using namespace zephyn;

// Runs one line through three parsers in turn, releasing each one's strings before the next
// starts. Whatever the parsers return, the handles start at zero and are all released, so
// LeakCheck sees only strings left behind elsewhere.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::handOverHost();
  std::string line(reinterpret_cast<const char*>(data), size);
  fuzz::LeakCheck check;
  OutgoingItem item{};
  int16_t result = W43ANALYZESNDHDR(line.c_str(), &item);
  if (result < -1 || result > 1) std::abort();
  for (HostString s : {item.kind, item.date, item.time, item.subject, item.sender, item.recipient,
                        item.sectionName, item.fileName})
    fuzz::release(s);
  HostString name = 0, id = 0;
  W43PARSEID(line.c_str(), &name, &id);
  fuzz::release(name);
  fuzz::release(id);
  HostString subject = W43SUBJECT(line.c_str());
  // A subject may be as long as the line but never longer.
  if (host::runtime().strings.length(subject) > line.size()) std::abort();
  fuzz::release(subject);
  return 0;
}
