// outgoing_library.cpp: the analysis of outgoing item lines, done by the library (W43ANALYZESNDHDR).
#include "zephyn/online/outgoing_item.h"

#include "zephyn/host/library_binding.h"
#include "zephyn/host/library_records.h"

namespace zephyn::online {

int analyzeWithLibrary(const std::string& line, OutgoingFields& item) {
  ::OutgoingItem raw{};
  int code = zephyn::host::lib().W43ANALYZESNDHDR(line.c_str(), &raw);
  item = host::takeRecord(raw);
  return code;
}

}  // namespace zephyn::online
