// download_file.cpp: the download's path rule and its partial file, renamed only when complete.
#include "zephyn/bplus/checks.h"
#include "zephyn/bplus/files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zephyn::bplus {

namespace {

constexpr size_t kWriteBuffer = 64 * 1024;
// A base name of at most this many bytes leaves room for "(n)" and ".part" in the 255 bytes a
// name may have here.
constexpr size_t kLongestBaseName = 200;

// Cuts a long name to fit, keeping a short extension.
std::string shortened(std::string base)
{
    if (base.size() <= kLongestBaseName)
        return base;
    size_t dot = base.rfind('.');
    std::string extension = dot != std::string::npos && base.size() - dot <= 16 ? base.substr(dot) : "";
    return base.substr(0, kLongestBaseName - extension.size()) + extension;
}

std::string safeBaseName(std::string_view hostName)
{
    size_t cut = hostName.find_last_of("\\/:");
    std::string base(cut == std::string_view::npos ? hostName : hostName.substr(cut + 1));
    for (char& c : base)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '_';
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    if (base.empty() || base == "." || base == "..")
        base = "DOWNLOAD.DAT";
    return shortened(base);
}

bool taken(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The first of NAME.EXT, NAME(1).EXT, NAME(2).EXT ... in the directory that no file has yet.
std::string unusedPath(const std::string& directory, const std::string& base)
{
    size_t dot = base.rfind('.');
    if (dot == 0 || dot == std::string::npos)
        dot = base.size();
    std::string path = directory + base;
    for (int n = 1; taken(path); ++n)
        path = directory + base.substr(0, dot) + "(" + std::to_string(n) + ")" + base.substr(dot);
    return path;
}

int writeAll(int fd, const char* data, size_t n)
{
    while (n > 0) {
        ssize_t done = ::write(fd, data, n);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += done;
        n -= static_cast<size_t>(done);
    }
    return 0;
}

} // namespace

std::string localPathFor(std::string_view hostName, std::string_view downloadDirectory,
                         std::string_view answeredName, std::string_view answeredPath)
{
    if (!answeredName.empty() && hostName == answeredName)
        return std::string(answeredPath.empty() ? answeredName : answeredPath);
    std::string directory(downloadDirectory);
    if (!directory.empty() && directory.back() != '/')
        directory.push_back('/');
    // A name the host chose never replaces a file already there: the download directory may
    // be the program's own, with the user's settings and captures in it.
    return unusedPath(directory, safeBaseName(hostName));
}

DownloadFile::~DownloadFile() { abandon(true); }

int DownloadFile::open(const std::string& target, bool keepExisting)
{
    abandon(true);
    copiedFromTarget_.reset();
    target_ = target;
    partial_ = partialPath(target);
    int flags = O_RDWR | O_CREAT | O_CLOEXEC | (keepExisting ? 0 : O_TRUNC);
    fd_ = ::open(partial_.c_str(), flags, 0644);
    if (fd_ < 0)
        return errno;
    off_t end = ::lseek(fd_, 0, SEEK_END);
    size_ = end > 0 ? static_cast<uint64_t>(end) : 0;
    return 0;
}

int DownloadFile::openFromTarget(const std::string& target)
{
    int from = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return errno;
    int error = open(target, false);
    while (error == 0) {
        ssize_t copied = ::copy_file_range(from, nullptr, fd_, nullptr, 1 << 20, 0);
        if (copied < 0 && errno == EINTR)
            continue;
        if (copied < 0)
            error = errno;
        if (copied <= 0)
            break;
        size_ += static_cast<uint64_t>(copied);
    }
    ::close(from);
    if (error != 0) {
        abandon(false);
        return error;
    }
    copiedFromTarget_ = size_;
    return 0;
}

std::optional<uint16_t> DownloadFile::heldCheck()
{
    if (fd_ < 0 || flush() != 0)
        return std::nullopt;
    Crc16 crc;  // from 0xFFFF: the 0x84 0xCF prefix taken from 0
    char block[1024];
    uint64_t left = size_;
    off_t at = 0;
    while (left > 0) {
        ssize_t got = ::pread(fd_, block, sizeof block, at);
        if (got <= 0)
            return std::nullopt;
        crc.add(reinterpret_cast<const uint8_t*>(block), static_cast<size_t>(got));
        at += got;
        left -= std::min<uint64_t>(left, static_cast<uint64_t>(got));
    }
    return crc.value();
}

int DownloadFile::write(const char* data, size_t n)
{
    if (fd_ < 0)
        return EBADF;
    buffer_.append(data, n);
    size_ += n;
    return buffer_.size() >= kWriteBuffer ? flush() : 0;
}

int DownloadFile::flush()
{
    int error = writeAll(fd_, buffer_.data(), buffer_.size());
    buffer_.clear();
    return error;
}

int DownloadFile::restart()
{
    if (fd_ < 0)
        return EBADF;
    buffer_.clear();
    size_ = 0;
    copiedFromTarget_.reset();
    if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) < 0)
        return errno;
    return 0;
}

int DownloadFile::commit(std::optional<std::time_t> modified)
{
    if (fd_ < 0)
        return EBADF;
    int error = flush();
    if (error == 0 && modified) {
        // The date is a courtesy: a file system that keeps none still gets the whole file.
        const struct timespec times[2] = {{0, UTIME_NOW}, {*modified, 0}};
        ::futimens(fd_, times);
    }
    if (error == 0 && ::fsync(fd_) != 0)
        error = errno;
    if (::close(fd_) != 0 && error == 0)
        error = errno;
    fd_ = -1;
    if (error == 0 && std::rename(partial_.c_str(), target_.c_str()) != 0)
        error = errno;
    return error;
}

void DownloadFile::abandon(bool keepPartial)
{
    // A copy of the target with nothing added is no partial download: the target holds the same bytes.
    if (copiedFromTarget_ && size_ <= *copiedFromTarget_)
        keepPartial = false;
    if (fd_ >= 0) {
        if (keepPartial)
            flush();
        ::close(fd_);
        fd_ = -1;
    }
    buffer_.clear();
    if (!keepPartial && !partial_.empty())
        ::unlink(partial_.c_str());
}

} // namespace zephyn::bplus
