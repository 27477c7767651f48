// outbox.h: whether a forum's (or the mail area's) outgoing file holds items waiting to be sent.
#pragma once

#include <string>

namespace zephyn::store {

// True when the outgoing file (a native path) holds at least one live item line: after leading
// white space, "~X" and a TAB. Deleted items ("~D" and TAB) do not count; a missing or
// unreadable file holds nothing.
bool outgoingQueued(const std::string& outboxPath);

}  // namespace zephyn::store
