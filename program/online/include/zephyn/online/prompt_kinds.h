// prompt_kinds.h: the host's twenty prompt kinds, their identifying texts and command verbs (IdentifyPrompt).
#pragma once

#include <string>
#include <string_view>

namespace zephyn::online {

enum PromptKind {
  kNoPrompt = 0,
  kForumPrompt = 1,
  kMessagesPrompt = 2,
  kLibraryPrompt = 3,
  kDirectoryPrompt = 4,
  kReadActionPrompt = 5,
  kMenuChoicePrompt = 6,
  kPostActionPrompt = 7,
  kEditorPrompt = 8,
  kComputerFilePrompt = 9,
  kUnrecognizedPrompt = 10,
  kPressReturnPrompt = 11,
  kMorePrompt = 12,
  kHelpPrompt = 13,
  kNamePrompt = 14,
  kYesNoPrompt = 15,
  kMailPrompt = 16,
  kMailActionPrompt = 17,
  kExclamationPrompt = 18,
  kColonPrompt = 19,
  kQuestionPrompt = 20,
};

// The first kind whose identifying text occurs in the trimmed text (case ignored), or 0.
int IdentifyPrompt(std::string_view text);
// The command verb of a kind ("GO ", "MES ", ...); "" when the kind has none.
std::string promptVerb(int kind);
// The identifying text of a kind ("FORUM !", ...).
std::string promptText(int kind);

}  // namespace zephyn::online
