// send_text.h: the texts the sender derives from an outgoing item: wrapped body lines, the recipient,
// the posted subject and the number the host gave the posted message.
#pragma once

#include <string>
#include <vector>

namespace zephyn::online {

// The line trimmed at the right and broken into pieces of at most `limit` characters, at the last blank
// that fits (or, failing that, after the last break character that fits; else hard at the limit).
// An empty line stays one empty piece.
std::vector<std::string> wrapLine(const std::string& line, int limit, const std::string& breakCharacters = "");

// "Forum Sysop", "SysOp Sysop", "SysOp Forum" become "Sysop"; from "Internet:" on the text gets ">" in front;
// then the text is cut at its first blank and a trailing "," is dropped.
std::string normalizeRecipient(const std::string& recipient);

// Subject for a post command: "'" becomes "-" (when `forPost`), cut to `maxLength` unless it is 0.
std::string postSubject(const std::string& subject, int maxLength, bool forPost = true);

// The number after "#" in the host's "Message #1234 Posted." line; 0 when there is none.
long postedNumber(const std::string& text);

}  // namespace zephyn::online
