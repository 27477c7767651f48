// message_display.h: the texts the review window shows for a message: position, title lines, header labels, text.
#pragma once

#include "zephyn/review/message.h"

#include <string>

namespace zephyn::review {

// "#4711 - 3 of 10", "3 of 10" for a message without a number, "0 of 0" for an empty file.
// index is 1-based; number 0 means none.
std::string positionText(size_t index, size_t count, int32_t number);

// The number a message shows: forum messages only, 0 for none.
int32_t shownNumber(const Message& m, MessageKind kind);

// The window's title: subject, " - #" number, " --> " the number it replies to.
std::string windowTitle(const Message& m, MessageKind kind);
// The title line over the message text.
std::string messageTitleLine(const Message& m);

struct HeaderLabels {
  std::string when, subject, recipient, sender;
};
HeaderLabels headerLabels(const Message& m);

// The text area's content with this system's line ends; with the alternate format the
// tagged header block comes first.
std::string messageText(const Message& m, MessageKind kind, bool alternateFormat);
std::string alternateHeader(const Message& m, MessageKind kind);

// What "&Export Message Text..." writes: title line, header and text.
std::string exportText(const Message& m, MessageKind kind);

// CR LF (the library's texts) as LF.
std::string withNativeLineEnds(const std::string& text);

}  // namespace zephyn::review
