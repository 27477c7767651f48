// file_names.cpp: the monthly activity log's name.
#include "zephyn/shell/file_names.h"

#include <cstdio>

namespace zephyn::shell {

std::string activityLogName(int year, int month) {
  char name[16];
  std::snprintf(name, sizeof name, "ZPHN%02d%02d.LOG", ((year % 100) + 100) % 100, month % 100);
  return name;
}

}  // namespace zephyn::shell
