// transcript_test.cpp: every transcript in data/ played against the engine: bytes in, sends and events out.
#include "support/transcript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;
using namespace zephyn::online::testing;

namespace {

// Each .transcript file directly inside the data directory becomes its own gtest case. The paths
// are gathered when the suite is instantiated, and each case then loads its file, plays it through
// a fresh harness and expects an empty report.
std::vector<std::string> transcripts() {
  std::vector<std::string> files;
  for (auto& e : fs::directory_iterator(ZEPHYN_TEST_DATA))
    if (e.path().extension() == ".transcript") files.push_back(e.path().string());
  // Directory iteration has no specified order; sorting keeps the case order stable.
  std::sort(files.begin(), files.end());
  return files;
}

class TranscriptTest : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(TranscriptTest, Plays) {
  Transcript t = loadTranscript(GetParam());
  ASSERT_FALSE(t.runs.empty()) << GetParam() << " runs nothing";
  // The harness keeps a reference to t, so t must outlive it.
  EngineHarness h(t, ZEPHYN_TEST_DATA);
  std::string problems = h.play();
  EXPECT_EQ(problems, "") << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Data, TranscriptTest, ::testing::ValuesIn(transcripts()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string n = fs::path(info.param).stem().string();
                           // gtest accepts only letters, digits and underscores here: "a-b"
                           // becomes "a_b", and so would clash with a file "a_b".
                           std::replace_if(n.begin(), n.end(), [](char c) { return !std::isalnum((unsigned char)c); }, '_');
                           return n;
                         });
