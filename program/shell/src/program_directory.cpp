// program_directory.cpp: finding the program directory and filling it from the shipped defaults on first run.
#include "zephyn/shell/program_directory.h"

#include "zephyn/files/atomic_write.h"
#include "zephyn/text/ascii.h"
#include "zephyn/files/read_file.h"
#include "zephyn/shell/file_names.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace zephyn::shell {

namespace {

// Picks the directory the program works in and, when the settings file is not there, fills it from
// the shipped defaults. programDirectory chooses the path, looks for the settings file and calls
// installDefaults only when it is missing; the form taking argc and argv first gets the home from
// splitProgramArguments. Since installDefaults copies the settings file last, an installation that
// breaks off is taken up again at the next start, and files already in place are kept.
std::string withoutTrailingSeparator(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

// A relative value counts as unset, as the XDG base directory rules ask; an unset or empty
// variable gives the same empty result.
std::string absoluteEnv(const char* name) {
  const char* v = std::getenv(name);
  return v && v[0] == '/' ? std::string(v) : std::string();
}

// The first source with a value wins: the given home, ZEPHYN_HOME, XDG_DATA_HOME, then HOME. The
// first two name the directory itself, while the others name a place that gets "/zephyn" added.
std::string chosenDirectory(const std::optional<std::string>& home) {
  if (home && !home->empty()) return fs::absolute(*home).lexically_normal().string();
  const char* zh = std::getenv("ZEPHYN_HOME");
  if (zh && zh[0]) return fs::absolute(zh).lexically_normal().string();
  std::string data = absoluteEnv("XDG_DATA_HOME");
  if (data.empty()) {
    const char* h = std::getenv("HOME");
    data = std::string(h && h[0] ? h : ".") + "/.local/share";
  }
  return data + "/zephyn";
}

std::string executableDirectory() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

}  // namespace

std::string shippedDefaultsDirectory() {
  const char* env = std::getenv("ZEPHYN_DEFAULTS");
  if (env && env[0]) return env;
  std::string exeDir = executableDirectory();
  if (!exeDir.empty()) {
    // A program in /usr/bin looks in /usr/bin/../share/zephyn/defaults, which normalizes to
    // /usr/share/zephyn/defaults.
    fs::path installed = fs::path(exeDir) / ".." / "share" / "zephyn" / "defaults";
    std::error_code ec;
    if (fs::is_directory(installed, ec)) return installed.lexically_normal().string();
  }
  return ZEPHYN_SHIPPED_DEFAULTS;  // the build's own demo folder
}

namespace {

// One shipped file, whole or not at all: a copy cut short (the disk full) would otherwise stay,
// since existing files are never replaced. A configuration file holds the password and is the
// owner's alone from the start.
std::error_code copyShippedFile(const fs::path& from, const fs::path& to) {
  std::string bytes;
  if (std::error_code e = files::readWholeFile(from.string(), bytes)) return e;
  bool owner = text::equalsNoCase(to.extension().string(), extension(Extension::Configuration));
  return files::writeFileAtomically(to.string(), bytes, owner ? files::Permissions::OwnerOnly : files::Permissions::Keep);
}

}  // namespace

std::error_code installDefaults(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::create_directories(to, ec);
  if (ec) return ec;
  if (from.empty() || !fs::is_directory(from, ec)) return std::make_error_code(std::errc::no_such_file_or_directory);
  // The settings file goes last: its presence is what marks the installation complete.
  const fs::path settings = fs::path(from) / std::string(kSettingsFile);
  std::vector<fs::path> shipped;
  // The iterator gives a directory before its contents, so the copy loop makes each folder before
  // the files that go in it. An error also ends this loop, hence the check after it.
  for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->path() != settings) shipped.push_back(it->path());
  if (ec) return ec;
  if (fs::exists(settings, ec)) shipped.push_back(settings);
  for (const fs::path& source : shipped) {
    fs::path target = fs::path(to) / fs::relative(source, from);
    if (fs::is_directory(source, ec)) fs::create_directories(target, ec);
    else if (fs::is_regular_file(source, ec) && !fs::exists(target, ec)) ec = copyShippedFile(source, target);
    if (ec) return ec;
  }
  return {};
}

std::string programDirectory(const std::optional<std::string>& home, std::error_code* error) {
  std::string dir = withoutTrailingSeparator(chosenDirectory(home));
  std::error_code ec;
  // A failed installation still returns the directory; only the error argument tells the caller
  // about it.
  if (!fs::exists(fs::path(dir) / std::string(kSettingsFile), ec)) ec = installDefaults(shippedDefaultsDirectory(), dir);
  if (error) *error = ec;
  return dir;
}

ProgramArguments splitProgramArguments(int argc, const char* const* argv) {
  ProgramArguments out;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // A last "--home" with no value after it goes to rest. When the option is repeated, the later
    // one wins.
    if (a == "--home" && i + 1 < argc) out.home = argv[++i];
    else if (a.rfind("--home=", 0) == 0) out.home = a.substr(7);
    else out.rest.push_back(a);
  }
  return out;
}

std::string programDirectory(int argc, const char* const* argv, std::error_code* error) {
  return programDirectory(splitProgramArguments(argc, argv).home, error);
}

}  // namespace zephyn::shell
