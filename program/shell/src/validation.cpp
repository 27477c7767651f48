// validation.cpp: required fields and directory fields, with the program's messages.
#include "zephyn/shell/validation.h"

#include "zephyn/files/native_path.h"
#include "zephyn/text/ascii.h"
#include "zephyn/shell/button_sets.h"
#include "zephyn/shell/paths.h"

#include <cerrno>
#include <filesystem>

namespace zephyn::shell {

// Checks required fields and directory fields from a dialog and tells the user through the
// Prompter what is wrong. requireDirectory leads the directory check: cleanDirectory tidies the
// text, nativePath makes a path that can be looked up, and a missing directory may then be created
// if the rule allows it and the user agrees. A refused value has had its message by the time the
// caller gets the result.
bool requireField(Prompter& prompter, std::string_view value, std::string_view label, RequiredMessage form) {
  if (!text::trimView(value).empty()) return true;
  std::string l(label);
  if (form == RequiredMessage::Long)
    prompter.ask("Required Field!", "A valid value must be specied for " + l + ".\nSince it is a required field!",
                 buttons::kOk, PromptIcon::Exclamation);
  else
    prompter.ask("MISSING REQUIRED FIELD!", l + " is required", buttons::kOk, PromptIcon::Exclamation);
  return false;
}

// No value means a forbidden character, while a blank path gives an empty string, so callers must
// tell the two apart.
std::optional<std::string> cleanDirectory(std::string_view path) {
  std::string p = text::trim(path);
  if (p.empty()) return p;
  for (char c : p)
    if (static_cast<unsigned char>(c) < 32 || std::string_view("*?\"<>|").find(c) != std::string_view::npos)
      return std::nullopt;
  bool drive = p.size() == 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
  // A bare "C:" becomes "C:\", the root of the drive.
  if (drive) return p + "\\";
  // "C:\DATA\" loses its last separator, but "C:\" has to keep it or it would no longer name the
  // root. A lone "/" is kept by the size test in the loop.
  bool driveRoot = p.size() == 3 && p[1] == ':';
  while (p.size() > 1 && !driveRoot && (p.back() == '\\' || p.back() == '/')) p.pop_back();
  return p;
}

namespace {

// Answers are button numbers from 1, so 1 is Yes; other answers leave the disk untouched.
bool offerToCreate(Prompter& prompter) {
  return prompter.ask("Directory NOT Found!",
                      "This directory does not exist!\nPress Yes to CREATE the directory\nOtherwise\n"
                      "Press No to CANCEL the operation.",
                      buttons::kYesNo, PromptIcon::Question) == 1;
}

bool create(Prompter& prompter, const std::string& native) {
  std::error_code ec;
  // Missing parent directories are made as well.
  std::filesystem::create_directories(native, ec);
  if (!ec) return true;
  prompter.ask("Directory Error(" + std::to_string(ec.value()) + ")",
               "Cannot create this directory!\nPlease Check to insure you have specified a valid directory name.",
               buttons::kOk, PromptIcon::Stop);
  return false;
}

}  // namespace

// Returns the cleaned path as the user wrote it, not the native one used for the checks. No value
// means the caller should not go on.
std::optional<std::string> requireDirectory(Prompter& prompter, std::string_view path, std::string_view label,
                                            const std::string& programDirectory, DirectoryRule rule) {
  std::string l(label);
  std::optional<std::string> cleaned = cleanDirectory(path);
  if (cleaned && cleaned->empty()) {
    // The empty value makes requireField show its message and return false, so a required field
    // ends here. An optional one returns the empty string as a valid result.
    if (rule.required && !requireField(prompter, "", label)) return std::nullopt;
    return cleaned;
  }
  std::string native = cleaned ? files::nativePath(*cleaned, programDirectory) : std::string();
  // The path must not name an existing file; native is looked up only when cleaning gave a value.
  if (!cleaned || fileExists(native)) {
    prompter.ask("Directory Required", l + " must contain a valid directory name", buttons::kOk, PromptIcon::Exclamation);
    return std::nullopt;
  }
  if (directoryExists(native)) return cleaned;
  if (!rule.offerCreate) {
    prompter.ask("Directory Not Found!", l + " Directory Not Found!", buttons::kOk, PromptIcon::Exclamation);
    return std::nullopt;
  }
  // Creation is tried only after a Yes, and create reports its own failure.
  if (!offerToCreate(prompter) || !create(prompter, native)) return std::nullopt;
  return cleaned;
}

}  // namespace zephyn::shell
