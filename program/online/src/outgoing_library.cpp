// outgoing_library.cpp: the analysis of outgoing item lines, done by the library (W43ANALYZESNDHDR).
#include "zephyn/online/outgoing_item.h"

#include "zephyn/host/host_services.h"
#include "zephyn/host/library_binding.h"

namespace zephyn::online {

int analyzeWithLibrary(const std::string& line, OutgoingFields& item) {
  ::OutgoingItem raw{};
  int code = zephyn::host::lib().W43ANALYZESNDHDR(line.c_str(), &raw);
  item.messageNumber = raw.messageNumber;
  item.threadNumber = raw.threadNumber;
  item.section = raw.section;
  item.sendOption = raw.sendOption;
  item.kind = host::takeString(raw.kind);
  item.date = host::takeString(raw.date);
  item.time = host::takeString(raw.time);
  item.subject = host::takeString(raw.subject);
  item.sender = host::takeString(raw.sender);
  item.recipient = host::takeString(raw.recipient);
  item.sectionName = host::takeString(raw.sectionName);
  item.fileName = host::takeString(raw.fileName);
  return code;
}

}  // namespace zephyn::online
