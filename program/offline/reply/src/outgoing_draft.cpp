// outgoing_draft.cpp: the item line, the stored form of an item and the whole-or-nothing append to the outgoing file.
#include "zephyn/reply/outgoing_draft.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zephyn::reply {

namespace {

// Builds the text of an outgoing item and changes the outgoing file on disk. itemLine() and
// storedItem() only compose strings, cleaning fields and body lines so that the tabbed format
// still reads back; appendWhole() and markItemDeleted() do the file work and return the system's
// error. Items are added at the end and deleted by overwriting their tag, so positions noted
// earlier stay valid.
std::error_code lastError() { return std::error_code(errno, std::generic_category()); }

std::string field(const std::string& value, bool mayBeEmpty = false) {
  std::string f = value;
  for (char& c : f)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  // A value that is empty or all blanks is stored as one blank, which keeps two TABs from meeting
  // and the later fields from shifting.
  if (!mayBeEmpty && f.find_first_not_of(' ') == std::string::npos) return " ";
  return f;
}

std::string safeBodyLine(std::string line) {
  size_t start = line.find_first_not_of(" \t");
  // Leading blanks are skipped before the tag is looked for, so an indented one is caught too: "
  // ~X", TAB, "abc" becomes "  ~X abc". The line keeps its length.
  if (start != std::string::npos && line.size() >= start + 3 && line[start] == '~' &&
      (line[start + 1] == 'X' || line[start + 1] == 'D' || line[start + 1] == 'x' || line[start + 1] == 'd') &&
      line[start + 2] == '\t')
    line[start + 2] = ' ';
  return line;
}

bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A write interrupted by a signal is repeated; a short write goes on from the bytes already
    // done.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string recipientOf(const OutgoingDraft& d) { return !d.recipientId.empty() ? d.recipientId : d.recipientName; }

std::string itemLine(const OutgoingDraft& d) {
  std::string line = "~X";
  for (const std::string& f :
       {field(d.kind), std::to_string(d.section), std::to_string(d.messageNumber), std::to_string(d.threadNumber),
        std::to_string(static_cast<int>(d.sendOption)), field(d.date), field(d.time), field(d.subject),
        field(d.recipient), field(d.sender), field(d.sectionName)})
    line += "\t" + f;
  // The file name may be empty because it comes last: two TABs at the end of the line shift no
  // later field.
  return line + "\t" + field(d.fileName, true) + "\t";
}

std::string storedItem(const OutgoingDraft& draft, const std::string& body) {
  std::string out = "\r\n" + itemLine(draft) + "\r\n";
  if (draft.sendsFile()) return out;
  size_t start = 0;
  // The body is cut at LF and a CR before it dropped, so either line end comes out as CR LF. "a",
  // LF, "b" gives two lines; a final LF adds no extra empty line, and an empty body adds nothing.
  while (start < body.size()) {
    size_t end = body.find('\n', start);
    std::string line = body.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out += safeBodyLine(line) + "\r\n";
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

std::error_code appendWhole(const std::string& path, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return lastError();
  struct stat st {};
  // The size is taken before the first byte is written, since it is the length a failed append is
  // cut back to.
  if (::fstat(fd, &st) != 0) {
    std::error_code e = lastError();
    ::close(fd);
    return e;
  }
  std::error_code error;
  // A write of zero bytes fails without setting errno. Clearing it first lets that case be told
  // apart and reported as a full disk.
  errno = 0;
  if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
    error = errno ? lastError() : std::make_error_code(std::errc::no_space_on_device);
    if (::ftruncate(fd, st.st_size) != 0) {
      // The old length could not be restored either; the first error is the one to tell.
    }
  }
  if (::close(fd) != 0 && !error) error = lastError();
  return error;
}

std::error_code markItemDeleted(const std::string& path, uint32_t position) {
  if (position == 0) return std::make_error_code(std::errc::invalid_argument);
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return lastError();
  // Old and new tag are both three bytes, so the overwrite moves nothing else in the file.
  char head[3] = {};
  std::error_code error;
  // Positions count from 1 and file offsets from 0; position 0 was refused above because it would
  // give offset -1.
  off_t at = static_cast<off_t>(position) - 1;
  // A waiting item or one in doubt ("~x": the user edits it, so it is to be sent again).
  if (::pread(fd, head, 3, at) != 3 || (std::memcmp(head, "~X\t", 3) != 0 && std::memcmp(head, "~x\t", 3) != 0))
    error = std::make_error_code(std::errc::invalid_argument);
  else if (::pwrite(fd, "~D\t", 3, at) != 3 || ::fsync(fd) != 0)
    error = lastError();
  if (::close(fd) != 0 && !error) error = lastError();
  return error;
}

}  // namespace zephyn::reply
