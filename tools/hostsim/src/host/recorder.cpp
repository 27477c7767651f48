// recorder.cpp: appends records to the output directory, flushed at once so nothing is lost on a crash.
#include "host/recorder.h"

#include "zephyn/text/ascii.h"

#include <filesystem>
#include <fstream>

namespace hostsim {

namespace fs = std::filesystem;

bool Recorder::open(const std::string& dir, std::string& error) {
  if (dir.empty()) return true;
  std::error_code ec;
  fs::create_directories(fs::path(dir) / "uploads", ec);
  if (ec) {
    error = dir + ": " + ec.message();
    return false;
  }
  dir_ = dir;
  for (auto& entry : fs::directory_iterator(fs::path(dir) / "uploads", ec)) {
    (void)entry;
    ++uploads_;   // keep numbering after an earlier run's uploads
  }
  return true;
}

void Recorder::record(const std::string& file, const std::map<std::string, std::string>& fields,
                      const std::vector<std::string>& body) {
  if (dir_.empty()) return;
  std::ofstream out(fs::path(dir_) / file, std::ios::app | std::ios::binary);
  for (auto& [k, v] : fields) out << k << ": " << v << "\n";
  out << "\n";
  for (auto& line : body) out << (line.rfind('.', 0) == 0 ? "." : "") << line << "\n";
  out << ".\n";
  out.flush();
}

std::string Recorder::storeUpload(const std::string& name, const std::string& bytes) {
  if (dir_.empty()) return "";
  // Only the base name, and only safe characters: the name came over the line.
  std::string base = name.substr(name.find_last_of("/\\:") == std::string::npos ? 0 : name.find_last_of("/\\:") + 1);
  std::string safe;
  for (char c : base) safe.push_back((zephyn::text::isAsciiAlnum(c) || c == '.' || c == '-' || c == '_') ? c : '_');
  if (safe.empty() || safe == "." || safe == "..") safe = "upload";
  std::string stored = "uploads/" + std::to_string(++uploads_) + "-" + safe;
  std::ofstream out(fs::path(dir_) / stored, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return stored;
}

}  // namespace hostsim
