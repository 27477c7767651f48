// capture_sources.h: every capture of a program directory that the search index covers: each
// defined forum's messages and catalog, and the mail area's messages.
#pragma once

#include "zephyn/search/search_index.h"

#include <string>
#include <vector>

namespace zephyn::search {

// The forums of FORUMS.INI in file order (their message capture, then their catalog), then the
// mail capture; files that do not exist are listed too, so the index drops what it held of them.
// `configurationFile` is the native path of the user's configuration ("" for the one the settings name).
std::vector<CaptureSource> captureSources(const std::string& programDirectory, const std::string& configurationFile = "");

}  // namespace zephyn::search
