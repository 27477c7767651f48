// capture_reader.h: the library calls behind every subcommand, with the results copied out of the host's strings.
#pragma once

#include "arguments.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zephyn::capture {

struct IndexEntry {
  uint32_t position = 0;
  uint32_t when = 0;
  int16_t section = 0;
  std::string subject;
};

struct Message {
  int32_t state = 0;  // the text loader's result; 0 when no message was found
  int32_t threadNumber = 0, messageNumber = 0;
  int16_t section = 0, flags = 0;
  bool hasNote = false;
  std::string sectionName, date, time, note, subject, sender, recipient, body;
};

struct Marker {
  uint32_t position = 0;
  uint32_t when = 0;
  std::string tag, activity, date, time, forum;
};

// The positions of the message starts of the kind, in file order.
std::vector<uint32_t> scanMessageStarts(const std::string& path, const Kind& kind);
// The index of those messages that pass the filter, in file order or in the index order
// (section, subject, date and time).
std::vector<IndexEntry> loadIndex(const std::string& path, const std::vector<uint32_t>& positions, const Kind& kind,
                                  const std::string& filter, bool sorted);
Message loadMessage(const std::string& path, uint32_t position, const Kind& kind);
// The begin markers of the file with all five fields, in file order.
std::vector<Marker> beginMarkers(const std::string& path);
// Every position of text, in file order.
std::vector<uint32_t> findAll(const std::string& path, const std::string& text, bool caseSensitive);

// "dd-Mon-yy hh:mm:ss" of a packed date and time.
std::string displayDateTime(uint32_t when);
// The subject without its thread reference.
std::string subjectProper(const std::string& subject);
// The name and the user id of a sender or recipient text.
void splitNameAndId(const std::string& text, std::string& name, std::string& id);

}  // namespace zephyn::capture
