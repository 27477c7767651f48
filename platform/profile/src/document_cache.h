// document_cache.h: profile files parsed once per change, shared by every reader in the process.
#pragma once

#include "zephyn/profile/profile_document.h"

#include <string>
#include <system_error>

namespace zephyn::profile::detail {

// The file's document as it is on disk now. The file's identity, size and times tell whether the
// parse kept from an earlier read still holds; a file changed less than the file system's timestamp
// granularity before that read is compared byte by byte on every read until that time has passed,
// so that a rewrite that leaves size and times alone is not missed. A missing file gives an empty document and
// std::errc::no_such_file_or_directory, one that cannot be read an empty document and its error.
ProfileDocument loadDocument(const std::string& path, std::error_code& error);

// After this process rewrote the file with these bytes: the document it now holds.
void rememberWritten(const std::string& path, const std::string& bytes, const ProfileDocument& document);

// Forgets every file (for a test that changes files behind the cache's back in the same instant).
void forgetAll();

}  // namespace zephyn::profile::detail
