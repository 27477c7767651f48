// file_table.cpp: buffered append-only output files.
#include "zephyn/online/file_table.h"

#include "clock_text.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace zephyn::online {

// Collects text for output files in a fixed number of entries and appends it to disk in larger
// pieces. Opening only claims a free entry, or gives -1 when none is left; the file itself is
// opened for each flush that has text and closed again after it. A bad path therefore shows up as
// an error from a later write, flush or close. A failed write or flush also gives the entry up.
int FileTable::open(const std::string& path, size_t flushSize) {
  for (int i = 0; i < kEntries; ++i) {
    Entry& e = entries_[i];
    if (e.open) continue;
    e.open = true;
    e.path = path;
    e.buffer.clear();
    e.flushSize = flushSize;
    return i;
  }
  return -1;
}

bool FileTable::isOpen(int entry) const { return valid(entry) && entries_[entry].open; }

int FileTable::flush(Entry& e) {
  if (e.buffer.empty()) return 0;
  int fd = ::open(e.path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  size_t done = 0;
  int error = 0;
  while (done < e.buffer.size()) {
    size_t want = e.buffer.size() - done;
    // failAfter_ is a budget of bytes that may still be written before failError_ is returned; the
    // largest size_t value means no limit.
    if (failAfter_ == 0) {
      error = failError_;
      break;
    }
    if (want > failAfter_) want = failAfter_;
    ssize_t n = ::write(fd, e.buffer.data() + done, want);
    if (n > 0 && failAfter_ != static_cast<size_t>(-1)) failAfter_ -= static_cast<size_t>(n);
    if (n < 0 && errno == EINTR) continue;
    // A write that takes nothing counts as EIO, since repeating it could loop forever.
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (::close(fd) != 0 && !error) error = errno;
  e.buffer.clear();
  return error;
}

int FileTable::write(int entry, std::string_view text) {
  if (!isOpen(entry)) return EBADF;
  Entry& e = entries_[entry];
  e.buffer.append(text);
  if (e.buffer.size() < e.flushSize) return 0;
  int error = flush(e);
  if (error) e.open = false;
  return error;
}

int FileTable::flush(int entry) {
  if (!isOpen(entry)) return EBADF;
  int error = flush(entries_[entry]);
  if (error) entries_[entry].open = false;
  return error;
}

int FileTable::close(int entry) {
  if (!isOpen(entry)) return 0;
  Entry& e = entries_[entry];
  int error = flush(e);
  e.open = false;
  return error;
}

void FileTable::closeAll() {
  for (int i = 0; i < kEntries; ++i) close(i);
}

// The path stays readable after a close, until open reuses the entry.
const std::string& FileTable::path(int entry) const {
  static const std::string none;
  return valid(entry) ? entries_[entry].path : none;
}

int FileTable::freeEntries() const {
  int n = 0;
  for (const auto& e : entries_) n += e.open ? 0 : 1;
  return n;
}

std::string activityLogName(std::time_t t, const std::string& pattern) {
  std::string head = pattern.substr(0, 4);
  std::string rest = pattern.size() > 8 ? pattern.substr(8) : "";
  return head + yearMonthYYMM(t) + rest;
}

}  // namespace zephyn::online
