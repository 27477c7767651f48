// sub_list.cpp: the marked entries and their total under SubList, from the list lines alone (no capture read per mark).
#include "zephyn/lists/sub_list.h"

#include "zephyn/lists/catalog_description.h"
#include "zephyn/lists/list_window.h"
#include "zephyn/report/report_writers.h"

#include <algorithm>

namespace zephyn::lists {

namespace {
// Sizes are summed up to this many K, so the bytes of the total still fit (a capture can say anything).
constexpr uint64_t kMostK = UINT64_MAX / 1024;
}  // namespace

bool hasSubList(ListMode mode) { return mode == ListMode::Catalog || mode == ListMode::Headers; }

uint64_t sizeInKOf(std::string_view sizeColumn) {
  uint64_t k = 0;
  size_t i = 0;
  while (i < sizeColumn.size() && sizeColumn[i] == ' ') ++i;
  for (; i < sizeColumn.size() && sizeColumn[i] >= '0' && sizeColumn[i] <= '9'; ++i) {
    uint64_t digit = static_cast<uint64_t>(sizeColumn[i] - '0');
    if (k > (kMostK - digit) / 10) return kMostK;  // not wrapped round to a small number
    k = k * 10 + digit;
  }
  return k;
}

std::array<std::string_view, 2> subListCells(const ListWindow& window, int32_t row) {
  std::string_view line = window.list().text(row);
  if (window.mode() == ListMode::Headers) return {columnOf(line, 2), columnOf(line, 0)};
  return {columnOf(line, 0), columnOf(line, 1)};
}

void reorderSubList(const ListWindow& window, SubListContent& content) {
  if (hasSubList(window.mode())) content.rows = window.list().markedRows();
}

SubListContent subListOf(const ListWindow& window) {
  SubListContent c;
  if (!hasSubList(window.mode())) return c;
  reorderSubList(window, c);
  std::string count = report::groupedNumber(c.rows.size());
  if (window.mode() == ListMode::Headers) {
    c.heading = "Marked Threads";
    c.titles = {"Thread#", "Subject"};
    c.total = count + " Thread(s)";
    return c;
  }
  c.heading = "Marked Files";
  c.titles = {"Name", "Size"};
  uint64_t k = 0;
  for (int32_t row : c.rows) k += std::min(sizeInKOf(columnOf(window.list().text(row), 1)), kMostK - k);
  c.total = count + " File(s), " + report::groupedNumber(k) + "K";
  // The list holds sizes in K (rounded down, at least 1), so the time is an estimate like the size.
  std::string time = transferTime(k * 1024, window.transferRate());
  if (!time.empty()) c.total += ", XFerTime " + time;
  return c;
}

}  // namespace zephyn::lists
