// own_text_end.h: where a forum message's own text ends in its capture, as the text loader read it.
#pragma once

#include <cstdint>
#include <string>

namespace zephyn::review {

// The 1-based start of the first line after the message's header (its "To:" line) that is not the next
// line of `body`, the body the text loader gave for the message at `position`: the host's prompt, "There
// are 3 Replies.", the next message. Blank lines are passed over, as the loader drops and joins them.
// 0 when the text runs on to `limit` (no line is read past it) or the file cannot be read.
uint32_t ownTextEnd(const std::string& path, uint32_t position, const std::string& body, uint32_t limit);

}  // namespace zephyn::review
