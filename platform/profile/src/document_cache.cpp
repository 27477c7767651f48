// document_cache.cpp: the process's parsed profile files, checked against the file system on every read.
#include "document_cache.h"

#include "zephyn/files/read_file.h"

#include <sys/stat.h>
#include <time.h>

#include <mutex>
#include <unordered_map>

namespace zephyn::profile::detail {

namespace {

// Coarse enough for every file system a program directory may be on (FAT keeps 2 s).
constexpr long long kTimestampGranularityNs = 2'000'000'000LL;
// Far more files than the program reads; past it the cache starts again rather than grow.
constexpr size_t kMostFiles = 256;

long long nanoseconds(const timespec& t) { return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec; }

long long now() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return nanoseconds(t);
}

struct Identity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long modified = 0, changed = 0;
  bool operator==(const Identity&) const = default;
};

Identity identityOf(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_size, nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
}

struct Entry {
  Identity identity;
  std::string bytes;
  ProfileDocument document;
  long long checkedAt = 0;   // when the bytes were last known to be the file's
  // Every write sets the change time to the (coarse) present and nothing can set it back, so once a
  // check lies a granularity past it, any later write shows in the identity. Until then a rewrite
  // in the same tick, to the same size, could look like no change at all.
  bool mayHaveChangedUnseen() const { return checkedAt - kTimestampGranularityNs <= identity.changed; }
};

std::mutex& cacheLock() {
  static std::mutex m;
  return m;
}

std::unordered_map<std::string, Entry>& entries() {
  static std::unordered_map<std::string, Entry> e;
  return e;
}

void store(const std::string& path, Entry entry) {
  auto& all = entries();
  if (all.size() >= kMostFiles && all.find(path) == all.end()) all.clear();
  entry.document.index();   // indexed before it is shared, so no reader changes it
  all[path] = std::move(entry);
}

}  // namespace

ProfileDocument loadDocument(const std::string& path, std::error_code& error) {
  error.clear();
  struct stat st {};
  std::lock_guard<std::mutex> guard(cacheLock());
  auto& all = entries();
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    // Missing, or not a plain file (a device, a folder): read as it is, never kept.
    all.erase(path);
    std::string content;
    error = files::readWholeFile(path, content);
    return error ? ProfileDocument() : ProfileDocument::parse(content);
  }
  const Identity identity = identityOf(st);
  auto it = all.find(path);
  if (it != all.end() && it->second.identity == identity && !it->second.mayHaveChangedUnseen())
    return it->second.document;

  long long readAt = now();
  std::string content;
  if ((error = files::readWholeFile(path, content))) {
    all.erase(path);
    return ProfileDocument();
  }
  if (it != all.end() && it->second.identity == identity && it->second.bytes == content) {
    it->second.checkedAt = readAt;
    return it->second.document;
  }
  ProfileDocument document = ProfileDocument::parse(content);
  // Kept only when nothing changed the file while it was read.
  struct stat after {};
  if (::stat(path.c_str(), &after) == 0 && identityOf(after) == identity)
    store(path, Entry{identity, std::move(content), document, readAt});
  else
    all.erase(path);
  return document;
}

void rememberWritten(const std::string& path, const std::string& bytes, const ProfileDocument& document) {
  struct stat st {};
  std::lock_guard<std::mutex> guard(cacheLock());
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    entries().erase(path);
    return;
  }
  // Written a moment ago: checked now, so another rewrite in the same instant is still caught.
  store(path, Entry{identityOf(st), bytes, document, now()});
}

void forgetAll() {
  std::lock_guard<std::mutex> guard(cacheLock());
  entries().clear();
}

}  // namespace zephyn::profile::detail
