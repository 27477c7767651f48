// forum_files.cpp: names and places of each forum's files.
#include "zephyn/shell/forum_files.h"

#include "zephyn/files/native_path.h"
#include "zephyn/text/ascii.h"
#include "zephyn/shell/file_names.h"
#include "zephyn/shell/paths.h"

namespace zephyn::shell {

namespace {

// Works out where each kind of forum or mail file lives. The name is the forum's name made fit for
// a file, plus an extension chosen by kind; the folder is the control or message directory, also
// by kind. effectiveDirectories first settles the directories in force, and forumFilePath then
// joins folder and name.
Extension extensionOf(ForumFile file) {
  switch (file) {
    case ForumFile::SectionNames: return Extension::SectionNames;
    case ForumFile::MessageCapture: return Extension::Messages;
    case ForumFile::HeaderScan: return Extension::HeaderScan;
    case ForumFile::ThreadSelection: return Extension::ThreadSelection;
    case ForumFile::CatalogCapture: return Extension::Catalog;
    case ForumFile::DownloadMarks: return Extension::DownloadMarks;
    case ForumFile::Patterns: return Extension::Patterns;
    case ForumFile::ScanList: return Extension::ScanList;
    case ForumFile::Outbox: return Extension::Outbox;
  }
  return Extension::Messages;
}

}  // namespace

std::string forumBaseName(std::string_view name) {
  std::string base = text::trim(name);
  // Separators and control characters become '_', so the name stays one path part: "A/B" gives
  // "A_B". The unsigned cast keeps bytes above 127 from counting as negative and being replaced
  // too.
  for (char& c : base)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32) c = '_';
  // These names would mean no file or a folder, so ".." becomes "_.." and an empty name "_".
  if (base.empty() || base == "." || base == "..") base = "_" + base;
  return base;
}

namespace {

std::string firstSet(const std::string& a, const std::string& b, const std::string& c) {
  return !a.empty() ? a : (!b.empty() ? b : c);
}

}  // namespace

ForumDirectory directoryOf(ForumFile file) {
  switch (file) {
    case ForumFile::MessageCapture:
    case ForumFile::HeaderScan:
    case ForumFile::ThreadSelection:
    case ForumFile::Outbox:
      return ForumDirectory::Message;
    // A new kind of file lands in the control directory unless it is listed above.
    default:
      return ForumDirectory::Control;
  }
}

std::string forumFileName(std::string_view forumName, ForumFile file) {
  return forumBaseName(forumName) + std::string(extension(extensionOf(file)));
}

const std::string& ForumDirectories::of(ForumDirectory kind) const {
  switch (kind) {
    case ForumDirectory::Control: return control;
    case ForumDirectory::Message: return message;
    case ForumDirectory::Download: return download;
  }
  return control;
}

// Decides each directory on its own: the forum's entry, then the configuration's, then the program
// directory. A forum that sets only its message directory therefore still takes the other two from
// the configuration.
ForumDirectories effectiveDirectories(const ForumDirectories& own, bool forumDirectoriesOn,
                                      const ForumDirectories& configuration, const std::string& programDirectory) {
  static const std::string none;
  auto pick = [&](ForumDirectory k) {
    // With forum directories off, the forum's own entry counts as empty even if it holds a path.
    return firstSet(forumDirectoriesOn ? own.of(k) : none, configuration.of(k), programDirectory);
  };
  return ForumDirectories{pick(ForumDirectory::Control), pick(ForumDirectory::Message), pick(ForumDirectory::Download)};
}

std::string forumFilePath(const ForumDirectories& effective, std::string_view forumName, ForumFile file,
                          const std::string& programDirectory) {
  const std::string& dir = effective.of(directoryOf(file));
  // The program directory stands in for an empty one, so the directories need not have been
  // through effectiveDirectories.
  return files::nativePath(joinPath(dir.empty() ? programDirectory : dir, forumFileName(forumName, file)), programDirectory);
}

// Mail belongs to no forum, so it uses the configuration's message directory and the fixed base
// name kMailArea. Any kind other than Capture gets the outbox extension.
std::string mailFilePath(const std::string& configurationMessageDirectory, MailFile file, const std::string& programDirectory) {
  const std::string& dir = configurationMessageDirectory;
  std::string name = std::string(kMailArea) + std::string(extension(file == MailFile::Capture ? Extension::Messages : Extension::Outbox));
  return files::nativePath(joinPath(dir.empty() ? programDirectory : dir, name), programDirectory);
}

}  // namespace zephyn::shell
