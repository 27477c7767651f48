// file_choice.h: the file-name dialog's rules: its specification, and the checks after OK in its three modes.
#pragma once

#include "zephyn/shell/prompter.h"

#include <string>
#include <string_view>

namespace zephyn::shell {

// A specification split into the folder it names (empty: the caller's folder) and the file
// pattern: an empty specification is "*" and the default extension, "*" alone is "*.*", an
// empty name counts as "*" and a name without an extension gets ".*".
struct FileSpecification {
  std::string directory;
  std::string pattern;
};
FileSpecification splitFileSpecification(std::string_view specification, std::string_view defaultExtension);

// What to do with the file chosen in the dialog: take it (with `append` in the save-or-append
// mode), let the person choose again, or end with nothing.
struct FileVerdict {
  enum Action { Take, ChooseAgain, Cancel } action = Take;
  bool append = false;
};
// Open: a missing file asks "FILE NOT FOUND!" (Ok chooses again); save-new and save-or-append:
// an existing file asks "DUPLICATE FILE!" (Replace takes it, Append takes it to append to).
FileVerdict checkChosenFile(Prompter& prompter, const std::string& path, FileMode mode, bool exists);

// A folder the dialog is to list: readable, one that exists but cannot be read (a drive that is not
// ready: an unmounted or refused folder), or one that is not there (a bad path).
enum class FolderState { Readable, Unreadable, Missing };
FolderState folderState(const std::string& folder);
// The folder a name typed into the dialog leads to: the name itself when it is a folder, the
// part before its last "/" otherwise; relative names are taken from `current`.
std::string typedFolder(const std::string& typed, const std::string& current);
// "Disk Error!" ("Invalid Drive or Drive Not Ready") or "Path Error!" ("Invalid path specified");
// true when the folder was refused and the dialog stays open.
bool refuseFolder(Prompter& prompter, FolderState state);

// "SAVE DATA?" with "&Cancel;&Replace;&Append".
enum class SaveMode { Cancel, Replace, Append };
SaveMode askSaveMode(Prompter& prompter);

}  // namespace zephyn::shell
