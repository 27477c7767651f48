// library_records.cpp: copying the library's item records into C++ values.
#include "zephyn/host/library_records.h"

#include "zephyn/host/host_services.h"

namespace zephyn::host {

namespace {

// Turns the library's raw records into C++ values. Both takeRecord overloads fill the shared
// fields through takeItemFields, then add their own. Numbers are copied, while string handles go
// through takeString and their host strings are released, so a raw record may be taken only once.
template <class Record>
void takeItemFields(const Record& raw, ItemFields& out) {
  out.threadNumber = raw.threadNumber;
  out.messageNumber = raw.messageNumber;
  out.section = raw.section;
  out.sectionName = takeString(raw.sectionName);
  out.date = takeString(raw.date);
  out.time = takeString(raw.time);
  out.subject = takeString(raw.subject);
  out.sender = takeString(raw.sender);
  out.recipient = takeString(raw.recipient);
}

}  // namespace

MessageFields takeRecord(const ::MessageText& raw) {
  MessageFields m;
  takeItemFields(raw, m);
  m.flags = raw.flags;
  // Read from the handle, so an existing but empty note stays distinct from no note.
  m.hasNote = raw.note != 0;
  m.note = takeString(raw.note);
  m.body = takeString(raw.body);
  return m;
}

OutgoingItemFields takeRecord(const ::OutgoingItem& raw) {
  OutgoingItemFields item;
  takeItemFields(raw, item);
  item.sendOption = raw.sendOption;
  item.kind = takeString(raw.kind);
  item.fileName = takeString(raw.fileName);
  return item;
}

}  // namespace zephyn::host
