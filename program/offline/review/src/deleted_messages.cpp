// deleted_messages.cpp: the deleted messages of a file copied with their tags restored into a scratch file, and loaded from there.
#include "zephyn/review/deleted_messages.h"

#include "zephyn/review/begin_markers.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace zephyn::review {
namespace {

// A deleted message is read up to the next deleted one; the loader ends it at the next
// message, marker or end line by itself, and cuts its text at a 32,000-byte buffer anyway.
constexpr size_t kMostBytes = 34000;

// The three bytes that "~D" and TAB replaced.
const char* tagOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Forum: return "#: ";
    case MessageKind::Mail: return "Dat";
    case MessageKind::Outbox: return "~X\t";
  }
  return "";
}

std::string readAt(int fd, uint32_t position, size_t count) {
  std::string bytes(count, '\0');
  size_t got = 0;
  while (got < count) {
    ssize_t n = ::pread(fd, bytes.data() + got, count - got, static_cast<off_t>(position - 1 + got));
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

// A file of the system's temporary folder, removed when it goes.
class ScratchFile {
 public:
  ScratchFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zephyn-deleted-XXXXXX").string();
    fd_ = ::mkstemp(pattern.data());
    if (fd_ >= 0) path_ = pattern;
  }
  ~ScratchFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  // The file holds the bytes alone.
  bool replaceWith(const std::string& bytes) {
    if (::ftruncate(fd_, 0) != 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }
  bool open() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace

std::vector<DeletedMessage> deletedMessages(const std::string& path, MessageKind kind) {
  std::vector<DeletedMessage> out;
  std::vector<uint32_t> starts = findAll(path, "\n~D\t", true);
  if (starts.empty()) return out;
  int fd = ::open(path.c_str(), O_RDONLY);
  ScratchFile scratch;
  if (fd < 0 || !scratch.open()) {
    if (fd >= 0) ::close(fd);
    return out;
  }
  // One message at a time in the scratch file, so that a copy that does not read as a message
  // cannot let the loader run on into the next one.
  for (size_t i = 0; i < starts.size(); ++i) {
    uint32_t at = starts[i] + 1;
    size_t room = i + 1 < starts.size() ? starts[i + 1] - starts[i] : kMostBytes;
    std::string bytes = readAt(fd, at, std::min(room, kMostBytes));
    if (bytes.size() < 3) continue;
    bytes.replace(0, 3, tagOf(kind));
    if (!scratch.replaceWith("\r\n" + bytes)) break;
    Message m = loadMessage(scratch.path(), 3, kind);
    if (m.state < 5) continue;  // no whole header
    if (kind == MessageKind::Forum && m.messageNumber == 0 && m.section != -1) continue;  // as the index: no message
    out.push_back({at, std::move(m)});
  }
  ::close(fd);
  return out;
}

}  // namespace zephyn::review
