// sub_list.h: what SubList beside the list shows: the catalog's marked files with their sizes and the time to fetch them all, the header list's marked threads.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zephyn::lists {

class ListWindow;
enum class ListMode;

// SubList is shown in the modes whose marks drive the next session's downloads and reads.
bool hasSubList(ListMode mode);

struct SubListContent {
  std::string heading;                   // "Marked Files" / "Marked Threads"
  std::array<std::string, 2> titles;     // the two columns' titles
  std::vector<int32_t> rows;             // the marked rows of the list, in list order
  std::string total;                     // "2 File(s), 14K, XFerTime 00:00:06"
};

// The marks as they stand now (empty in modes without a SubList).
SubListContent subListOf(const ListWindow& window);

// After the list was ordered anew: the same marks, so the same total; only their rows move.
void reorderSubList(const ListWindow& window, SubListContent& content);

// The two cells SubList shows for a row of the list: name and size, or thread number and subject.
std::array<std::string_view, 2> subListCells(const ListWindow& window, int32_t row);

// The K of a catalog list line's size column ("12K"); 0 when it holds no number.
uint64_t sizeInKOf(std::string_view sizeColumn);

}  // namespace zephyn::lists
