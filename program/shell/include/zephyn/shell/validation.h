// validation.h: the required-field and directory checks that the dialogs run on OK.
#pragma once

#include "zephyn/shell/prompter.h"

#include <optional>
#include <string>
#include <string_view>

namespace zephyn::shell {

// False (after telling the person) when the trimmed value is empty. The long form reads
// "Required Field!" / "A valid value must be specied for <label>." / "Since it is a required
// field!"; the short one "MISSING REQUIRED FIELD!" / "<label> is required".
enum class RequiredMessage { Long, Short };
bool requireField(Prompter& prompter, std::string_view value, std::string_view label,
                  RequiredMessage form = RequiredMessage::Long);

// A directory path in its cleaned form: trimmed, a drive letter and ":" alone get "\", a
// trailing separator after a longer path is removed. Nothing when it cannot be a directory
// name (wildcards, characters no file name may hold, control characters).
std::optional<std::string> cleanDirectory(std::string_view path);

struct DirectoryRule {
  bool required = false;     // an empty value is refused (else it is accepted as empty)
  bool offerCreate = true;   // a missing directory may be created after a question
};

// The checked value to put back into the field, or nothing when the dialog must stay open.
// Stored paths are mapped to native ones (with `programDirectory` for "&ZephynPath").
std::optional<std::string> requireDirectory(Prompter& prompter, std::string_view path, std::string_view label,
                                            const std::string& programDirectory, DirectoryRule rule = {});

}  // namespace zephyn::shell
