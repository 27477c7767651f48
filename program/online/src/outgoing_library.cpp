// outgoing_library.cpp: the analysis of outgoing item lines, done by the library (W43ANALYZESNDHDR).
#include "zephyn/online/outgoing_item.h"

#if ZEPHYN_HAVE_ANALYZESNDHDR
#include "zephyn/host/host_services.h"
#include "zephyn/host/library_binding.h"
#endif

namespace zephyn::online {

#if ZEPHYN_HAVE_ANALYZESNDHDR
namespace {
std::string take(HostString& h) {
  std::string s = zephyn::host::runtime().strings.str(h);
  if (h) zephyn::host::runtime().strings.release(h);
  h = 0;
  return s;
}
}  // namespace

int analyzeWithLibrary(const std::string& line, OutgoingFields& item) {
  ::OutgoingItem raw{};
  int code = zephyn::host::lib().W43ANALYZESNDHDR(line.c_str(), &raw);
  item.messageNumber = raw.messageNumber;
  item.threadNumber = raw.threadNumber;
  item.section = raw.section;
  item.sendOption = raw.sendOption;
  item.kind = take(raw.kind);
  item.date = take(raw.date);
  item.time = take(raw.time);
  item.subject = take(raw.subject);
  item.sender = take(raw.sender);
  item.recipient = take(raw.recipient);
  item.sectionName = take(raw.sectionName);
  item.fileName = take(raw.fileName);
  return code;
}
#else
// The library of this build does not analyse item lines yet: no item can be sent.
int analyzeWithLibrary(const std::string&, OutgoingFields&) { return 0; }
#endif

}  // namespace zephyn::online
