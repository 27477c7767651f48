// fuzz_host.h: the smallest host a fuzz target needs: counted strings that the library creates and assigns.
#pragma once

#include "zphnprj.h"

#include <string>
#include <vector>

namespace zephyn::fuzz {

// Strings live until reset(); handle h is slot h - 1.
class FuzzHost {
 public:
  FuzzHost() { ZPHNSETHOST(&services_); }
  void reset() { strings().clear(); }
  static std::string text(HostString h) { return valid(h) ? strings()[h - 1] : std::string(); }

 private:
  static std::vector<std::string>& strings() {
    static std::vector<std::string> all;
    return all;
  }
  static bool valid(HostString h) { return h != 0 && h <= strings().size(); }
  static HostString make(const char* t, uint16_t n) {
    strings().emplace_back(t, n);
    return static_cast<HostString>(strings().size());
  }
  static void assign(HostString* v, const char* t, uint16_t n) {
    if (valid(*v)) strings()[*v - 1].assign(t, n); else *v = make(t, n);
  }
  static const char* textOf(HostString h) { return valid(h) ? strings()[h - 1].c_str() : nullptr; }
  static uint16_t lengthOf(HostString h) { return valid(h) ? static_cast<uint16_t>(strings()[h - 1].size()) : 0; }

  HostServices services_ = {nullptr, nullptr, make, assign, textOf, lengthOf, nullptr, nullptr, nullptr, nullptr, nullptr};
};

}  // namespace zephyn::fuzz
