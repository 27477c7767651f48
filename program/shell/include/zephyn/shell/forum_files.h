// forum_files.h: the one place that names a forum's files (captures, marks, patterns, outbox, section
// names) and the directory each lives in; the builder, the online session, the windows and the
// derived actions all find them here.
//
// | File               | Name        | Directory | Written by                         | Read by                          |
// |--------------------|-------------|-----------|------------------------------------|----------------------------------|
// | section names      | FORUM.SEC   | control   | "UPDATE FORUM SECTIONS" capture    | pick lists, derived "sections"   |
// | message capture    | FORUM.MSG   | message   | read waiting/new/marked messages   | review window, pending offline   |
// | header scan        | FORUM.MQS   | message   | "QUICKSCAN FORUM MESSAGE HEADERS"  | header list window               |
// | thread selection   | FORUM.MXS   | message   | header list window ("&Ok")         | builder, derived "read pending"  |
// | catalog capture    | FORUM.LBR   | control   | catalog scans                      | catalog window, builder          |
// | download marks     | FORUM.LXR   | control   | catalog window ("&Ok")             | builder, derived "get downloads" |
// | search patterns    | FORUM.LSC   | control   | pattern dialog                     | builder, derived "scan libraries"|
// | scan list          | FORUM.LXC   | control   | patterns window ("&Ok")            | builder, derived "scan libraries"|
// | outbox             | FORUM.SND   | message   | reply and compose                  | session (SENDMSGS), derived "send pending" |
// | description        | FORUM.DES   | the directory of FORUMS.INI (the program directory)                             |
//
// The mail area uses MAIL.MSG (captured mail) and MAIL.SND (outgoing mail) in the configuration's
// message directory. The selection and marks files follow the rule that the marks file's
// extension is its capture's with the second letter replaced by "X" (.MQS/.MXS, .LBR/.LXR,
// .LSC/.LXC).
//
// A forum directory is the forum's own when per-forum directories are on and it has one, else
// the configuration's default directory of that kind, else the program directory.
#pragma once

#include <string>
#include <string_view>

namespace zephyn::shell {

enum class ForumFile {
  SectionNames,
  MessageCapture,
  HeaderScan,
  ThreadSelection,
  CatalogCapture,
  DownloadMarks,
  Patterns,
  ScanList,
  Outbox,
};

enum class ForumDirectory { Control, Message, Download };

// The directory kind a file lives in.
ForumDirectory directoryOf(ForumFile file);

// The forum name as a file-name part: trimmed, separators and control characters made "_",
// "." and ".." (and an empty name) prefixed with "_", since a name may come from a capture.
std::string forumBaseName(std::string_view forumName);

// The base name: the forum name (separators and "." / ".." names made harmless, since a name
// may come from a capture) followed by the file's extension, e.g. "GARDEN.MQS".
std::string forumFileName(std::string_view forumName, ForumFile file);

// A forum's three directories as the session uses them (stored form, "&ZephynPath" replaced).
struct ForumDirectories {
  std::string control, message, download;
  const std::string& of(ForumDirectory kind) const;
};

// The effective directories: `own` when per-forum directories are on and it is set, else the
// configuration's, else the program directory.
ForumDirectories effectiveDirectories(const ForumDirectories& own, bool forumDirectoriesOn,
                                      const ForumDirectories& configuration, const std::string& programDirectory);

// The native path of a forum's file.
std::string forumFilePath(const ForumDirectories& effective, std::string_view forumName, ForumFile file,
                          const std::string& programDirectory);

// The mail area's capture and outbox in the configuration's message directory (else the program directory).
enum class MailFile { Capture, Outbox };
std::string mailFilePath(const std::string& configurationMessageDirectory, MailFile file, const std::string& programDirectory);

}  // namespace zephyn::shell
