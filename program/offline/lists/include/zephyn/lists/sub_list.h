// sub_list.h: what SubList beside the list shows: the catalog's marked files with their sizes and the time to fetch them all, the header list's marked threads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zephyn::lists {

class ListWindow;
class PrimeList;
enum class ListMode;

// The marked rows of the list, in list order. After a sort the marks are the same, so their number
// is known; their new rows are looked up only as far as they are asked for (SubList shows a
// screenful), rather than reading every entry's mark at once.
class MarkedRows {
 public:
  MarkedRows() = default;
  // Every marked row, found now.
  explicit MarkedRows(const PrimeList& list);
  // The marked rows, found by the caller (in list order).
  MarkedRows(const PrimeList& list, std::vector<int32_t> rows);
  // The same number of marks at rows the list has moved them to.
  void reorder(const PrimeList& list);

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // The k-th marked row; -1 past the end (or if the marks were changed behind this).
  int32_t operator[](size_t k) const;
  const std::vector<int32_t>& all() const;

 private:
  void findUpTo(size_t end) const;

  const PrimeList* list_ = nullptr;
  size_t size_ = 0;
  mutable std::vector<int32_t> found_;
  mutable size_t group_ = 0;   // where the look-up goes on: this group's ...
  mutable int32_t next_ = 0;   // ... row (within the group)
};

// SubList is shown in the modes whose marks drive the next session's downloads and reads.
bool hasSubList(ListMode mode);

struct SubListContent {
  std::string heading;                   // "Marked Files" / "Marked Threads"
  std::array<std::string, 2> titles;     // the two columns' titles
  MarkedRows rows;                       // the marked rows of the list, in list order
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
