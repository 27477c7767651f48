// capture_sources.cpp: the forums' message and catalog captures and the mail capture of a program directory.
#include "zephyn/search/capture_sources.h"

#include "zephyn/builder/automated_script.h"
#include "zephyn/shell/configuration.h"
#include "zephyn/shell/forum_definition.h"
#include "zephyn/shell/forum_files.h"
#include "zephyn/shell/forum_state.h"
#include "zephyn/shell/program_settings.h"

namespace zephyn::search {

std::vector<CaptureSource> captureSources(const std::string& programDirectory, const std::string& configurationFile) {
  shell::ProgramSettings settings(programDirectory);
  // Only the directories are wanted: no password key, so nothing sealed is opened or rewritten.
  shell::Configuration configuration(settings, std::nullopt);
  configuration.load(shell::ConfigurationRecord::DefaultDirectories,
                     configurationFile.empty() ? builder::configurationFilePath(programDirectory, {}) : configurationFile);
  const shell::DefaultDirectories& d = configuration.directories;
  shell::ForumStore store(settings);
  shell::ForumFilesOnDisk files(programDirectory, {d.controlFiles, d.messageFiles, d.downloadFiles},
                                store.forumDirectoriesOn());
  std::vector<CaptureSource> sources;
  for (const shell::ForumDefinition& forum : store.loadForums(0)) {
    sources.push_back({forum.name, EntryKind::Message, files.pathOf(forum, shell::ForumFile::MessageCapture)});
    sources.push_back({forum.name, EntryKind::Catalog, files.pathOf(forum, shell::ForumFile::CatalogCapture)});
  }
  sources.push_back({"MAIL", EntryKind::Mail, shell::mailFilePath(d.messageFiles, shell::MailFile::Capture, programDirectory)});
  return sources;
}

}  // namespace zephyn::search
