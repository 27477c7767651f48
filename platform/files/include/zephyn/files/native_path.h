// native_path.h: the one mapping from a stored (Windows-form) path to a native path.
#pragma once

#include <string>
#include <string_view>

namespace zephyn::files {

// Maps a path as the settings, forum definitions and scripts store it to a path this
// system can open. "\" and "/" both separate; the rule (also in README.md, "Paths"):
//   "&ZephynPath\REST"  -> <programDirectory>/REST  (the token in any letter case)
//   "X:\REST", "X:REST" -> <programDirectory>/drives/x/REST  (one folder per drive letter)
//   "\REST"             -> <programDirectory>/drives/c/REST  (the root of the current drive)
//   "/REST"             -> /REST                     (a native absolute path, as it is)
//   "REST"              -> <programDirectory>/REST   (relative to the program directory)
// Blanks around the stored text are ignored; "." parts are dropped and ".." removes the
// part before it (at a drive's root it is dropped, as there). Each part is matched to an
// existing file or folder without regard to ASCII case when the exact name does not exist,
// so "FORUMS.INI" finds "forums.ini"; parts that match nothing are kept as written.
// An empty stored path gives an empty result.
std::string nativePath(std::string_view stored, const std::string& programDirectory);

// The folder that stands for a drive letter: <programDirectory>/drives/<letter in lower case>.
std::string driveFolder(char letter, const std::string& programDirectory);

}  // namespace zephyn::files
