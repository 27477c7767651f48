// library_binding.cpp: dlopen of libZPHNPRJ.so, the host hand-over and the binding of exports by name.
#include "zephyn/host/library_binding.h"

#include "zephyn/host/host_services.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace zephyn::host {
namespace {

// Finds the shared library, loads it once and keeps its bound exports in g_loaded. lib() returns
// that table, loading it on first use. loadLibrary opens the path, hands over the host services,
// resolves the listed exports by name and only then stores the table. If the library cannot be
// opened or lacks an export, BindingError is thrown and g_loaded stays empty, so a later call
// tries again.
std::string executableDirectory() {
  char buffer[PATH_MAX];
  // readlink adds no terminator, so one byte is held back for the zero written at buffer[n].
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  buffer[n] = '\0';
  return std::filesystem::path(buffer).parent_path().string();
}

void* symbolOf(void* handle, const char* name, const std::string& path) {
  void* symbol = dlsym(handle, name);
  if (!symbol)
    throw BindingError("The library " + path + " does not export " + name + ".");
  return symbol;
}

LibraryApi bindAll(void* handle, const std::string& path) {
  LibraryApi api;
// The member name is also the symbol looked up, so the two must be spelled alike.
#define ZEPHYN_BIND_EXPORT(name) api.name = reinterpret_cast<decltype(api.name)>(symbolOf(handle, #name, path));
  ZEPHYN_LIBRARY_EXPORTS(ZEPHYN_BIND_EXPORT)
#undef ZEPHYN_BIND_EXPORT
  return api;
}

}  // namespace

std::string defaultLibraryPath() {
  // An empty ZEPHYN_LIBRARY counts as unset; a non-empty one is returned without an existence
  // check.
  if (const char* env = std::getenv("ZEPHYN_LIBRARY"); env && *env) return env;
  std::filesystem::path beside = std::filesystem::path(executableDirectory()) / "libZPHNPRJ.so";
  if (std::filesystem::exists(beside)) return beside.string();
  std::filesystem::path installed = std::filesystem::path(executableDirectory()) / "../lib/zephyn/libZPHNPRJ.so";
  if (std::filesystem::exists(installed)) return installed.string();
  return ZEPHYN_BUILD_LIBRARY;  // the build tree's own library
}

namespace {
std::unique_ptr<LibraryApi> g_loaded;
}  // namespace

const LibraryApi& lib() { return g_loaded ? *g_loaded : loadLibrary(); }

const LibraryApi& loadLibrary(const std::string& path) {
  std::unique_ptr<LibraryApi>& loaded = g_loaded;
  // Once a table exists, path is ignored, even a different one.
  if (loaded) return *loaded;
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) throw BindingError("Cannot load the library " + path + ": " + dlerror());
  auto setHost = reinterpret_cast<decltype(&::ZPHNSETHOST)>(symbolOf(handle, "ZPHNSETHOST", path));
  // Done before g_loaded is set, so nobody reaches an export through lib() ahead of the hand-over.
  setHost(services());
  loaded = std::make_unique<LibraryApi>(bindAll(handle, path));
  return *loaded;
}

}  // namespace zephyn::host
