// scan_pattern.cpp: a pattern known only at run time, taken apart once, scanned as ScanFields scans it.
#include "scan_pattern.h"

#include "text.h"

namespace zphn {

ScanPattern::ScanPattern(const char* pattern) {
  const char* p = pattern ? pattern : "";
  size_t n = 0;
  scan_detail::parse(p, [&](const scan_detail::Element& e) {
    if (n < elements_.size()) elements_[n] = e;
    ++n;
  });
  if (n > elements_.size()) tooLong_ = p;
  count_ = n;
}

int ScanPattern::scan(char* line, size_t length, char* fieldBuffer, char** fieldTable) const {
  if (tooLong_) return ScanFields(tooLong_, line, fieldBuffer, fieldTable);
  scan_detail::ScanState st = scan_detail::startScan(line, length, fieldBuffer, fieldTable);
  for (size_t i = 0; i < count_; ++i) {
    int result = scan_detail::scanElement(elements_[i], st);
    if (result != scan_detail::kGoOn) return result;
  }
  return st.count;
}

}  // namespace zphn
