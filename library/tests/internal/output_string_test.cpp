// output_string_test.cpp: the rule for output strings, checked against a host that counts its calls.
#include "frame.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// A minimal host that records every string it makes and every assignment.
struct CountingHost {
  // Handles start at 1, which leaves 0 to mean that a variable holds no string.
  std::map<HostString, std::string> strings;
  HostString next = 1;
  // Only assignString counts here. Tests prepare variables with newString directly, which leaves
  // the counts alone.
  int assigns = 0;
  int emptyAssigns = 0;
};
// The services are plain functions without a context argument, so their state has to be global.
CountingHost g;

HostString newString(const char* t, uint16_t n) {
  g.strings[g.next] = std::string(t, n);
  return g.next++;
}
// A variable holding 0 gets a new handle; otherwise the text changes under the handle it already
// has.
void assignString(HostString* v, const char* t, uint16_t n) {
  ++g.assigns;
  if (n == 0) ++g.emptyAssigns;
  if (*v == 0) *v = newString(t, n); else g.strings[*v].assign(t, n);
}
// Looking with count first keeps operator[] from adding an entry for an unknown handle, which
// would falsify the number of strings.
const char* stringText(HostString s) { return g.strings.count(s) ? g.strings[s].c_str() : nullptr; }
uint16_t stringLength(HostString s) { return g.strings.count(s) ? static_cast<uint16_t>(g.strings[s].size()) : 0; }

// Only the four string services are filled in, so tests on this host must stay with calls that
// need no others.
const HostServices kHost = {nullptr, nullptr, newString, assignString, stringText, stringLength,
                            nullptr, nullptr,  nullptr,   nullptr,      nullptr};

// Each test starts with fresh handles and counts, and the host is withdrawn afterwards so that
// none stays installed for later tests.
class OutputString : public ::testing::Test {
 protected:
  void SetUp() override {
    g = CountingHost{};
    ZPHNSETHOST(&kHost);
  }
  void TearDown() override { ZPHNSETHOST(nullptr); }
};

TEST_F(OutputString, TextIsAssigned) {
  HostString v = 0;
  zphn::assignOutput(&v, "abc");
  ASSERT_NE(v, 0u);
  EXPECT_EQ(g.strings[v], "abc");
}

TEST_F(OutputString, EmptyTextEmptiesAVariableHoldingText) {
  HostString v = newString("old", 3);
  zphn::assignOutput(&v, "", 0);
  EXPECT_EQ(g.strings[v], "");
  EXPECT_EQ(g.emptyAssigns, 1);
}

TEST_F(OutputString, EmptyTextLeavesAVariableHoldingNothingOrEmpty) {
  HostString none = 0;
  zphn::assignOutput(&none, "", 0);
  EXPECT_EQ(none, 0u);
  HostString empty = newString("", 0);
  zphn::assignOutput(&empty, "", 0);
  // One check covers both calls: neither the variable holding 0 nor the one holding an empty
  // string may cause an assignment.
  EXPECT_EQ(g.assigns, 0);
}

TEST_F(OutputString, VersionStringIsMadeOnceWithoutItsTerminator) {
  HostString v = DLLVERSION();
  EXPECT_EQ(g.strings.size(), 1u);
  EXPECT_EQ(g.strings[v].find('\0'), std::string::npos);
  // rfind with position 0 can match only at the start, so this checks a prefix and leaves the rest
  // of the text open.
  EXPECT_EQ(g.strings[v].rfind("ZPHNPRJ.DLL Version 0.92", 0), 0u);
}

TEST(NoHost, ExportsFailQuietlyBeforeTheHandOver) {
  ZPHNSETHOST(nullptr);
  EXPECT_EQ(DLLVERSION(), 0u);
  EXPECT_EQ(SENDCONTROLMSG(1, 0x040C, 0, 0), -1);
}

}  // namespace
