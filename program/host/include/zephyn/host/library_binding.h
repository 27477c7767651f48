// library_binding.h: loads libZPHNPRJ.so at run time and binds each export the program uses by name.
#pragma once

#include "zephyn/host/exports.h"
#include "zphnprj.h"

#include <stdexcept>
#include <string>

namespace zephyn::host {

class BindingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The library's exports as the program calls them: lib().W20LOADCATALOG(...).
struct LibraryApi {
#define ZEPHYN_DECLARE_EXPORT(name) decltype(&::name) name = nullptr;
  ZEPHYN_LIBRARY_EXPORTS(ZEPHYN_DECLARE_EXPORT)
#undef ZEPHYN_DECLARE_EXPORT
};

// The library file: $ZEPHYN_LIBRARY if set, else libZPHNPRJ.so beside the executable,
// else the one the build produced.
std::string defaultLibraryPath();

// Loads the library once, hands it the host services and binds every export;
// throws BindingError naming the file or the missing export.
const LibraryApi& loadLibrary(const std::string& path = defaultLibraryPath());

// The bound library; loads it from the default path on first use and is cheap after that.
const LibraryApi& lib();

}  // namespace zephyn::host
