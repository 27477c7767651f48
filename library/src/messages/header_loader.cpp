// header_loader.cpp: fills the section list boxes and the section combo box from a header scan capture.
#include "frame.h"
#include "messages/capture_shapes.h"
#include "text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace zphn {
namespace {

// Each thread line of a capture becomes an entry in the list box of its section, and the first
// thread met for a section also adds that section to a combo box. Threads recorded in a companion
// file, whose name is derived from the capture's, are selected as they are added. W42LOADCTLS
// fills the control table one slot at a time and must have done so before W42LOADHDRS walks the
// capture. The walk returns the date found in a begin marker, or an empty string.
constexpr size_t kLineLimit = 127;

// --- the selection file ---

// The capture's name with the extension's second character (the one two places after
// the dot) replaced by "X": ".MQS" gives ".MXS". Empty when the extension is too short.
std::string selectionFileName(const std::string& capture) {
  size_t separator = capture.find_last_of("/\\");
  size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
  if (capture.size() >= 2 && capture.size() - 2 >= nameStart && capture.compare(capture.size() - 2, 2, "..") == 0)
    return {};
  size_t dot = capture.find_last_of('.');
  // A dot before nameStart belongs to a directory and does not count. For "A.MQS" the dot is at 1
  // and index 3 is replaced; "A.M" has no index 3, so there is no selection file.
  if (dot == std::string::npos || dot < nameStart || dot + 2 >= capture.size()) return {};
  std::string name = capture;
  name[dot + 2] = 'X';
  return name;
}

struct Selection {
  int16_t section;
  uint32_t thread;
  bool operator<(const Selection& o) const { return section != o.section ? section < o.section : thread < o.thread; }
  bool operator==(const Selection& o) const { return section == o.section && thread == o.thread; }
};

// Flat little-endian records of 6 bytes; a partial record at the end is ignored.
std::vector<Selection> readSelections(const std::string& fileName) {
  std::vector<Selection> selections;
  std::vector<unsigned char> bytes;
  if (fileName.empty() || !capture::readWholeFile(fileName.c_str(), bytes)) return selections;
  // The bytes 04 00 7B 00 00 00 give section 4, thread 123.
  for (size_t at = 0; at + 6 <= bytes.size(); at += 6) {
    const unsigned char* r = bytes.data() + at;
    uint16_t section = static_cast<uint16_t>(r[0] | (r[1] << 8));
    uint32_t thread = static_cast<uint32_t>(r[2]) | (static_cast<uint32_t>(r[3]) << 8) |
                      (static_cast<uint32_t>(r[4]) << 16) | (static_cast<uint32_t>(r[5]) << 24);
    selections.push_back({static_cast<int16_t>(section), thread});
  }
  // isSelected does a binary search with the same operator<, so the order must be set here.
  std::sort(selections.begin(), selections.end());
  return selections;
}

// --- the lines of a header scan ---

struct Line {
  // Kept untrimmed, because replyCount recognises its line by the leading blank that trimming
  // removes.
  char raw[kLineLimit + 1];
  std::string trimmed;
  bool read(capture::CaptureFile& file) {
    if (!file.readLine(raw, kLineLimit)) return false;
    std::string copy(raw);
    trimmed = Trim(copy.data());
    return true;
  }
};

struct Thread {
  uint32_t number = 0;
  int16_t section = 0;
  std::string numberText, subject, sectionName;
};

// "123: Subject S 4/Section": the last " S " (any case) parts the subject from the section.
bool parseThreadLine(const std::string& line, uint16_t sectionCount, Thread& thread) {
  if (line.empty() || !isDigit(static_cast<unsigned char>(line[0]))) return false;
  size_t cut = std::string::npos;
  // The loop runs on to the last match, so a subject may itself hold " S ": "123: Plan S 2 S
  // 4/Main" parts into "123: Plan S 2" and "S 4/Main".
  for (size_t i = 0; i + 3 <= line.size(); ++i)
    if (line[i] == ' ' && sameLetter(line[i + 1], 'S') && line[i + 2] == ' ') cut = i;
  if (cut == std::string::npos) return false;
  capture::ScanBuffer left(line.substr(0, cut).c_str());
  capture::ScanBuffer right(line.substr(cut + 1).c_str());
  if (left.scan("%d:%*") != 2 || right.scan("S%d/%*") != 2) return false;
  thread.number = static_cast<uint32_t>(capture::fieldValue(left.field(0)));
  thread.section = static_cast<int16_t>(capture::fieldValue(right.field(0)));
  // addThread indexes table_ and listed_ with the section, so only 0 to sectionCount - 1 may pass.
  if (thread.section < 0 || thread.section >= sectionCount) return false;
  thread.numberText = left.field(0);
  thread.subject = left.field(1);
  thread.sectionName = right.field(1);
  return true;
}

// A reply count line is indented before trimming: "    12 Replies".
bool replyCount(const Line& line, std::string& count) {
  if (!isBlank(static_cast<unsigned char>(line.raw[0]))) return false;
  capture::ScanBuffer b(line.trimmed.c_str());
  if (b.scan("%d Repl") != 1) return false;
  count = b.field(0);
  return true;
}

class HeaderLoader {
 public:
  HeaderLoader(uint16_t sectionCount, const HostControl* table, std::vector<Selection> selections)
      : sectionCount_(sectionCount), table_(table), listed_(sectionCount, false), selections_(std::move(selections)) {}

  std::string run(capture::CaptureFile& file) {
    Line line;
    bool pending = false;  // line holds a line to examine again
    for (;;) {
      if (!pending) {
        if (!line.read(file)) break;
        if (line.trimmed.empty()) continue;
      }
      pending = false;
      if (capture::isBeginMarker(line.trimmed.c_str())) {
        noteMarkerDate(line.trimmed);
        continue;
      }
      Thread thread;
      if (!parseThreadLine(line.trimmed, sectionCount_, thread)) continue;
      // This overwrites line, which is harmless to thread because it holds its own copies of the
      // texts.
      bool more = lookAhead(file, line);
      std::string count;
      // A reply count line is used up here. Any other line found goes back through the loop, since
      // it may be the next thread; at the end of the file nothing is pending and the next read
      // ends the loop.
      if (!(more && replyCount(line, count))) pending = more;
      addThread(thread, count);
    }
    return date_;
  }

 private:
  // The next line that begins with a digit after trimming; false at the end of the file.
  static bool lookAhead(capture::CaptureFile& file, Line& line) {
    while (line.read(file))
      if (!line.trimmed.empty() && isDigit(static_cast<unsigned char>(line.trimmed[0]))) return true;
    return false;
  }

  void noteMarkerDate(const std::string& line) {
    capture::ScanBuffer b(line.c_str());
    if (b.scan("<1BOF;ZPHN%*;%*;%*;") == 3) date_ = b.field(2);
  }

  bool isSelected(const Thread& t) const {
    return std::binary_search(selections_.begin(), selections_.end(), Selection{t.section, t.number});
  }

  void addThread(const Thread& t, const std::string& count) {
    // Without a table the capture is still walked for its date.
    if (!table_) return;
    HostControl list = table_[static_cast<size_t>(t.section)];
    // An empty count still leaves its tab, so the number stays in the third column: "Plan", tab,
    // tab, "123", tab.
    std::string item = t.subject + "\t" + count + "\t" + t.numberText + "\t";
    ZphnResult index = sendText(list, ZPHN_LB_ADDSTRING, item.c_str());
    // A negative index reports a failed add, so there is no item to give data or a selection.
    if (index >= 0) {
      sendToControl(list, ZPHN_LB_SETITEMDATA, static_cast<uint32_t>(index), static_cast<ZphnParam>(t.number));
      if (isSelected(t)) sendToControl(list, ZPHN_LB_SETSEL, 1, index);
    }
    if (listed_[static_cast<size_t>(t.section)]) return;
    listed_[static_cast<size_t>(t.section)] = true;
    addSection(t);
  }

  void addSection(const Thread& t) {
    // The combo box sits at sectionCount + 1, behind the list boxes in slots 0 to sectionCount -
    // 1; slot sectionCount is not used here.
    HostControl combo = table_[static_cast<size_t>(sectionCount_) + 1];
    char number[16];
    // Two digits make section 4 "04 ", so that sorting by text agrees with the numbers up to 99.
    std::snprintf(number, sizeof number, "%02d ", t.section);
    std::string text = number + t.sectionName;
    ZphnResult index = sendText(combo, ZPHN_CB_ADDSTRING, text.c_str());
    // The section number travels as item data, so it can be had from an entry without parsing its
    // text.
    if (index >= 0)
      sendToControl(combo, ZPHN_CB_SETITEMDATA, static_cast<uint32_t>(index), static_cast<ZphnParam>(int32_t{t.section}));
  }

  uint16_t sectionCount_;
  const HostControl* table_;
  std::vector<bool> listed_;
  std::vector<Selection> selections_;
  std::string date_;
};

}  // namespace
}  // namespace zphn

using namespace zphn;

// The table belongs to the caller and must have room for index; W42LOADHDRS reads as far as slot
// sectionCount + 1, which takes sectionCount + 2 slots.
ZPHN_API int16_t W42LOADCTLS(HostControl control, uint16_t index, HostControl* table) {
  if (table) table[index] = control;
  return 1;
}

ZPHN_API HostString W42LOADHDRS(const char* fileName, uint16_t sectionCount, const HostControl* table) {
  capture::CaptureFile file;
  if (!file.open(fileName)) return newHostString("", 0);
  // A selection file that is absent or unreadable yields an empty list, and the threads are then
  // added with none selected.
  HeaderLoader loader(sectionCount, table, readSelections(selectionFileName(fileName)));
  std::string date = loader.run(file);
  return newHostString(date.c_str(), date.size());
}
