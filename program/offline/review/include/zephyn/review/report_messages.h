// report_messages.h: the messages a message report prints: the current one, its subject, its section or all, deleted ones when asked for.
#pragma once

#include "zephyn/review/message.h"
#include "zephyn/review/review_core.h"

#include <functional>
#include <vector>

namespace zephyn::review {

// The positions of "Records to be Selected:" in the message report.
enum class ReportSelection { CurrentMessage = 0, CurrentSubject = 1, CurrentSection = 2, AllMessages = 3 };

// The selected messages in the window's order, each loaded with its text. Deleted messages (those
// deleted in place in the file and those flagged in the window) are taken only `withDeleted`;
// the ones of the file are read from it and take their places in the same order. A window opened
// with selection criteria passes their test: the file's deleted messages must pass it too.
using MessageTest = std::function<bool(const Message&, uint32_t position)>;
std::vector<Message> reportMessages(ReviewCore& core, ReportSelection selection, bool withDeleted,
                                    const MessageTest& selected = {});

}  // namespace zephyn::review
