// validation_test.cpp: required fields, directory cleaning and checks, and the question box's button sets.
#include "zephyn/shell/button_sets.h"
#include "zephyn/shell/scripted_prompter.h"
#include "zephyn/shell/validation.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zephyn::shell {
namespace {

using testing::TempDir;
using testing::writeText;

// An answer is the caption's place in its set, counted from 1, which leaves 0 for a caption the
// set does not have. "&Yes" is therefore 2 in the No/Yes set, and "cancel" finds "&Cancel" without
// its case or ampersand.
TEST(ButtonSets, AnswersAreOneBasedPositionsInCaptionOrder) {
  EXPECT_EQ(buttonCaptions(buttons::kYesNoCancel), (std::vector<std::string>{"&Yes", "&No", "&Cancel"}));
  EXPECT_EQ(answerFor(buttons::kNoYes, "&Yes"), 2);
  EXPECT_EQ(answerFor(buttons::kYesNoCancel, "cancel"), 3);
  EXPECT_EQ(answerFor(buttons::kAbortRetryIgnore, "&Ingore"), 3);
  EXPECT_EQ(answerFor(buttons::kOk, "&Cancel"), 0);
  // Empty parts between semicolons are dropped, so they take up no position.
  EXPECT_EQ(buttonCaptions("&A;;&B;"), (std::vector<std::string>{"&A", "&B"}));
  EXPECT_EQ(withoutAccelerator("Tit&le"), "Title");
  // A doubled ampersand stands for a literal one, while a single one is removed even at the end of
  // the text.
  EXPECT_EQ(withoutAccelerator("Save && Exit&"), "Save & Exit");
}

TEST(ScriptedPrompter, UnansweredQuestionsGetTheLastButton) {
  ScriptedPrompter p;
  // One answer serves one question: the first ask uses it up and returns 1, the second finds none
  // left and falls back to Cancel, which is 2.
  p.answer("&Retry");
  EXPECT_EQ(p.ask("T", "M", buttons::kRetryCancel), 1);
  EXPECT_EQ(p.ask("T", "M", buttons::kRetryCancel), 2);
  EXPECT_EQ(p.questions().size(), 2u);
  EXPECT_EQ(p.chooseFile({}), std::nullopt);
}

TEST(RequireField, EmptyValuesAreRefusedWithTheLongOrShortMessage) {
  ScriptedPrompter p;
  EXPECT_TRUE(requireField(p, " x ", "Forum Name"));
  EXPECT_FALSE(requireField(p, "  ", "Forum Name"));
  EXPECT_FALSE(requireField(p, "", "View Name", RequiredMessage::Short));
  // Three calls but two questions, because an accepted value asks nothing. The blank-only value
  // counts as empty.
  ASSERT_EQ(p.questions().size(), 2u);
  EXPECT_EQ(p.questions()[0].title, "Required Field!");
  EXPECT_EQ(p.questions()[0].message, "A valid value must be specied for Forum Name.\nSince it is a required field!");
  EXPECT_EQ(p.questions()[1].title, "MISSING REQUIRED FIELD!");
  EXPECT_EQ(p.questions()[1].message, "View Name is required");
}

TEST(CleanDirectory, DrivesGetTheirRootTrailingSeparatorsGo) {
  // The result has three forms: a cleaned path, an empty string that stays valid, and nullopt for
  // characters that are refused. " /tmp/x/ " loses its outer blanks and then its last slash, while
  // "c:\" and "/" keep theirs because it is the root.
  struct Case { const char* in; std::optional<std::string> out; } cases[] = {
      {"C:", "C:\\"}, {"c:\\", "c:\\"}, {"C:\\DATA\\", "C:\\DATA"}, {" /tmp/x/ ", "/tmp/x"}, {"/", "/"},
      {"", ""}, {"C:\\*.*", std::nullopt}, {"a|b", std::nullopt}, {"a\tb", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(cleanDirectory(c.in), c.out) << c.in;
}

TEST(RequireDirectory, ExistingDirectoriesPassMissingOnesMayBeCreated) {
  TempDir dir;
  ScriptedPrompter p;
  EXPECT_EQ(requireDirectory(p, dir.path() + "/", "Message Files", dir.path()), dir.path());
  // An accepted empty field returns an empty string, not nullopt, so callers must test the
  // optional itself and not the text.
  EXPECT_EQ(requireDirectory(p, "", "Message Files", dir.path()), "");  // optional field
  EXPECT_TRUE(p.questions().empty());

  EXPECT_EQ(requireDirectory(p, "", "Control Files", dir.path(), {.required = true}), std::nullopt);
  EXPECT_EQ(p.questions().back().title, "Required Field!");

  // The path exists but is a plain file, which is refused with a message of its own.
  writeText(dir.file("afile"), "x");
  EXPECT_EQ(requireDirectory(p, dir.file("afile"), "Script Files", dir.path()), std::nullopt);
  EXPECT_EQ(p.questions().back().title, "Directory Required");
  EXPECT_EQ(p.questions().back().message, "Script Files must contain a valid directory name");

  // Answers are queued before the call that asks. Refusing must leave the disk untouched, which
  // the exists check below confirms.
  p.answer("&No");
  EXPECT_EQ(requireDirectory(p, "&ZephynPath\\NEW", "Download Files", dir.path()), std::nullopt);
  EXPECT_EQ(p.questions().back().title, "Directory NOT Found!");
  EXPECT_FALSE(std::filesystem::exists(dir.file("NEW")));
  p.answer("&Yes");
  // The returned text keeps the &ZephynPath token and loses only the trailing separator, while the
  // directory is created at the expanded path.
  EXPECT_EQ(requireDirectory(p, "&ZephynPath\\NEW\\", "Download Files", dir.path()), "&ZephynPath\\NEW");
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("NEW")));

  // Without the offer to create, a missing directory is reported with another text and refused.
  EXPECT_EQ(requireDirectory(p, dir.file("gone"), "Control Files", dir.path(), {.offerCreate = false}), std::nullopt);
  EXPECT_EQ(p.questions().back().message, "Control Files Directory Not Found!");
}

}  // namespace
}  // namespace zephyn::shell
