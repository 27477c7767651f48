// file_choice.cpp: the file-name dialog's specification rules and its existence checks with their messages.
#include "zephyn/shell/file_choice.h"

#include "zephyn/text/ascii.h"
#include "zephyn/shell/button_sets.h"

#include <filesystem>

namespace zephyn::shell {

namespace {

// Holds the decisions behind the file dialogs: which folder and pattern to list, whether a typed
// folder can be used, and what to do when a chosen file is missing or already exists. The
// functions keep no state between calls. Questions go through the Prompter, whose answers are
// button positions counted from 1, and an unexpected answer ends as a cancel, so nothing is
// overwritten by default.
const char* const kReplaceLine = "Please press REPLACE to overwrite the existing file,\n";
const char* const kAppendLine = "APPEND to add on to the file,\n";
const char* const kCancelLine = "or CANCEL to abort the operation.";

}  // namespace

// Splits at the last slash or backslash and completes the rest to name plus extension.
// "C:\DATA\REPORT" gives the folder "C:\DATA" and the pattern "REPORT.*"; an empty text with the
// default ".CFG" gives "*.CFG".
FileSpecification splitFileSpecification(std::string_view specification, std::string_view defaultExtension) {
  std::string spec(text::trimView(specification));
  if (spec.empty()) spec = "*" + std::string(defaultExtension);
  if (spec == "*") spec = "*.*";
  FileSpecification out;
  const size_t slash = spec.find_last_of("/\\");
  if (slash != std::string::npos) {
    // A slash in first place is the root folder and is kept; cutting it off would leave an empty
    // directory.
    out.directory = spec.substr(0, slash == 0 ? 1 : slash);
    spec = spec.substr(slash + 1);
  }
  const size_t dot = spec.rfind('.');
  std::string name = dot == std::string::npos ? spec : spec.substr(0, dot);
  std::string ext = dot == std::string::npos ? ".*" : spec.substr(dot);
  // Fills in whichever half is absent: ".LOG" becomes "*.LOG", and "DATA/" lists "*.*" inside
  // DATA.
  if (name.empty()) name = "*";
  if (ext == ".") ext = ".*";
  out.pattern = name + ext;
  return out;
}

// The caller has already looked for the file and passes the result in exists; the disk is not read
// here. A missing file matters only for Open, an existing one only for the save modes.
FileVerdict checkChosenFile(Prompter& prompter, const std::string& path, FileMode mode, bool exists) {
  const std::string name = text::upperCase(path);
  if (mode == FileMode::Open) {
    if (exists) return {};
    const int answer = prompter.ask("FILE NOT FOUND!",
                                    name + "\n\nThis file does NOT EXIST!\n\nPlease press OK and then re-specify the "
                                           "Filename,\nor press CANCEL to Abort the operation.",
                                    buttons::kOkCancel, PromptIcon::Exclamation);
    return {answer == 1 ? FileVerdict::ChooseAgain : FileVerdict::Cancel};
  }
  if (!exists) return {};
  if (mode == FileMode::SaveNew) {
    const int answer = prompter.ask("DUPLICATE FILE!",
                                    name + "\nThis file already EXISTS on Disk!\n" + kReplaceLine + kCancelLine,
                                    buttons::kCancelReplace, PromptIcon::Exclamation);
    // Cancel is the first button of this set, so Replace answers 2, and Append answers 3 in the
    // larger set below.
    return {answer == 2 ? FileVerdict::Take : FileVerdict::Cancel};
  }
  const int answer =
      prompter.ask("DUPLICATE FILE!", name + "\nThis file already EXISTS on Disk!\n" + kReplaceLine + kAppendLine + kCancelLine,
                   buttons::kCancelReplaceAppend, PromptIcon::Exclamation);
  if (answer == 2) return {FileVerdict::Take, false};
  if (answer == 3) return {FileVerdict::Take, true};
  return {FileVerdict::Cancel};
}

FolderState folderState(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code e;
  if (!fs::is_directory(fs::path(folder), e)) return FolderState::Missing;
  // Starting a listing tells a folder that exists but cannot be read from a usable one. The error
  // code overloads report this without throwing.
  fs::directory_iterator listing(fs::path(folder), e);
  return e ? FolderState::Unreadable : FolderState::Readable;
}

std::string typedFolder(const std::string& typed, const std::string& current) {
  namespace fs = std::filesystem;
  fs::path path(typed);
  if (path.is_relative()) path = fs::path(current) / path;
  std::error_code e;
  // A trailing slash marks a folder even if it does not exist, so the caller can still find it
  // missing. Otherwise the last part is taken as a file name: "sub/a.txt" typed in "/home" gives
  // "/home/sub".
  if (typed.ends_with('/') || fs::is_directory(path, e)) return path.string();
  return path.parent_path().string();
}

// Returns true when the folder was refused, after the message was shown.
bool refuseFolder(Prompter& prompter, FolderState state) {
  if (state == FolderState::Readable) return false;
  if (state == FolderState::Unreadable)
    prompter.ask("Disk Error!", "Invalid Drive or Drive Not Ready", buttons::kOk, PromptIcon::Exclamation);
  else
    prompter.ask("Path Error!", "Invalid path specified", buttons::kOk, PromptIcon::Exclamation);
  return true;
}

SaveMode askSaveMode(Prompter& prompter) {
  const int answer = prompter.ask("SAVE DATA?",
                                  "Please press REPLACE to Overwrite the existing file,\nAPPEND to Add on to the "
                                  "file,\nor CANCEL to Abort the Operation.",
                                  buttons::kCancelReplaceAppend, PromptIcon::Question);
  return answer == 2 ? SaveMode::Replace : answer == 3 ? SaveMode::Append : SaveMode::Cancel;
}

}  // namespace zephyn::shell
