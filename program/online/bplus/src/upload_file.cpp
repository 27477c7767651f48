// upload_file.cpp: the file an upload reads, with its size, date and time.
#include "zephyn/bplus/files.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zephyn::bplus {

// Reads a local file in blocks for an upload, with its size and local modification time captured
// once at open. Transfer opens it, then calls read() until an empty block marks the end. The
// descriptor stays open until destruction.
UploadFile::~UploadFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int UploadFile::open(const std::string& path)
{
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        return errno;
    struct stat st {};
    // A directory can be opened read-only, so the type is checked here; anything but a regular
    // file yields EISDIR.
    int error = ::fstat(fd_, &st) != 0 ? errno : (S_ISREG(st.st_mode) ? 0 : EISDIR);
    if (error != 0) {
        ::close(fd_);
        // Keeps the destructor from closing the descriptor again and makes read() return nullopt.
        fd_ = -1;
        return error;
    }
    size_ = static_cast<uint64_t>(st.st_size);
    struct tm local {};
    localtime_r(&st.st_mtime, &local);
    char date[32];
    std::snprintf(date, sizeof date, "%04d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    date_ = date;
    seconds_ = local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
    return 0;
}

std::optional<std::string> UploadFile::read(size_t n)
{
    if (fd_ < 0)
        return std::nullopt;
    std::string block(n, '\0');
    size_t got = 0;
    // A single ::read may return less than asked; looping means a short block occurs only at end
    // of file.
    while (got < n) {
        ssize_t r = ::read(fd_, block.data() + got, n - got);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return std::nullopt;
        if (r == 0)
            break;
        got += static_cast<size_t>(r);
    }
    block.resize(got);
    return block;
}

} // namespace zephyn::bplus
