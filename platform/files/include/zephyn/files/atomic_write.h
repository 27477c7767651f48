// atomic_write.h: rewriting a user's file whole or not at all (temporary file in the same folder, fsync, rename).
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace zephyn::files {

// The permissions the new content gets: the old file's (or what a newly created file gets), or
// read and write for the owner only whatever the old file had (files that hold secrets; the
// content is never readable by others, not even for a moment).
enum class Permissions { Keep, OwnerOnly };

// Replaces the file's content by bytes. On success the file holds exactly the bytes (and
// keeps its permissions); on failure it is left as it was, no temporary file remains and
// the error is returned. A symbolic link is followed: the file it names is replaced.
std::error_code writeFileAtomically(const std::string& path, std::string_view bytes,
                                    Permissions permissions = Permissions::Keep);

// The same for content written in pieces (a large copy): write() as often as needed, then
// commit(). Destroying the writer without a commit discards what was written.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(const std::string& path, Permissions permissions = Permissions::Keep);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // The first error met so far (creating the temporary file, writing); clear while all is well.
  const std::error_code& error() const { return error_; }
  // Appends bytes; false once an error has been met.
  bool write(std::string_view bytes);
  // Flushes to the disk and puts the new content in place; the first error met, if any.
  std::error_code commit();

 private:
  void discard();

  std::string target_;
  Permissions permissions_;
  std::string temporary_;
  int fd_ = -1;
  std::error_code error_;
};

}  // namespace zephyn::files
