// recorder.h: the output directory where the simulator records what the program sent it, so tests can
// prove that each queued item arrived once: posts, mail, uploads, downloads, joins and deletions.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace hostsim {

// Each file is a record file (see world.h): "Key: value" lines, an empty line, the body, ".".
//   posts.txt      one record per message posted in a forum
//   mail.txt       one record per mail sent (from the mail area, or "Mail" at a forum's post action)
//   uploads.txt    one record per file received; the bytes are in uploads/<n>-<name>
//   downloads.txt  one record per file or binary mail sent to the program
//   events.txt     joins, mail deletions, logons and logoffs
class Recorder {
 public:
  // An empty dir records nothing (the simulator still works).
  bool open(const std::string& dir, std::string& error);
  void record(const std::string& file, const std::map<std::string, std::string>& fields,
              const std::vector<std::string>& body = {});
  // Stores an uploaded file's bytes; returns the stored file name (relative to the directory).
  std::string storeUpload(const std::string& name, const std::string& bytes);
  bool active() const { return !dir_.empty(); }

 private:
  std::string dir_;
  int uploads_ = 0;
};

}  // namespace hostsim
