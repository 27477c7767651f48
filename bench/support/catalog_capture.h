// catalog_capture.h: a generated catalog capture of any size, written as a catalog scan writes one, for the benchmarks.
#pragma once

#include "temp_dir.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace zephyn::bench {

inline const char* const kCatalogMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
inline const char* const kCatalogWords[] = {"chart", "program", "for",     "the",  "garden", "planner",
                                            "with",  "notes",   "and",     "star", "maps",   "utility",
                                            "text",  "viewer",  "shareware", "update"};

inline std::string catalogTitle(int i) {
  std::string t;
  for (int w = 0; w < 3 + i % 7; ++w) {
    if (w) t += ' ';
    t += kCatalogWords[(i * 7 + w * 3) % 16];
  }
  return t;
}

inline std::string catalogDate(int i) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%s-%02d", 1 + i % 28, kCatalogMonths[i % 12], 88 + i % 8);
  return text;
}

// A third of the entries in the long form (library line, file line, title, sometimes keywords,
// a blank line), the rest one short-form line; every tenth entry is marked.
struct Capture {
  std::string path;
  int entries = 0;
  std::vector<uint32_t> marks;  // ascending
};

// Entry i is in library firstLibrary + i % libraries.
inline Capture writeCatalogCapture(const std::string& name, int entries, int libraries, int firstLibrary = 0) {
  Capture c;
  c.path = zephyn::testing::scratchRoot() + "zephyn-" + name + "-" + std::to_string(getpid()) + ".cap";
  std::string text = "Library catalog scan\r\n\r\n";
  for (int i = 0; i < entries; ++i) {
    uint32_t position = static_cast<uint32_t>(text.size() + 1);
    int library = firstLibrary + i % libraries;
    std::string file = "FILE" + std::to_string(i) + (i % 2 ? ".ZIP" : ".TXT");
    if (i % 3 == 0) {
      text += "[7" + std::to_string(1000 + i % 9000) + "," + std::to_string(100 + i % 900) +
              "]   Lib: " + std::to_string(library) + "\r\n";
      text += file + "/Bin  Bytes: " + std::to_string(300 + i * 37 % 900000) + ", Count: " + std::to_string(i % 500) +
              ", " + catalogDate(i) + "(" + catalogDate(i + 5) + ")\r\n";
      text += "   Title   : " + catalogTitle(i) + "\r\n";
      if (i % 2) text += "   Keywords: " + catalogTitle(i + 1) + "\r\n";
      text += "\r\n";
    } else {
      text += file + " " + std::to_string(library) + " " + std::to_string(1 + i % 900) + "K " + catalogDate(i) + " " +
              catalogTitle(i) + "\r\n";
    }
    if (i % 10 == 0) c.marks.push_back(position);
    ++c.entries;
  }
  std::ofstream(c.path, std::ios::binary) << text;
  return c;
}

}  // namespace zephyn::bench
