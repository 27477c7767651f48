// file_names.h: the program's constant file names and its extension table.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zephyn::shell {

// The token that stands for the program directory in stored paths, and its upper-case form
// in user button definition files (whose picture paths are upper-cased before replacement).
inline constexpr std::string_view kZephynPathToken = "&ZephynPath";
inline constexpr std::string_view kZephynPathTokenUpper = "&ZEPHYNPATH";

inline constexpr std::string_view kProgramName = "Zephyn";
inline constexpr std::string_view kSettingsFile = "Zephyn.INI";
inline constexpr std::string_view kForumsFile = "FORUMS.INI";
inline constexpr std::string_view kForumListFile = "FORUMS.LST";
inline constexpr std::string_view kViewsFile = "VIEWS.INI";
inline constexpr std::string_view kAddressBookFile = "ADDRESS.CFG";
inline constexpr std::string_view kProgramConfigFile = "Zephyn.CFG";
inline constexpr std::string_view kProgramTempFile = "Zephyn.TMP";
inline constexpr std::string_view kCaptureMarkerPrefix = "<1BOF;";
inline constexpr std::string_view kMailArea = "MAIL";
inline constexpr std::string_view kDescriptionExtension = ".DES";
inline constexpr std::string_view kDefaultConfigBaseName = "ZPHNUSER";

// The extension table, always with the dot and in capitals, in its fixed order.
inline constexpr std::array<std::string_view, 16> kExtensions = {
    ".CFG", ".MSG", ".LBR", ".LXR", ".LSC", ".LXC", ".SEC", ".SCR",
    ".TPL", ".MQS", ".MXS", ".SND", ".BAK", ".BTN", ".LOG", ".ICO"};

enum class Extension {
  Configuration, Messages, Catalog, DownloadMarks, Patterns, ScanList, SectionNames, Script,
  Template, HeaderScan, ThreadSelection, Outbox, Backup, UserButtons, Log, Icon
};

constexpr std::string_view extension(Extension e) { return kExtensions[static_cast<size_t>(e)]; }

}  // namespace zephyn::shell
