// files.h: the files of a transfer: where a host-named download goes, the partial file that
// becomes the download only when complete, and the file read for an upload.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace zephyn::bplus {

// The local path for a name the host gave. The exact name the program itself answered at
// "COMPUTER:" stands for `answeredPath`; any other name is host input and is stored under its
// base name (after the last "\", "/" or ":", cut to 200 bytes) in the download directory, so
// that it cannot reach outside it; when a file of that name is there already, under the first
// free name of NAME(1).EXT, NAME(2).EXT ..., so that it replaces none.
std::string localPathFor(std::string_view hostName, std::string_view downloadDirectory,
                         std::string_view answeredName = {}, std::string_view answeredPath = {});

// A download in progress. Bytes go to "<target>.part"; only a completed transfer renames it to
// the target, so an interrupted one never leaves a file that looks complete. The partial file
// is what a later transfer resumes from.
class DownloadFile {
public:
    DownloadFile() = default;
    DownloadFile(const DownloadFile&) = delete;
    DownloadFile& operator=(const DownloadFile&) = delete;
    ~DownloadFile();

    static std::string partialPath(std::string_view target) { return std::string(target) + ".part"; }

    // Opens the partial file; with keepExisting its bytes stay and writing continues after them.
    // Returns 0 or the system's error number.
    int open(const std::string& target, bool keepExisting);
    // Opens a partial file that starts as a copy of the target already on disk, so that a resume can
    // check (and the host complete) a file that arrived before. The target itself stays untouched
    // until commit; a partial file that got nothing beyond the copy is removed when abandoned.
    int openFromTarget(const std::string& target);
    uint64_t size() const { return size_; }
    // The resume check: the CRC (from 0xFFFF) of the bytes already held, read in 1024-byte blocks.
    std::optional<uint16_t> heldCheck();
    int write(const char* data, size_t n);
    int restart();                  // drop what is held and start again from byte 0
    // Writes out, syncs, gives the file the host's date and time when known, and renames it to the target.
    int commit(std::optional<std::time_t> modified = std::nullopt);
    void abandon(bool keepPartial); // close; remove the partial file unless it is kept for resume
    bool isOpen() const { return fd_ >= 0; }

private:
    int flush();
    std::string target_, partial_;
    int fd_ = -1;
    uint64_t size_ = 0;
    std::optional<uint64_t> copiedFromTarget_;  // the size of the target's copy the partial file began with
    std::string buffer_;
};

// The file read for an upload.
class UploadFile {
public:
    UploadFile() = default;
    UploadFile(const UploadFile&) = delete;
    UploadFile& operator=(const UploadFile&) = delete;
    ~UploadFile();

    int open(const std::string& path);  // 0 or the system's error number
    uint64_t size() const { return size_; }
    std::string date() const { return date_; }   // yyyymmdd of the last change, local time
    long seconds() const { return seconds_; }    // its time, seconds after midnight
    // Reads the next block of at most n bytes; an empty result at the end of the file.
    std::optional<std::string> read(size_t n);

private:
    int fd_ = -1;
    uint64_t size_ = 0;
    std::string date_;
    long seconds_ = 0;
};

} // namespace zephyn::bplus
