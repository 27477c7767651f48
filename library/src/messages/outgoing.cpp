// outgoing.cpp: outgoing item analysis, the name and user id split and the subject without its thread reference.
#include "messages/outgoing.h"

#include "frame.h"
#include "messages/capture_shapes.h"
#include "text.h"

#include <string>

namespace zphn {

/*
 * A thread reference is "#", digits (blanks may stand between them) and then "#" or
 * "-" characters: "#123-Topic", "#123 Topic", "##-Topic". Without digits after the
 * "#" the "#" and "-" characters alone are skipped.
 */
const char* StripThreadPrefix(const char* text) {
  const char* p = SkipBlanks(text);
  if (*p != '#') return p;
  ++p;
  if (isDigit(static_cast<unsigned char>(*p))) {
    for (;;) {
      p = SkipBlanks(p);
      if (*p == '#' || *p == '-') break;
      if (!isDigit(static_cast<unsigned char>(*p))) return p;
      ++p;
    }
  }
  while (*p == '#' || *p == '-') ++p;
  return p;
}

namespace capture {

std::vector<char*> itemFields(char* copy) {
  char* line = SkipBlanks(copy);
  if (!isItemLine(line)) return {};
  std::vector<char*> fields = splitFields(line, "\t", kItemFieldCount);
  if (fields.empty() || compareNoCase(fields[kItemTag], "~X") != 0) return {};
  return fields;
}

}  // namespace capture

namespace {

void fillItemField(OutgoingItem* item, size_t field, const char* text) {
  using namespace capture;
  switch (field) {
    case kItemKind: capture::assignField(&item->kind, text); break;
    case kItemSection: item->section = static_cast<int16_t>(fieldValue(text)); break;
    case kItemMessage: item->messageNumber = fieldValue(text); break;
    case kItemThread: item->threadNumber = fieldValue(text); break;
    case kItemSendOption: item->sendOption = static_cast<int16_t>(fieldValue(text)); break;
    case kItemDate: capture::assignField(&item->date, text); break;
    case kItemTime: capture::assignField(&item->time, text); break;
    case kItemSubject: capture::assignField(&item->subject, text); break;
    case kItemRecipient: capture::assignField(&item->recipient, text); break;
    case kItemSender: capture::assignField(&item->sender, text); break;
    case kItemSectionName: capture::assignField(&item->sectionName, text); break;
    case kItemFileName: capture::assignField(&item->fileName, text); break;
    default: break;
  }
}

// The id is the run of digits and one comma that ends in the text's last digit. The two
// variables may be fields of the program's packed records.
void splitNameAndId(std::string text, HostString* name, HostString* id) {
  size_t last = text.find_last_of("0123456789");
  if (last == std::string::npos) {
    capture::assignField(name, text.c_str(), text.size());
    capture::assignField(id, "", 0);
    return;
  }
  text.resize(last + 1);
  bool commaSeen = false;
  size_t i = last + 1;
  while (i > 0) {
    char c = text[i - 1];
    if (isDigit(static_cast<unsigned char>(c))) {
      --i;
    } else if (c == ',' && !commaSeen) {
      commaSeen = true;
      --i;
    } else {
      break;
    }
  }
  if (i == 0) {
    capture::assignField(name, text.c_str(), text.size());
    capture::assignField(id, "", 0);
    return;
  }
  std::string before = text.substr(0, i - 1), after = text.substr(i);
  const char* n = Trim(before.data());
  const char* d = Trim(after.data());
  capture::assignField(name, n);
  capture::assignField(id, d);
}

}  // namespace
}  // namespace zphn

using namespace zphn;

ZPHN_API int16_t W43ANALYZESNDHDR(const char* line, OutgoingItem* item) {
  if (!line || !*line || !item) return 0;
  std::string copy(line);
  std::vector<char*> fields = capture::itemFields(copy.data());
  if (fields.empty()) return 0;
  for (size_t i = capture::kItemKind; i < fields.size(); ++i) fillItemField(item, i, fields[i]);
  if (fields.size() > capture::kItemFileName) return -1;
  return fields.size() == capture::kItemFileName ? 1 : 0;
}

ZPHN_API int16_t W43PARSEID(const char* text, HostString* name, HostString* id) {
  std::string copy(text ? text : "");
  const char* trimmed = Trim(copy.data());
  if (*trimmed == '\0') {
    capture::assignField(name, "", 0);
    capture::assignField(id, "", 0);
    return 0;
  }
  splitNameAndId(trimmed, name, id);
  return 0;
}

ZPHN_API HostString W43SUBJECT(const char* subject) {
  std::string copy(subject ? subject : "");
  return newHostString(StripThreadPrefix(Trim(copy.data())));
}
