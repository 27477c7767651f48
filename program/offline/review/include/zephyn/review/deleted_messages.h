// deleted_messages.h: the messages deleted in place in a message file ("~D" and TAB over their first bytes), read back as they were.
#pragma once

#include "zephyn/review/message.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zephyn::review {

struct DeletedMessage {
  uint32_t position = 0;  // where it starts in the file
  Message message;        // with its text
};

// Every message of the kind that was deleted in place, in file order. The index and the readers
// skip them (their tag is gone); here the kind's tag is put back on a copy of each one's first
// bytes, and the library reads the copy, so they read as the loaders read any message. Those
// whose header does not read back whole are left out.
std::vector<DeletedMessage> deletedMessages(const std::string& path, MessageKind kind);

}  // namespace zephyn::review
