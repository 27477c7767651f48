// transcript.h: the time-stamped record of both directions of every call.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace hostsim {

// Lines read "hh:mm:ss.mmm <  text" for what the program sent, ">  text" for what the simulator sent and
// "#  note" for the simulator's own events. Control bytes appear as \r, \n or \xNN.
class Transcript {
 public:
  ~Transcript();
  bool open(const std::string& path);
  void note(const std::string& text);
  void received(const uint8_t* data, size_t size, bool secret);
  void sent(const uint8_t* data, size_t size);
  void flush();

 private:
  void add(char direction, const uint8_t* data, size_t size, bool secret);
  void endLine();
  std::string stamp() const;

  std::FILE* file_ = nullptr;
  char direction_ = 0;
  std::string pending_;
};

}  // namespace hostsim
