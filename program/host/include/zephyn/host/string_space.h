// string_space.h: the host's counted strings (16-bit lengths) that the library creates and assigns.
#pragma once

#include "zphnprj.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zephyn::host {

class StringSpace {
 public:
  HostString create(const char* text, uint16_t length);
  // Length 0 empties the string the variable holds; a variable holding nothing gets a new string.
  void assign(HostString* variable, const char* text, uint16_t length);
  void release(HostString handle);
  const char* text(HostString handle) const;  // null for an unknown handle
  uint16_t length(HostString handle) const;
  std::string str(HostString handle) const;  // empty for an unknown handle
  size_t liveCount() const { return live_; }

 private:
  std::string* find(HostString handle);
  const std::string* find(HostString handle) const;

  std::vector<std::optional<std::string>> slots_;  // handle h lives in slots_[h - 1]
  std::vector<HostString> free_;
  size_t live_ = 0;
};

// A host string that the program releases when it goes out of scope.
class OwnedString {
 public:
  OwnedString() = default;
  explicit OwnedString(HostString h) : handle_(h) {}
  OwnedString(OwnedString&& o) noexcept : handle_(o.handle_) { o.handle_ = 0; }
  OwnedString& operator=(OwnedString&& o) noexcept;
  OwnedString(const OwnedString&) = delete;
  OwnedString& operator=(const OwnedString&) = delete;
  ~OwnedString();
  HostString* out() { return &handle_; }
  HostString get() const { return handle_; }
  std::string str() const;

 private:
  HostString handle_ = 0;
};

}  // namespace zephyn::host
