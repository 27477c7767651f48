// forum_definition.h: the forum record and FORUMS.INI with its writing rules and description files.
#pragma once

#include "zephyn/profile/profile_document.h"
#include "zephyn/shell/forum_files.h"

#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace zephyn::shell {

class ProgramSettings;
struct DefaultDirectories;

struct ForumDefinition {
  std::string name;                         // the section name; the word used with "GO"
  std::string gateway = "CIS";              // "Gateway"
  std::string title;                        // "Title"
  std::string icon;                         // "Icon"
  ForumDirectories directories;             // "ControlFiles", "MessageFiles", "DownloadFiles" (own)
  std::string readSections = "[None]";      // "ReadNewSections"
  std::string scanSections = "[None]";      // "QuickScanSections"
  std::string messageReset;                 // "MessageReset"
  std::string postEntryScript;              // "PostEntryScript"
  std::string preExitScript;                // "PreExitScript"
  int16_t defaultSection = 1;               // "DefaultSection"
  int16_t defaultLibrary = 1;               // "DefaultLibrary"
  std::string description;                  // the ".DES" file
  uint16_t actions = 0;                     // the set for the next session: derived | chosen
  uint16_t chosenActions = 0;               // "Actions": what the user chose, kept between runs
  uint8_t pending = 0;                      // not stored: derived
};

// A forum name as typed: trimmed and cut at its first blank ("IBMPC FORUM" gives "IBMPC").
std::string forumNameFromInput(std::string_view text);

// FORUMS.INI in the program directory, one section per forum in the order they were defined.
// The directory keys are read and written only while per-forum directories ("ForumDirectorys")
// are on; otherwise they read as empty and saving leaves them as they are.
class ForumStore {
 public:
  explicit ForumStore(const ProgramSettings& settings);

  const std::string& path() const { return path_; }
  bool forumDirectoriesOn() const { return forumDirectories_; }

  // The "[name]" lines of the file in file order, each name once.
  std::vector<std::string> forumNames() const;
  bool isDefined(std::string_view name) const;

  // The record by name (missing keys give the defaults; "&ZephynPath" replaced; the
  // description read from its file).
  ForumDefinition loadForum(std::string_view name) const;
  // Every forum in file order (at most `limit`, 0 for all), from one reading of the file.
  std::vector<ForumDefinition> loadForums(size_t limit) const;
  // Writes every key by the writing rules; writes the description file, or deletes it when
  // the description is empty. The first error met is returned.
  std::error_code saveForum(const ForumDefinition& forum) const;
  // The user's chosen action set, kept as the flag names in "Actions" (none removes the key):
  // chosen flags live until a session performs them, across runs as well.
  std::error_code saveChosenActions(std::string_view name, uint16_t actions) const;
  // Saves a newly added forum and gives it the actions join and sections.
  std::error_code addForum(ForumDefinition& forum) const;
  // Removes the forum's section (its description file stays, as it did).
  std::error_code deleteForum(std::string_view name) const;

  // A new forum: gateway "CIS", the configuration's default directories, default section and
  // library 1, everything else empty.
  ForumDefinition newForum(const DefaultDirectories& defaults) const;

  // The ".DES" file of a forum: <directory of FORUMS.INI>/<name>.DES.
  std::string descriptionPath(std::string_view name) const;

 private:
  ForumDefinition forumFrom(const profile::ProfileDocument& doc, const std::string& section) const;

  const ProgramSettings& settings_;
  std::string path_;
  bool forumDirectories_;
};

}  // namespace zephyn::shell
