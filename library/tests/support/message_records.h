// message_records.h: the message base's records for tests, with the host strings they hold released at the end.
#pragma once

#include "zephyn/host/host_services.h"
#include "temp_dir.h"
#include "zphnprj.h"

#include <cstring>
#include <string>
#include <vector>

namespace zephyn::testing {

inline std::string hostText(HostString s) { return host::runtime().strings.str(s); }

// The HostString fields of each record: addresses inside packed records, which may be
// misaligned, so they are read and written through memcpy only.
inline std::vector<void*> hostStrings(MessageText& t) {
  return {&t.sectionName, &t.date, &t.time, &t.note, &t.subject, &t.sender, &t.recipient, &t.body};
}
inline std::vector<void*> hostStrings(OutgoingItem& i) {
  return {&i.kind, &i.date, &i.time, &i.subject, &i.sender, &i.recipient, &i.sectionName, &i.fileName};
}
inline std::vector<void*> hostStrings(FileMark& m) { return {&m.tag, &m.second, &m.date, &m.time, &m.fifth}; }
inline std::vector<void*> hostStrings(MessageIndexEntry& e) { return {&e.subject}; }

inline void releaseField(void* field) {
  HostString s;
  std::memcpy(&s, field, sizeof s);
  host::runtime().strings.release(s);
}

// One record, zeroed, whose strings go back to the host when it goes out of scope.
template <typename Record>
struct Owned {
  Record record{};
  Owned() = default;
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() {
    for (void* s : hostStrings(record)) releaseField(s);
  }
  Record* operator->() { return &record; }
  Record* get() { return &record; }
};

// An array of records, likewise.
template <typename Record>
struct OwnedArray {
  std::vector<Record> records;
  explicit OwnedArray(size_t n) : records(n, Record{}) {}
  ~OwnedArray() {
    for (Record& r : records)
      for (void* s : hostStrings(r)) releaseField(s);
  }
  Record& operator[](size_t i) { return records[i]; }
  Record* data() { return records.data(); }
};

}  // namespace zephyn::testing

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace zephyn::testing {

inline std::string readFileBytes(const std::string& path) { return readText(path); }

// The 1-based position of the first occurrence of text in content (0 when absent).
inline uint32_t positionOf(const std::string& content, const std::string& text, size_t from = 0) {
  size_t at = content.find(text, from);
  return at == std::string::npos ? 0 : static_cast<uint32_t>(at + 1);
}

// Writes a sparse file with text at the 0-based offset, after 64 KiB of filler (a search
// block's text ends at its first NUL). False when the file system keeps no holes.
inline bool writeSparseCapture(const std::string& path, long offset, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fseek(f, offset - 65536, SEEK_SET);
  std::string filler(65534, 'x');
  filler += "\r\n";
  std::fwrite(filler.data(), 1, filler.size(), f);
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || st.st_blocks * 512 > 16 * 1024 * 1024) {
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace zephyn::testing
