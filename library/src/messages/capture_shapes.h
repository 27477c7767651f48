// capture_shapes.h: the line shapes and line reading that every reader of captures shares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "text.h"

namespace zphn::capture {

// The largest file position: a file is read only up to 4 GiB - 1 bytes.
constexpr uint64_t kMaxFileLength = 0xFFFFFFFFu;

/*
 * A capture opened for reading line by line. Lines end at LF; a CR just before the
 * LF belongs to the line end (so CR LF and a lone LF both end a line), any other CR
 * is text. A line longer than the reader's limit comes back in pieces of the limit;
 * a line of exactly the limit is one line. Offsets are 0-based here; the exports
 * speak 1-based positions.
 */
class CaptureFile {
 public:
  CaptureFile() = default;
  ~CaptureFile();
  CaptureFile(const CaptureFile&) = delete;
  CaptureFile& operator=(const CaptureFile&) = delete;

  bool open(const char* fileName);
  uint32_t length() const { return length_; }
  // Moves to a 0-based offset (the end of the file at most); clears the end flag.
  void seek(uint32_t offset);
  // Reads the next line of at most limit characters into line (limit + 1 bytes) without
  // its line end. False when nothing is left to read.
  bool readLine(char* line, size_t limit);
  // True once a read has run into the end of the file.
  bool atEnd() const { return atEnd_; }

 private:
  bool ensure(size_t count);  // at least count unread bytes in the buffer, unless the file ends

  std::FILE* file_ = nullptr;
  uint32_t length_ = 0;
  std::unique_ptr<char[]> buffer_;
  uint64_t bufferOffset_ = 0;  // file offset of buffer_[0]
  size_t bufferLength_ = 0;
  size_t next_ = 0;  // index in buffer_ of the next byte
  size_t readSize_ = 0;  // bytes the next read asks for: small after a seek, doubling up to the buffer
  bool atEnd_ = false;
};

// Assigns a text to a HostString field of a packed record, which may lie at any address:
// the host is handed an aligned copy of the handle, and the handle it leaves is written back.
void assignField(void* field, const char* text, size_t length);
void assignField(void* field, const char* text);

// Reads a whole file in binary; false when it cannot be opened or read.
bool readWholeFile(const char* fileName, std::vector<unsigned char>& bytes);

// --- tags and line shapes (lines are trimmed by the caller unless stated) ---

// The first n characters of text equal tag without regard to case.
bool hasTag(const char* text, const char* tag);

// A begin marker: after leading white space, "<1BOF;ZPHN" in any case.
bool isBeginMarker(const char* line);
// "~D" TAB at the start: a deleted message's first line.
bool isDeletionTag(const char* line);
// "~X" TAB at the start: an outgoing item line.
bool isItemLine(const char* line);

// The length of a mail subject line's tag: 6 for "Subj: ", 10 for "Reply To: ", else 0.
size_t mailSubjectTag(const char* trimmedLine);

// The end lines of a forum message body other than a begin marker: the next header,
// a deletion tag, the service's prompt line and its reply count line.
bool isForumEndLine(const char* trimmedLine);

// A date dd-Mon-yy ("-" 3rd and 7th) and times hh:mm:ss (":" 3rd and 6th) or hh:mm...
bool isDateText(const char* text);
bool isFullTimeText(const char* text);
bool hasTimeColon(const char* text);

// The decimal value of a field (the library's one number reader): leading white space,
// an optional sign, digits up to the first non-digit (0 without digits); wraps to 32 bits.
inline int32_t fieldValue(const char* text) { return DecimalValue(text); }

// The standard tokenizer's step: skips separators, cuts the next token at the separator
// that ends it and moves the cursor behind that; null when only separators are left.
char* nextToken(char*& cursor, const char* separators);

// Splits text at runs of the separator characters (no field is ever empty) and trims
// each field, as the standard tokenizer does. Fields point into text, which is changed.
std::vector<char*> splitFields(char* text, const char* separators, size_t maxFields);

// A forum message header line: "#: %d S%d/%*" or "#: %d (%*) S%d/%*".
struct ForumHeader {
  bool matched = false;
  bool hasNote = false;  // the second shape
  int32_t messageNumber = 0;
  int16_t section = 0;
  std::string note;  // the text in parentheses of the second shape
  std::string sectionName;
};
ForumHeader parseForumHeader(const char* trimmedLine);

// A writable copy of a text with room for the fields ScanFields makes of it.
class ScanBuffer {
 public:
  explicit ScanBuffer(const char* text);
  int scan(const char* pattern);  // ScanFields over a fresh copy of the text
  const char* field(int i) const { return fields_[static_cast<size_t>(i)]; }

 private:
  std::string text_;
  std::vector<char> line_;
  std::vector<char> out_;
  std::vector<char*> fields_;
};

}  // namespace zphn::capture
