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
  // Writes what is buffered now (before the host is told to delete what it sent): 0 or the error number,
  // which also closes the entry.
  int flush(int entry);
  // Flushes the rest and frees the entry: 0 or the error number.
  int close(int entry);
  // For tests: once `bytes` more have been written in all, every write fails with `error` (a disk that fills).
  void failWritesAfter(size_t bytes, int error) {
    failAfter_ = bytes;
    failError_ = error;
  }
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
  size_t failAfter_ = static_cast<size_t>(-1);
  int failError_ = 0;
};

// "ZPHNyymm.LOG" for the month of `t`: the pattern's first four characters, yymm, the rest.
std::string activityLogName(std::time_t t, const std::string& pattern = "ZPHNyymm.LOG");

}  // namespace zephyn::online
