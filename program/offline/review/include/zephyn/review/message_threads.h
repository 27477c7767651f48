// message_threads.h: the message list beside the text: the file's messages grouped in threads, by reply chain where numbers are known.
#pragma once

#include "zephyn/review/message_index.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace zephyn::review {

struct ThreadRow {
  size_t entry = 0;  // in the index
  int depth = 0;     // 0 starts a thread
};

// The numbers of one message: its own and the one it replies to (0 for none).
struct ReplyNumbers {
  int32_t number = 0, repliesTo = 0;
};

// Threads by subject: the index order already groups a section's messages by subject and
// dates them; the first of a group starts the thread, the others follow one level down.
std::vector<ThreadRow> threadsBySubject(const MessageIndex& index);

// The same groups, each ordered by its reply chain: a reply follows the message it answers
// (one level deeper, replies in date order); a message whose parent is not in the group
// stays one level under the group's first. `numbers` gives the numbers of entry i.
std::vector<ThreadRow> threadsByReplies(const MessageIndex& index, const std::function<ReplyNumbers(size_t)>& numbers);

}  // namespace zephyn::review
