// outgoing.h: the outgoing item line, the thread-reference rule and the name and user id split.
#pragma once

#include <cstddef>
#include <vector>

namespace zphn {

// Where the subject proper begins, past a leading thread reference such as "#123-".
const char* StripThreadPrefix(const char* text);

namespace capture {

// The trimmed fields of an outgoing item line (at most 13), split in a copy the caller
// owns; empty when the line, after leading white space, is not an item line or its
// field 0 is not "~X".
std::vector<char*> itemFields(char* copy);

// Item fields by number.
enum ItemField : size_t {
  kItemTag = 0, kItemKind, kItemSection, kItemMessage, kItemThread, kItemSendOption, kItemDate,
  kItemTime, kItemSubject, kItemRecipient, kItemSender, kItemSectionName, kItemFileName,
  kItemFieldCount
};

}  // namespace capture
}  // namespace zphn
