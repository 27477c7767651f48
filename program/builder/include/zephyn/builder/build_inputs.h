// build_inputs.h: what the script builder reads: configuration values, forum definitions and each forum's files.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace zephyn::builder {

// The configuration values the build uses (the user's ".CFG" file, as loaded).
struct SessionSettings {
  std::string userId, userName;
  std::string phoneNumber, logonScript;
  // "Default Directories", as held (stored form; empty when not set).
  std::string controlDir, messageDir, downloadDir, scriptDir;
  std::string readMailOption = "Always", sendMailOption = "Always";
  std::string keepMailOutBox = "Append", keepMsgOutBox = "Append";
};

// One forum's definition, as loaded by name. Directories are empty when the forum has none of
// its own (or per-forum directories are off); the configuration's then serve.
struct ForumDefinition {
  std::string name, title, gateway = "CIS";
  std::string controlDir, downloadDir, messageDir;
  std::string readSections, scanSections;  // section lists: "ALL", "[None]" or numbers
  std::string messageReset;                // "READ", "SCAN" or anything else
  int defaultSection = 1, defaultLibrary = 1;
};

// The files of a forum that the build reads (native paths).
struct ForumFiles {
  std::string outbox;         // outgoing forum messages
  std::string threadMarks;    // thread selection file
  std::string catalog;        // catalog capture
  std::string downloadMarks;  // download marks file
  std::string patterns;       // search pattern file
  std::string scanList;       // scan list file
};

class ForumSource {
 public:
  virtual ~ForumSource() = default;
  // The forum's record; a name that is not defined gives the defaults with that name.
  virtual ForumDefinition loadForum(const std::string& name) = 0;
  virtual ForumFiles filesOf(const ForumDefinition& forum) = 0;
};

// The action flags of a forum, by bit value.
enum ActionFlag : uint16_t {
  kJoin = 0x0001, kDefaults = 0x0002, kSections = 0x0004, kAnnouncements = 0x0008,
  kReadWaiting = 0x0010, kReadNew = 0x0020, kScanHeaders = 0x0040, kReadPending = 0x0080,
  kSendPending = 0x0100, kGetDownloads = 0x0200, kScanLibraries = 0x0400, kSendUploads = 0x0800,
};
inline constexpr uint16_t kMessageActions = 0x01F0;

// Where the build reads and writes (native paths) and what it puts into version and date.
struct BuildSetup {
  std::string templatePath;
  std::string scriptPath;
  std::string programDirectory;  // as the directory variables show it
  SessionSettings settings;
  std::string version = "Version 0.94 - [Beta]";
  std::function<std::chrono::system_clock::time_point()> now = [] { return std::chrono::system_clock::now(); };
};

}  // namespace zephyn::builder
