// review_fixture.h: the fixture captures of the library's tests, copied into a test's scratch folder, and a forum capture generator.
#pragma once

#include "zephyn/review/index_loader.h"
#include "zephyn/review/review_core.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zephyn::review::testing {

// The scratch-folder support, for the tests that use this namespace.
using zephyn::testing::readText;
using zephyn::testing::TempDir;
using zephyn::testing::writeText;

inline std::string fixture(const std::string& name) {
  return std::string(ZEPHYN_SOURCE_DIR) + "/library/tests/data/messages/" + name;
}

// The fixture capture of each kind.
struct KindFixture {
  const char* fixture;
  MessageKind kind;
};
inline constexpr KindFixture kEveryKind[] = {
    {"forum.cap", MessageKind::Forum}, {"mail.cap", MessageKind::Mail}, {"outbox.cap", MessageKind::Outbox}};

inline MessageIndex loadAll(const std::string& path, MessageKind kind, IndexOrder order = IndexOrder::Sorted) {
  IndexLoader loader(path, kind, "", order);
  loader.run();
  return std::move(loader.index());
}

inline ReviewCore openReview(const std::string& path, MessageKind kind) { return ReviewCore(path, kind, loadAll(path, kind)); }

// A forum capture of `messages` messages in `sections` sections; every message has a
// time of its own, so that the index order has no ties.
inline std::string forumCapture(size_t messages, int sections = 5, size_t bodyLines = 3) {
  std::string text = "\r\n<1BOF;ZPHN100;Read Forum Messages;07-Feb-92;14:05:38;WRITERS>\r\n";
  for (size_t i = 0; i < messages; ++i) {
    char head[160];
    std::snprintf(head, sizeof head, "\r\n#: %zu S%zu/Section %zu\r\n%02zu-Feb-92  %02zu:%02zu:%02zu\r\nSb: %s %zu\r\n",
                  1000 + i, i % static_cast<size_t>(sections), i % static_cast<size_t>(sections), 1 + i % 28,
                  (i / 3600) % 24, (i / 60) % 60, i % 60, (i % 3 ? "Topic" : "topic"), (i * 7) % 11);
    text += head;
    text += "Fm: Writer " + std::to_string(i) + " 7" + std::to_string(i) + ",1\r\nTo: All\r\n\r\n";
    for (size_t l = 0; l < bodyLines; ++l) text += "Line " + std::to_string(l) + " of message " + std::to_string(i) + "\r\n";
  }
  return text;
}

}  // namespace zephyn::review::testing
