// configuration_check.h: whether a configuration file can carry a session (and the forum file be read), and if
// not, what is wrong with it.
#pragma once

#include <optional>
#include <string>

namespace zephyn::shell {

// Nothing when the file (native path) is a readable configuration that names the user and the
// port; otherwise one sentence that names the file and what is wrong ("... does not exist",
// "... is a directory", "... is empty", "... names no communications port", or the system's
// reason it cannot be read). A session must not open any port on a file refused here.
std::optional<std::string> configurationProblem(const std::string& file);

// Nothing when the file is missing (nothing stored yet) or reads as a configuration file, though it may
// lack a key; otherwise the sentence of configurationProblem that says the file is damaged: a directory,
// unreadable, empty, or no configuration at all (random bytes, another kind of file).
std::optional<std::string> damagedConfiguration(const std::string& file);

// Nothing when the file is missing (nothing stored yet) or can be read whole; otherwise `what` +
// " PATH cannot be read: reason" (or "... is a directory").
std::optional<std::string> readProblem(const std::string& file, const std::string& what);

}  // namespace zephyn::shell
