// automated_script.h: building the automated script for a session button from the program directory, as the
// main window does: configuration, forum table, view or forum scope, template and script in the program directory.
#pragma once

#include "zephyn/builder/build_interfaces.h"
#include "zephyn/builder/session_buttons.h"

#include <optional>
#include <string>
#include <vector>

namespace zephyn::builder {

inline constexpr const char* kTemplateFileName = "Zephyn.TPL";
inline constexpr const char* kAutomatedScriptFileName = "Zephyn.SCR";

// What the command line may say instead of the stored settings.
struct SessionRequest {
  SessionButton button = SessionButton::Actions;
  std::optional<std::string> config;  // an existing configuration file (native path)
  std::optional<std::string> scope;   // "FORUM" or "VIEW"
  std::optional<std::string> view;    // a view's name (any case)
  std::optional<std::string> forum;   // the selected forum, for the forum scope
};

struct SessionBuild {
  bool built = false;      // the script file exists: there is something to do
  std::string error;       // why nothing could be built (a refused configuration, a file error); empty when
                           // there was simply nothing to do
  std::string scriptPath;  // native path of the automated script
  std::vector<std::string> warnings;   // what was left out but did not stop the build (an unreadable FORUMS.INI)
  std::string view;        // the view whose forums were in scope (view scope)
  std::vector<ScopedForum> scope;
  SessionPlan plan;        // the script's steps, with their lines
};

// The forums of the session's scope, in table order, each with its action set (the derived
// flags and those chosen in FORUMS.INI), and the view they came from.
struct SessionScope {
  std::string view;
  std::vector<ScopedForum> forums;
};
SessionScope sessionScope(const std::string& programDirectory, const SessionRequest& request);

// The configuration file a session of the request uses (native path): the command line's, else the
// stored one, else the default one in the program directory.
std::string configurationFilePath(const std::string& programDirectory, const SessionRequest& request);

// Reads everything from the program directory, builds the script and tells where it is.
SessionBuild buildAutomatedScript(const std::string& programDirectory, const SessionRequest& request,
                                  Prompter& prompter, BuildProgress* progress = nullptr);

}  // namespace zephyn::builder
