// message_kind.h: the three kinds of message files and the text that finds a message start in each.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zephyn::review {

// The library's message kinds.
enum class MessageKind : int16_t { Forum = 0, Mail = 1, Outbox = 2 };

inline int16_t kindCode(MessageKind kind) { return static_cast<int16_t>(kind); }

// CR LF and the message's tag: the scan stores the position after the CR LF.
inline const char* scanText(MessageKind kind) {
  switch (kind) {
    case MessageKind::Forum: return "\r\n#:";
    case MessageKind::Mail: return "\r\nDate: ";
    case MessageKind::Outbox: return "\r\n~X\t";
  }
  return "";
}

// "forum", "mail" or "outbox".
std::optional<MessageKind> kindNamed(std::string_view name);

}  // namespace zephyn::review
