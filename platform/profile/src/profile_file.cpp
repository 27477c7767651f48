// profile_file.cpp: private-profile reads and atomic rewrites of one file by name.
#include "zephyn/profile/profile.h"

#include "document_cache.h"

#include "zephyn/files/atomic_write.h"
#include "zephyn/text/ascii.h"

#include <climits>

namespace zephyn::profile {

using namespace text;

// Reads and edits one profile file through a parsed document. A read asks for the document again
// each time and looks the name up in it; a change goes through edit, which loads, applies a
// callback, serializes, and replaces the file only if the callback reports a change. Numbers are
// read as far as their digits go: "12abc" gives 12, "abc" gives 0, and a value beyond the range of
// long is clamped to LONG_MIN or LONG_MAX.
long leadingNumber(std::string_view text) {
  std::string_view t = trimView(text);
  size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
  long n = 0;
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
    int digit = t[i] - '0';
    // Testing before the multiplication keeps n * 10 + digit from overflowing, which is undefined
    // for a signed long.
    if (n > (LONG_MAX - digit) / 10) return negative ? LONG_MIN : LONG_MAX;
    n = n * 10 + digit;
  }
  return negative ? -n : n;
}

ProfileFile::ProfileFile(std::string_view name, FileAccess access) : path_(resolveProfileName(name)), access_(access) {}

// The load error is dropped, so a reader cannot tell an unreadable file from an absent key.
ProfileDocument ProfileFile::load() const {
  std::error_code ignored;
  return detail::loadDocument(path_, ignored);
}

std::optional<std::string> ProfileFile::find(std::string_view section, std::string_view key) const {
  return load().value(section, key);
}

std::string ProfileFile::readString(std::string_view section, std::string_view key, std::string_view fallback) const {
  std::optional<std::string> v = find(section, key);
  return v ? *v : std::string(fallback);
}

long ProfileFile::readNumber(std::string_view section, std::string_view key, long fallback) const {
  std::optional<std::string> v = find(section, key);
  // The fallback stands only for an absent key; an empty value is present and reads as 0.
  return v ? leadingNumber(*v) : fallback;
}

std::vector<std::string> ProfileFile::keys(std::string_view section) const { return load().keys(section); }

std::vector<std::pair<std::string, std::string>> ProfileFile::entries(std::string_view section) const {
  return load().entries(section);
}

std::vector<std::string> ProfileFile::sections() const { return load().sections(); }

std::error_code ProfileFile::edit(const std::function<bool(ProfileDocument&)>& change) {
  std::error_code error;
  ProfileDocument doc = detail::loadDocument(path_, error);
  bool missing = error == std::errc::no_such_file_or_directory;
  // A missing file goes on as a document to fill; another load error stops here, before unread
  // content could be replaced.
  if (error && !missing) return error;
  if (!change(doc)) return {};
  std::string bytes = doc.serialize();
  error = files::writeFileAtomically(path_, bytes,
                                     access_ == FileAccess::Private ? files::Permissions::OwnerOnly : files::Permissions::Keep);
  // Remembered only after a successful write, since otherwise the file does not hold these bytes.
  if (!error) detail::rememberWritten(path_, bytes, doc);
  return error;
}

std::error_code ProfileFile::write(std::string_view section, std::string_view key, std::optional<std::string_view> value) {
  if (path_ == userProfilePath()) ensureUserConfigDirectory();
  return edit([&](ProfileDocument& doc) {
    return value ? doc.set(section, key, *value) : doc.removeKey(section, key);
  });
}

std::error_code ProfileFile::removeSection(std::string_view section) {
  return edit([&](ProfileDocument& doc) { return doc.removeSection(section); });
}

}  // namespace zephyn::profile
