// file_table.h: the engine's open output files (capture, log, captures of the host driver), written through buffers.
#pragma once

#include <array>
#include <ctime>
#include <string>
#include <string_view>

namespace zephyn::online {

class FileTable {
 public:
  static constexpr int kEntries = 12;
  static constexpr size_t kDefaultFlushSize = 4096;

  // Takes a free entry for the native path (the file is created on the first flush); -1 when none is free.
  // Output is always appended; nothing already in the file is touched.
  int open(const std::string& path, size_t flushSize = kDefaultFlushSize);
  bool isOpen(int entry) const;
  // Buffers the text, flushing when the buffer reaches its size: 0, or the error number of a failed
  // write, which also closes the entry (the unwritten rest is dropped).
  int write(int entry, std::string_view text);
  // Flushes the rest and frees the entry: 0 or the error number.
  int close(int entry);
  void closeAll();
  const std::string& path(int entry) const;
  int freeEntries() const;

 private:
  struct Entry {
    bool open = false;
    std::string path;
    std::string buffer;
    size_t flushSize = kDefaultFlushSize;
  };
  int flush(Entry& e);
  bool valid(int entry) const { return entry >= 0 && entry < kEntries; }

  std::array<Entry, kEntries> entries_;
};

// "ZPHNyymm.LOG" for the month of `t`: the pattern's first four characters, yymm, the rest.
std::string activityLogName(std::time_t t, const std::string& pattern = "ZPHNyymm.LOG");

}  // namespace zephyn::online
