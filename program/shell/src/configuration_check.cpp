// configuration_check.cpp: the checks a configuration file passes before a session may use it.
#include "zephyn/shell/configuration_check.h"

#include "zephyn/files/read_file.h"
#include "zephyn/profile/profile_document.h"
#include "zephyn/shell/configuration_records.h"
#include "zephyn/text/ascii.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace zephyn::shell {

namespace cs = config_sections;

namespace {

// The file's whole content, or the sentence that says why it cannot be read.
std::optional<std::string> readWhole(const std::string& file, const std::string& named, std::string& content) {
  if (std::error_code e = files::readWholeFile(file, content)) return named + " cannot be read: " + e.message();
  return std::nullopt;
}

// What is wrong with the file as a file (not a regular file, unreadable, empty, not a configuration at all),
// or nothing with `doc` parsed from it. The file exists.
std::optional<std::string> fileProblem(const std::string& file, const std::string& named, const struct stat& st,
                                       profile::ProfileDocument& doc) {
  if (S_ISDIR(st.st_mode)) return named + " is a directory, not a configuration file";
  if (!S_ISREG(st.st_mode)) return named + " is not a regular file";
  std::string content;
  if (std::optional<std::string> unreadable = readWhole(file, named, content)) return unreadable;
  if (text::trimView(content).empty()) return named + " is empty";
  doc = profile::ProfileDocument::parse(content);
  if (!doc.hasSection(cs::kUserInformation) && !doc.hasSection(cs::kCommunications))
    return named + " is not a configuration file (it has no [" + std::string(cs::kUserInformation) + "] section)";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> readProblem(const std::string& file, const std::string& what) {
  const std::string named = what + " " + file;
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return errno == ENOENT ? std::nullopt : std::optional(named + " cannot be read: " + std::strerror(errno));
  if (S_ISDIR(st.st_mode)) return named + " is a directory";
  std::string content;
  return readWhole(file, named, content);
}

std::optional<std::string> configurationProblem(const std::string& file) {
  const std::string named = "The configuration file " + file;
  if (text::trimView(file).empty()) return std::string("No configuration file is named");
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    if (errno == ENOENT) return named + " does not exist";
    return named + " cannot be read: " + std::strerror(errno);
  }
  profile::ProfileDocument doc;
  if (std::optional<std::string> problem = fileProblem(file, named, st, doc)) return problem;
  auto has = [&](std::string_view section, std::string_view key) {
    return !text::trimView(doc.value(section, key).value_or("")).empty();
  };
  if (!has(cs::kUserInformation, "USERID"))
    return named + " names no user ID ([" + std::string(cs::kUserInformation) + "] USERID)";
  // A file cut short loses its later sections first: the port comes after the user and the dialing.
  if (!has(cs::kCommunications, "PORT"))
    return named + " names no communications port ([" + std::string(cs::kCommunications) + "] PORT); is it cut short?";
  return std::nullopt;
}

std::optional<std::string> damagedConfiguration(const std::string& file) {
  if (text::trimView(file).empty()) return std::nullopt;
  const std::string named = "The configuration file " + file;
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return errno == ENOENT ? std::nullopt : std::optional(named + " cannot be read: " + std::strerror(errno));
  profile::ProfileDocument doc;
  return fileProblem(file, named, st, doc);
}

}  // namespace zephyn::shell
