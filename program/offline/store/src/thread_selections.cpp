// thread_selections.cpp: reading and rewriting the thread selection file (section, thread records).
#include "zephyn/store/thread_selections.h"

#include "binary_file.h"

namespace zephyn::store {

// Converts marks to and from 6-byte records, the section first and the thread number from byte 2,
// and derives the selection file's name from the capture's. An empty list is stored as no file.
std::optional<std::vector<ThreadMark>> readThreadMarks(const std::string& path) {
  std::optional<std::string> bytes = readFileOrEmpty(path);
  if (!bytes) return std::nullopt;
  std::vector<ThreadMark> marks;
  for (size_t at = 0; at + kThreadMarkSize <= bytes->size(); at += kThreadMarkSize) {
    const char* p = bytes->data() + at;
    // The cast restores the sign: bytes FF FF read as 65535 and become section -1.
    marks.push_back({static_cast<int16_t>(readLe16(p)), readLe32(p + 2)});
  }
  return marks;
}

std::error_code writeThreadMarks(const std::string& path, const std::vector<ThreadMark>& marks) {
  std::string bytes;
  for (const ThreadMark& m : marks) {
    appendLe16(bytes, static_cast<uint16_t>(m.section));
    appendLe32(bytes, m.thread);
  }
  return replaceOrDelete(path, bytes);
}

size_t threadMarkCount(const std::string& path) { return fileLength(path) / kThreadMarkSize; }

std::optional<std::string> threadMarksFileFor(const std::string& capturePath) {
  size_t slash = capturePath.find_last_of("/\\");
  size_t dot = capturePath.rfind('.');
  // A dot before the last slash belongs to a folder name, as in "a.b/c", and starts no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
  // In "A.M" the dot is at 1, and 1 + 2 reaches the size of 3: there is no second letter to
  // replace.
  if (dot + 2 >= capturePath.size()) return std::nullopt;
  std::string marks = capturePath;
  marks[dot + 2] = 'X';
  return marks;
}

}  // namespace zephyn::store
