// transfer_runner.h: the hand-over of the line to a file transfer once the host has started one.
#pragma once

#include <string>

namespace zephyn::online {

class SessionEngine;

struct TransferRequest {
  std::string downloadDirectory;   // native directory for received files
  std::string answeredName;        // what the engine answered at "COMPUTER:", if anything
  std::string answeredPath;        // the native path that answer stands for
  std::string uploadName;          // the file named in an upload command
  std::string uploadPath;          // its native path
  std::string initialBytes;        // the raw bytes from the host's ENQ on
};

struct TransferOutcome {
  bool ran = false;          // a transfer was attempted
  bool completed = false;
  bool cancelled = false;
  int returnCode = 0;
  std::string fileName;      // the local file, when one was named
  std::string trailingBytes; // what the host sent after the transfer's last packet: terminal text again
};

class TransferRunner {
 public:
  virtual ~TransferRunner() = default;
  // Runs the transfer to its end, reading and writing the engine's line itself.
  virtual TransferOutcome run(SessionEngine& engine, const TransferRequest& request) = 0;
};

}  // namespace zephyn::online
