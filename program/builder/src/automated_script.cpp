// automated_script.cpp: from the program directory's settings to a built script, as the session buttons build it.
#include "zephyn/builder/automated_script.h"

#include "zephyn/text/ascii.h"
#include "zephyn/files/native_path.h"
#include "zephyn/shell/configuration.h"
#include "zephyn/shell/configuration_check.h"
#include "zephyn/shell/prompter.h"
#include "zephyn/shell/file_names.h"
#include "zephyn/shell/forum_definition.h"
#include "zephyn/shell/forum_state.h"
#include "zephyn/shell/forum_table.h"
#include "zephyn/shell/paths.h"
#include "zephyn/shell/program_settings.h"
#include "zephyn/shell/views.h"

namespace zephyn::builder {

namespace {

namespace sh = shell;

// The forum definitions of FORUMS.INI and the files forum_files.h names for them.
class StoredForums final : public ForumSource {
 public:
  // Both arguments are kept by reference, so the store and the files object must outlive this
  // source.
  StoredForums(const sh::ForumStore& store, const sh::ForumFilesOnDisk& files) : store_(store), files_(files) {}

  // Keeps the whole shell definition in last_ as well as returning the builder's shorter one,
  // because filesOf needs the full one to work out paths.
  ForumDefinition loadForum(const std::string& name) override {
    last_ = store_.loadForum(name);
    // A definition that comes back without a name takes the one asked for, so neither the result
    // nor the paths worked out from last_ go by an empty name.
    if (last_.name.empty()) last_.name = name;
    ForumDefinition d;
    d.name = last_.name;
    d.title = last_.title;
    d.gateway = last_.gateway;
    d.controlDir = last_.directories.control;
    d.messageDir = last_.directories.message;
    d.downloadDir = last_.directories.download;
    d.readSections = last_.readSections;
    d.scanSections = last_.scanSections;
    d.messageReset = last_.messageReset;
    d.defaultSection = last_.defaultSection;
    d.defaultLibrary = last_.defaultLibrary;
    return d;
  }

  // The argument is ignored: the paths belong to the forum loadForum returned last. Call loadForum
  // for a forum before asking for its files, or the paths are another forum's.
  ForumFiles filesOf(const ForumDefinition&) override {
    auto path = [&](sh::ForumFile f) { return files_.pathOf(last_, f); };
    // The paths are matched to the fields of ForumFiles by position, so this order must follow
    // that type.
    return {path(sh::ForumFile::Outbox),        path(sh::ForumFile::ThreadSelection),
            path(sh::ForumFile::CatalogCapture), path(sh::ForumFile::DownloadMarks),
            path(sh::ForumFile::Patterns),       path(sh::ForumFile::ScanList)};
  }

 private:
  const sh::ForumStore& store_;
  const sh::ForumFilesOnDisk& files_;
  // The forum loaded last, which ties filesOf to the preceding loadForum.
  sh::ForumDefinition last_;
};

// The configuration file in use: the command line's, else the stored one, else the default.
std::string configurationFile(const sh::ProgramSettings& settings, const SessionRequest& request) {
  // A name in the request wins even when it is blank: a config of "  " skips the stored name and
  // ends at the default file in the program directory.
  std::string name = request.config ? *request.config : settings.get(sh::settings::kConfiguration);
  if (text::trimView(name).empty())
    name = sh::joinPath(settings.programDirectory(), std::string(sh::kDefaultConfigBaseName) +
                                                          std::string(sh::extension(sh::Extension::Configuration)));
  return files::nativePath(name, settings.programDirectory());
}

// Filled by position: control, message, download.
sh::ForumDirectories configurationDirectories(const sh::Configuration& c) {
  return {c.directories.controlFiles, c.directories.messageFiles, c.directories.downloadFiles};
}

SessionSettings sessionSettings(const sh::Configuration& c) {
  SessionSettings s;
  s.userId = c.user.userId;
  s.userName = c.user.name;
  s.phoneNumber = c.dialing.number;
  s.logonScript = c.dialing.logonScript;
  s.controlDir = c.directories.controlFiles;
  s.messageDir = c.directories.messageFiles;
  s.downloadDir = c.directories.downloadFiles;
  s.scriptDir = c.directories.scriptFiles;
  s.readMailOption = c.processing.readMail;
  s.sendMailOption = c.processing.sendMail;
  s.keepMailOutBox = c.processing.keepMailOutBox;
  s.keepMsgOutBox = c.processing.keepMsgOutBox;
  return s;
}

// The view named on the command line (any case), else the remembered one.
std::string chosenView(const sh::ProgramSettings& settings, const sh::ViewStore& views, const SessionRequest& request) {
  std::vector<std::string> list = views.viewList(static_cast<int>(settings.get(sh::settings::kMaxNumberOfViews)));
  // A name that matches no view is no error; the remembered view is used instead. A match returns
  // the list's own spelling, so "sales" finds "Sales" and yields "Sales".
  if (request.view)
    for (const std::string& v : list)
      if (text::equalsNoCase(text::trimView(*request.view), v)) return v;
  return sh::viewFromStored(settings.get(sh::settings::kCurrentView), list);
}

// Everything read from the program directory for one request. The configuration decides the forum
// directories, and these decide the files the table is loaded with, so the constructor body has to
// run in that order.
struct Loaded {
  explicit Loaded(const std::string& programDirectory, const SessionRequest& request)
      : settings(programDirectory), configuration(settings, std::nullopt), store(settings),
        files(programDirectory, {}, false) {
    configuration.loadAll(configurationFile(settings, request));
    // Replaces the placeholder made in the initializer list, since the configured directories are
    // known only after loadAll.
    files = sh::ForumFilesOnDisk(programDirectory, configurationDirectories(configuration), store.forumDirectoriesOn());
    auto order = static_cast<sh::ForumOrder>(settings.get(sh::settings::kViewSortOrder));
    table.load(store, files, static_cast<int>(settings.get(sh::settings::kMaxNumberOfForums)), order);
  }
  // Members are initialized in the order they are declared; settings must stay ahead of
  // configuration and store, which are built from it.
  sh::ProgramSettings settings;
  sh::Configuration configuration;
  sh::ForumStore store;
  sh::ForumFilesOnDisk files;
  sh::ForumTable table;
};

SessionScope scopeOf(const Loaded& l, const SessionRequest& request) {
  SessionScope scope;
  // A scope word that gives no value counts as none given, and the stored scope applies.
  std::optional<sh::Scope> chosen = request.scope ? sh::scopeFromWord(*request.scope) : std::nullopt;
  sh::Scope kind = chosen.value_or(sh::readScope(l.settings));
  std::vector<uint16_t> positions;
  if (kind == sh::Scope::Forum) {
    // With no forum in the request, or one the table does not hold, the position is negative and
    // the scope stays empty rather than falling back to another forum.
    int selected = request.forum ? l.table.find(text::trimView(*request.forum)) : -1;
    if (selected >= 0) positions.push_back(static_cast<uint16_t>(selected));
  } else {
    sh::ViewStore views(l.settings);
    scope.view = chosenView(l.settings, views, request);
    positions = sh::viewMembers(scope.view, l.table, views);
  }
  // Names and action sets are copied out of the table, so the scope stays valid after Loaded is
  // gone, as sessionScope needs.
  for (uint16_t p : positions) scope.forums.push_back({l.table.forums()[p].name, l.table.forums()[p].actions});
  return scope;
}

}  // namespace

std::string configurationFilePath(const std::string& programDirectory, const SessionRequest& request) {
  return configurationFile(sh::ProgramSettings(programDirectory), request);
}

SessionScope sessionScope(const std::string& programDirectory, const SessionRequest& request) {
  Loaded loaded(programDirectory, request);
  return scopeOf(loaded, request);
}

// Checks the configuration, loads the settings and the scope, runs the builder for the button and
// gathers the outcome. A bad configuration ends the call at once; an unreadable forum table or a
// missing template section only adds a warning, shown in a box too.
SessionBuild buildAutomatedScript(const std::string& programDirectory, const SessionRequest& request,
                                  Prompter& prompter, BuildProgress* progress) {
  SessionBuild result;
  // Comes before Loaded, so that a configuration with a problem is never loaded and no script is
  // begun.
  if (std::optional<std::string> problem = sh::configurationProblem(configurationFilePath(programDirectory, request))) {
    result.error = *problem;
    return result;
  }
  Loaded loaded(programDirectory, request);
  SessionScope scope = scopeOf(loaded, request);

  BuildSetup setup;
  setup.templatePath = files::nativePath(kTemplateFileName, programDirectory);
  setup.scriptPath = sh::joinPath(programDirectory, kAutomatedScriptFileName);
  setup.programDirectory = programDirectory;
  setup.settings = sessionSettings(loaded.configuration);

  // An unreadable forum table is named; the mail goes all the same.
  std::optional<std::string> forumsProblem = sh::readProblem(loaded.store.path(), "The forum file");
  if (forumsProblem) {
    *forumsProblem += "; its forums are left out of this session";
    result.warnings.push_back(*forumsProblem);
    prompter.ask("Script File Error!", *forumsProblem, "&Ok", shell::PromptIcon::Exclamation);
  }

  // The builder holds this source by reference, so it is declared first and destroyed after the
  // builder.
  StoredForums forums(loaded.store, loaded.files);
  ScriptBuilder builder(setup, forums, prompter, progress);
  // The last argument lets the forum buttons still bring the mail when the table could not be
  // read.
  result.built = buildSessionScript(builder, request.button, scope.forums, forumsProblem.has_value());
  // The error stays empty when there was simply nothing to do, which is how a caller tells that
  // from a file error.
  if (!result.built) result.error = builder.failure();
  // A step whose section the template lacks is not done: say so, naming the section.
  for (const std::string& name : builder.missingSections()) {
    std::string text = "The template file " + setup.templatePath + " has no section [" + name + "]; that step is left out";
    result.warnings.push_back(text);
    prompter.ask("Script File Error!", text, "&Ok", shell::PromptIcon::Exclamation);
  }
  result.scriptPath = setup.scriptPath;
  result.plan = builder.plan();
  result.view = scope.view;
  // Moved only now, after the builder has read the list.
  result.scope = std::move(scope.forums);
  return result;
}

}  // namespace zephyn::builder
