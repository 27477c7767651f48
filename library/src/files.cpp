// files.cpp: the file and path exports: statistics, last-write dates in the packed form, split, merge, absolute path.
#include "frame.h"
#include "paths.h"
#include "text.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace zphn {
namespace {

// The operating system's file error codes, as the file calls report them.
enum : int16_t { kFileNotFound = 2, kPathNotFound = 3, kTooManyOpenFiles = 4, kAccessDenied = 5, kInvalidHandle = 6 };

bool parentMissing(const char* path) {
  if (!path) return false;
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  return !parent.empty() && !fs::exists(parent, ec);
}

// ENOENT alone does not say which part of the path is absent, so the parent is looked up:
// "gone/a.txt" gives 3 when "gone" does not exist and 2 when it does. A bare name has no parent
// and gives 2. Errors not listed come back as 5.
int16_t errorCodeOf(int error, const char* path) {
  switch (error) {
    case ENOENT: return parentMissing(path) ? kPathNotFound : kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return kPathNotFound;
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case EBADF: return kInvalidHandle;
    default: return kAccessDenied;
  }
}

// Opens the file for reading only, as the date calls do, so a read-only file works too.
class ReadOnlyFile {
 public:
  // Members are initialised in the order they are declared, file_ before error_, so errno is read
  // right after fopen; swapping the two fields would read it too early.
  explicit ReadOnlyFile(const char* path) : file_(path ? std::fopen(path, "rb") : nullptr), error_(errno) {
    // No fopen ran for a null path, so errno is stale; ENOENT makes the callers answer 2.
    if (!path) error_ = ENOENT;
  }
  ~ReadOnlyFile() {
    if (file_) std::fclose(file_);
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  bool open() const { return file_ != nullptr; }
  int error() const { return error_; }

 private:
  std::FILE* file_;
  int error_;
};

std::time_t secondsOf(fs::file_time_type t) {
  return std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(t)));
}

fs::file_time_type fileTimeOf(std::time_t seconds) {
  return std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(seconds));
}

// Local time to the packed words; years before 1980 or after 2107 are held at the ends.
void packFileTime(std::time_t seconds, uint16_t& date, uint16_t& time) {
  std::tm local{};
  // localtime returns a pointer to shared storage, so the result is copied at once. On null, local
  // stays zeroed, year becomes -80 and the 1980 floor below applies.
  if (std::tm* t = std::localtime(&seconds)) local = *t;
  int year = local.tm_year + 1900 - 1980;
  if (year < 0) {
    date = (1 << 5) | 1;  // 1980-01-01 00:00:00
    time = 0;
    return;
  }
  // The year has seven bits. Only the year is held, so a date in 2110 keeps its month, day and
  // time but reads 2107.
  if (year > 127) year = 127;
  // Year in bits 9-15, month in 5-8, day in 0-4: 2024-03-15 gives 44 << 9 | 3 << 5 | 15 = 0x586F.
  date = static_cast<uint16_t>((year << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
  // Seconds are stored halved to fit five bits, so odd ones lose one: 13:45:31 packs to 0x6DAF and
  // unpacks as 13:45:30.
  time = static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
}

// The packed words as local time; out-of-range fields roll over as the calendar does.
std::time_t unpackFileTime(uint16_t date, uint16_t time) {
  std::tm local{};
  local.tm_year = (date >> 9) + 1980 - 1900;
  // tm_mon counts from 0. A date word of 0 gives month -1 and day 0, which mktime turns into 30
  // November 1979.
  local.tm_mon = ((date >> 5) & 0x0F) - 1;
  local.tm_mday = date & 0x1F;
  local.tm_hour = time >> 11;
  local.tm_min = (time >> 5) & 0x3F;
  local.tm_sec = (time & 0x1F) * 2;
  // -1 lets mktime work out whether summer time applied on that date; 0 would move summer dates by
  // an hour.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

uint32_t clampedSeconds(std::time_t seconds) {
  // Tested before the cast, which would turn a negative time into a huge one and give the upper
  // limit instead of 0.
  if (seconds < 0) return 0;
  return static_cast<uint64_t>(seconds) > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(seconds);
}

enum : uint16_t { kModeFile = 0x8100, kModeWritable = 0x0080, kModeDirectory = 0x4140, kModeDevice = 0x2180 };

// A path without a drive letter stands on the current drive, which this platform calls C:.
int16_t driveNumberOf(const char* path) {
  return hasDrive(path) ? static_cast<int16_t>(asciiUpper(path[0]) - 'A') : 2;
}

void fillRecord(FileStatistics& record, int16_t device, uint16_t mode, uint32_t size, uint32_t seconds) {
  record = FileStatistics{};
  record.device = device;
  record.mode = mode;
  record.links = 1;
  record.rdev = device;
  record.size = size;
  record.accessTime = record.modifyTime = record.changeTime = seconds;
}

// Fills the record for a path that exists; false when it does not.
bool statPath(const char* path, FileStatistics& record) {
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return false;
  int16_t drive = driveNumberOf(path);
  fs::file_time_type written = fs::last_write_time(path, ec);
  uint32_t seconds = ec ? 0 : clampedSeconds(secondsOf(written));
  if (fs::is_directory(status)) {
    fillRecord(record, drive, kModeDirectory, 0, seconds);
  } else if (fs::is_regular_file(status)) {
    uintmax_t size = fs::file_size(path, ec);
    // A size past 32 bits is held at the maximum; plain truncation would show a 5 GiB file as 1
    // GiB.
    uint32_t size32 = ec ? 0 : (size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size));
    bool writable = (status.permissions() & fs::perms::owner_write) != fs::perms::none;
    fillRecord(record, drive, kModeFile | (writable ? kModeWritable : 0), size32, seconds);
  } else {  // character and other devices
    fillRecord(record, -1, kModeDevice, 0, 0);
  }
  return true;
}

std::string currentDirectory() {
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  return ec ? std::string("/") : cwd.string();
}

// The path is tried as given first. Only one holding a separator or a dot is then resolved against
// the current directory and tried again; a plain name fails at once. The result is built in a
// local, so the caller's record is untouched when -1 is returned, and a null record just asks
// whether the path exists.
int16_t fileStats(const char* path, FileStatistics* record) {
  FileStatistics filled{};
  bool found = path && statPath(path, filled);
  if (!found && path && std::strpbrk(path, "\\/.")) {
    std::optional<std::string> full = fullPath(path, currentDirectory());
    // A drive root is answered without looking at the disk: a directory dated 1980-01-01 00:00
    // local time.
    if (full && isDriveRoot(*full)) {
      fillRecord(filled, driveNumberOf(full->c_str()), kModeDirectory, 0,
                 clampedSeconds(unpackFileTime((1 << 5) | 1, 0)));
      found = true;
    } else if (full) {
      found = statPath(full->c_str(), filled);
    }
  }
  if (!found) return -1;
  if (record) *record = filled;
  return 0;
}

int16_t getFileDate(const char* path, uint16_t* date, uint16_t* time) {
  ReadOnlyFile file(path);
  if (!file.open()) return errorCodeOf(file.error(), path);
  std::error_code ec;
  fs::file_time_type written = fs::last_write_time(path, ec);
  if (ec) return errorCodeOf(ec.value(), path);
  uint16_t d = 0, t = 0;
  packFileTime(secondsOf(written), d, t);
  if (date) *date = d;
  if (time) *time = t;
  return 0;
}

int16_t setFileDate(const char* path, uint16_t date, uint16_t time) {
  // The open only checks that the file can be reached and supplies the error code; the date itself
  // is set through the path, not this handle.
  ReadOnlyFile file(path);
  if (!file.open()) return errorCodeOf(file.error(), path);
  std::error_code ec;
  fs::last_write_time(path, fileTimeOf(unpackFileTime(date, time)), ec);
  return ec ? errorCodeOf(ec.value(), path) : 0;
}

// Runs an export's body; memory that cannot be had gives the failure value.
template <typename Result, typename Body>
Result guarded(Result failure, Body body) noexcept {
  // Everything thrown is caught, since the function is noexcept and an escaping exception would
  // end the process.
  try {
    return body();
  } catch (...) {
    return failure;
  }
}

HostString newPathString(const std::string& path) { return newHostString(path.data(), path.size()); }

}  // namespace
}  // namespace zphn

ZPHN_API int16_t FILESTATS(const char* path, FileStatistics* record) {
  return zphn::guarded<int16_t>(-1, [&] { return zphn::fileStats(path, record); });
}

ZPHN_API int16_t GETFILEDATE(const char* path, uint16_t* date, uint16_t* time) {
  return zphn::guarded<int16_t>(zphn::kAccessDenied, [&] { return zphn::getFileDate(path, date, time); });
}

ZPHN_API int16_t SETFILEDATE(const char* path, uint16_t date, uint16_t time) {
  return zphn::guarded<int16_t>(zphn::kAccessDenied, [&] { return zphn::setFileDate(path, date, time); });
}

ZPHN_API HostString FULLPATH(const char* path) {
  return zphn::guarded<HostString>(0, [&] {
    std::optional<std::string> full = zphn::fullPath(path, zphn::currentDirectory());
    // A path that cannot be resolved gives an empty text, not the failure value.
    return zphn::newPathString(full ? *full : std::string());
  });
}

ZPHN_API HostString MAKEPATH(const char* drive, const char* directory, const char* name, const char* extension) {
  return zphn::guarded<HostString>(0, [&] { return zphn::newPathString(zphn::makePath(drive, directory, name, extension)); });
}

ZPHN_API int16_t SPLITPATH(const char* path, HostString* drive, HostString* directory, HostString* name,
                           HostString* extension) {
  return zphn::guarded<int16_t>(0, [&] {
    // The path is split before any output is assigned, so an exception here leaves all four
    // variables as they were. assignOutput skips a null variable, so a caller can ask for some
    // parts only.
    zphn::PathParts parts = zphn::splitPath(path);
    zphn::assignOutput(drive, parts.drive.data(), parts.drive.size());
    zphn::assignOutput(directory, parts.directory.data(), parts.directory.size());
    zphn::assignOutput(name, parts.name.data(), parts.name.size());
    zphn::assignOutput(extension, parts.extension.data(), parts.extension.size());
    return int16_t{0};
  });
}
