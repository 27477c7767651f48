// thread_selections.h: a forum's thread selection file, one (section, thread) record per marked thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace zephyn::store {

// One record of the file: 16-bit signed section, 32-bit unsigned thread number, little-endian.
struct ThreadMark {
  int16_t section = 0;
  uint32_t thread = 0;
  friend bool operator==(const ThreadMark&, const ThreadMark&) = default;
};
inline constexpr size_t kThreadMarkSize = 6;

// The marks in file order; a missing file holds none; no value when it cannot be read.
// Bytes after the last whole record are ignored.
std::optional<std::vector<ThreadMark>> readThreadMarks(const std::string& path);

// Rewrites the file whole with the marks; with none the file is deleted.
std::error_code writeThreadMarks(const std::string& path, const std::vector<ThreadMark>& marks);

// The number of marks: the file's length / 6 (0 when it is missing).
size_t threadMarkCount(const std::string& path);

// The selection file that accompanies a header scan capture: the capture's extension with its
// second letter after the dot replaced by "X" (".MQS" gives ".MXS"). No value when the
// extension has fewer than two characters after the dot.
std::optional<std::string> threadMarksFileFor(const std::string& capturePath);

}  // namespace zephyn::store
