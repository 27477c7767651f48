// forum_capture.h: a generated forum capture of a given size in the scratch folder (TEST_TMPDIR, else $TMPDIR), for the benchmarks that read big files.
#pragma once

#include "temp_dir.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zephyn::bench {

// A forum capture as the session writes it: begin markers, then messages of a header, a
// date line, subject, sender and recipient lines, a blank line and a body of 8 to 31 lines;
// every third message a reply (with its thread reference) to the one before it. Removed when it goes out of scope.
struct ForumCapture {
  std::string path;
  size_t bytes = 0;
  size_t messages = 0;

  ForumCapture(size_t size, const std::string& name);
  ~ForumCapture() { std::remove(path.c_str()); }
  ForumCapture(const ForumCapture&) = delete;
  ForumCapture& operator=(const ForumCapture&) = delete;
};

namespace capture_text {
inline const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
inline const char* const kWords[] = {"printer", "modem", "the", "garden", "setup", "with", "notes", "and", "a", "cable",
                                     "works", "now", "thanks", "for", "tip", "driver", "board", "disk", "file", "#3"};

inline std::string words(unsigned seed, int count) {
  std::string t;
  for (int w = 0; w < count; ++w) {
    if (w) t += ' ';
    t += kWords[(seed * 7 + static_cast<unsigned>(w) * 13) % 20];
  }
  return t;
}
}  // namespace capture_text

inline ForumCapture::ForumCapture(size_t size, const std::string& name) {
  using namespace capture_text;
  path = zephyn::testing::scratchRoot() + "zephyn-" + name + "-" + std::to_string(getpid()) + ".cap";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  std::string text;
  text.reserve(1 << 21);
  for (unsigned i = 0; bytes + text.size() < size; ++i) {
    if (i % 5000 == 0)
      text += "\r\n<1BOF;ZPHN100;Read Forum Messages;0" + std::to_string(1 + i % 9) + "-Feb-92;14:05:38;WRITERS>\r\n";
    // A reply answers the message before it: same section, its subject after the reference.
    const bool reply = i % 3 == 0 && i > 0;
    const unsigned topic = reply ? i - 1 : i;
    char head[200];
    std::snprintf(head, sizeof head, "\r\n#: %u S%u/Section %u\r\n%02u-%s-92  %02u:%02u:%02u\r\n", 100000 + i,
                  topic % 12, topic % 12, 1 + i % 28, kMonths[i % 12], i % 24, i % 60, (i * 7) % 60);
    text += head;
    text += "Sb: " + std::string(reply ? "#" + std::to_string(100000 + topic) + "-" : "") + words(topic, 3 + topic % 5) + "\r\n";
    text += "Fm: Member " + std::to_string(i % 977) + " 7" + std::to_string(1000 + i % 9000) + "," +
            std::to_string(i % 999) + "\r\nTo: All\r\n\r\n";
    for (unsigned line = 0; line < 8 + i % 24; ++line) text += words(i + line, 6 + (i + line) % 9) + "\r\n";
    ++messages;
    if (text.size() > (1 << 20)) {
      if (std::fwrite(text.data(), 1, text.size(), f) != text.size()) std::abort();
      bytes += text.size();
      text.clear();
    }
  }
  if (std::fwrite(text.data(), 1, text.size(), f) != text.size()) std::abort();
  bytes += text.size();
  if (std::fclose(f) != 0) std::abort();
}

}  // namespace zephyn::bench
