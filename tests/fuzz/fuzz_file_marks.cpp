// fuzz_file_marks.cpp: fuzzes ISFILEMARK with any line.
#include "capture_fuzz.h"

#include <string>

using namespace zephyn;

// Passes the input to ISFILEMARK as a terminated line, which an embedded NUL ends early, and
// releases the mark's five strings whether the result is 0 or 1.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::handOverHost();
  std::string line(reinterpret_cast<const char*>(data), size);
  fuzz::LeakCheck check;
  FileMark mark{};
  int16_t result = ISFILEMARK(line.c_str(), &mark);
  if (result != 0 && result != 1) std::abort();
  for (HostString s : {mark.tag, mark.second, mark.date, mark.time, mark.fifth}) fuzz::release(s);
  return 0;
}
