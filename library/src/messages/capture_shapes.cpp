// capture_shapes.cpp: line reading of captures and the tag and line shapes that every reader shares.
#include "messages/capture_shapes.h"

#include "frame.h"
#include "text.h"

#include <algorithm>
#include <cstring>

namespace zphn::capture {

namespace {
constexpr size_t kReadBuffer = 64 * 1024;
// One message is read after a seek, not a whole buffer: the first read is small and each
// further one doubles, so a reader of one message reads about that message, and a reader
// of many soon reads whole buffers.
constexpr size_t kFirstRead = 4 * 1024;
}

CaptureFile::~CaptureFile() {
  if (file_) std::fclose(file_);
}

bool CaptureFile::open(const char* fileName) {
  if (!fileName || !*fileName) return false;
  file_ = std::fopen(fileName, "rb");
  if (!file_) return false;
  std::setvbuf(file_, nullptr, _IONBF, 0);  // the reader buffers by itself
  if (std::fseek(file_, 0, SEEK_END) != 0) return false;
  long end = std::ftell(file_);
  if (end < 0) return false;
  length_ = static_cast<uint32_t>(std::min<uint64_t>(static_cast<uint64_t>(end), kMaxFileLength));
  buffer_.reset(new (std::nothrow) char[kReadBuffer]);
  return buffer_ != nullptr;
}

void CaptureFile::seek(uint32_t offset) {
  atEnd_ = false;
  offset = std::min(offset, length_);
  if (offset >= bufferOffset_ && offset <= bufferOffset_ + bufferLength_) {
    next_ = static_cast<size_t>(offset - bufferOffset_);
    return;
  }
  // A reader that goes on forward (the index loader, message after message) keeps its read
  // size; one that jumps elsewhere starts small again.
  bool onward = offset >= bufferOffset_ && offset - bufferOffset_ <= bufferLength_ + kReadBuffer;
  if (!onward) readSize_ = kFirstRead;
  bufferOffset_ = offset;
  bufferLength_ = 0;
  next_ = 0;
}

// Keeps the unread bytes and reads more behind them, so that a CR can look at the
// byte after it even across a refill.
bool CaptureFile::ensure(size_t count) {
  size_t unread = bufferLength_ - next_;
  if (unread >= count) return true;
  uint64_t fileOffset = bufferOffset_ + bufferLength_;
  if (fileOffset >= length_) return false;
  std::memmove(buffer_.get(), buffer_.get() + next_, unread);
  bufferOffset_ += next_;
  next_ = 0;
  bufferLength_ = unread;
  readSize_ = std::clamp(readSize_, kFirstRead, kReadBuffer);
  size_t want = static_cast<size_t>(std::min<uint64_t>(std::min(kReadBuffer - unread, std::max(readSize_, count)),
                                                       length_ - fileOffset));
  readSize_ = std::min(readSize_ * 2, kReadBuffer);
  if (std::fseek(file_, static_cast<long>(fileOffset), SEEK_SET) != 0) return false;
  bufferLength_ += std::fread(buffer_.get() + unread, 1, want, file_);
  return bufferLength_ >= count;
}

bool CaptureFile::readLine(char* line, size_t limit) {
  size_t n = 0;
  for (;;) {
    if (!ensure(1)) {
      atEnd_ = true;
      line[n] = '\0';
      return n > 0;
    }
    char c = buffer_[next_];
    if (c == '\n') {
      ++next_;
      break;
    }
    if (c == '\r' && ensure(2) && buffer_[next_ + 1] == '\n') {
      next_ += 2;
      break;
    }
    if (n == limit) break;  // a piece of a longer line; the rest comes next
    line[n++] = c;
    ++next_;
  }
  line[n] = '\0';
  return true;
}

void assignField(void* field, const char* text, size_t length) {
  HostString handle;
  std::memcpy(&handle, field, sizeof handle);
  assignOutput(&handle, text, length);
  std::memcpy(field, &handle, sizeof handle);
}

void assignField(void* field, const char* text) { assignField(field, text, std::strlen(text)); }

bool readWholeFile(const char* fileName, std::vector<unsigned char>& bytes) {
  if (!fileName || !*fileName) return false;
  std::FILE* f = std::fopen(fileName, "rb");
  if (!f) return false;
  bytes.clear();
  unsigned char chunk[8192];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool hasTag(const char* text, const char* tag) { return compareNoCase(text, tag, std::strlen(tag)) == 0; }

bool isBeginMarker(const char* line) { return hasTag(SkipBlanks(line), "<1BOF;ZPHN"); }

bool isDeletionTag(const char* line) { return line[0] == '~' && sameLetter(line[1], 'D') && line[2] == '\t'; }

bool isItemLine(const char* line) { return line[0] == '~' && sameLetter(line[1], 'X') && line[2] == '\t'; }

namespace {
bool endsWith(const char* text, const char* tail) {
  size_t n = std::strlen(text), m = std::strlen(tail);
  return n >= m && std::memcmp(text + n - m, tail, m) == 0;
}

bool isPromptLine(const char* line) {
  return (hasTag(line, "Message !") || hasTag(line, "Messages !")) && std::strstr(line, "Read Thr New:");
}

// "There are 3 Replies." and "There is 1 Reply." but not "There is no reply.".
bool isReplyCountLine(const char* line) {
  return (hasTag(line, "There ar") || hasTag(line, "There i")) &&
         (endsWith(line, "Replies.") || endsWith(line, "Reply."));
}
}  // namespace

size_t mailSubjectTag(const char* line) {
  if (hasTag(line, "Subj: ")) return 6;
  return hasTag(line, "Reply To: ") ? 10 : 0;
}

bool isForumEndLine(const char* line) {
  return hasTag(line, "#: ") || isDeletionTag(line) || isPromptLine(line) || isReplyCountLine(line);
}

bool isDateText(const char* text) { return std::strlen(text) >= 7 && text[2] == '-' && text[6] == '-'; }

bool isFullTimeText(const char* text) { return std::strlen(text) >= 6 && text[2] == ':' && text[5] == ':'; }

bool hasTimeColon(const char* text) { return std::strlen(text) >= 3 && text[2] == ':'; }

char* nextToken(char*& cursor, const char* separators) {
  cursor += std::strspn(cursor, separators);
  if (*cursor == '\0') return nullptr;
  char* token = cursor;
  cursor += std::strcspn(cursor, separators);
  if (*cursor != '\0') *cursor++ = '\0';
  return token;
}

std::vector<char*> splitFields(char* text, const char* separators, size_t maxFields) {
  std::vector<char*> fields;
  char* cursor = text;
  while (fields.size() < maxFields) {
    char* token = nextToken(cursor, separators);
    if (!token) break;
    fields.push_back(Trim(token));
  }
  return fields;
}

ScanBuffer::ScanBuffer(const char* text) : text_(text) {}

int ScanBuffer::scan(const char* pattern) {
  line_.assign(text_.begin(), text_.end());
  line_.push_back('\0');
  size_t conversions = static_cast<size_t>(std::count(pattern, pattern + std::strlen(pattern), '%'));
  out_.assign(text_.size() + conversions + 1, '\0');
  fields_.assign(conversions + 1, nullptr);
  return ScanFields(pattern, line_.data(), out_.data(), fields_.data());
}

ForumHeader parseForumHeader(const char* trimmedLine) {
  ForumHeader header;
  ScanBuffer b(trimmedLine);
  if (b.scan("#: %d S%d/%*") == 3) {
    header.matched = true;
    header.messageNumber = fieldValue(b.field(0));
    header.section = static_cast<int16_t>(fieldValue(b.field(1)));
    header.sectionName = b.field(2);
  } else if (b.scan("#: %d (%*) S%d/%*") == 4) {
    header.matched = true;
    header.hasNote = true;
    header.messageNumber = fieldValue(b.field(0));
    header.note = b.field(1);
    header.section = static_cast<int16_t>(fieldValue(b.field(2)));
    header.sectionName = b.field(3);
  }
  return header;
}

}  // namespace zphn::capture
