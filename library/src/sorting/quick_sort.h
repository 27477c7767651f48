// quick_sort.h: the one in-place comparison sort behind the table, index, forum and list-box sorts.
#pragma once

#include <cstddef>
#include <utility>

namespace zphn {

/*
 * QuickSort(items, count, less) sorts items[0..count) in place; the order of items
 * that compare equal is not defined.
 *
 * The comparison always sees the items where they lie in the array (the pivot stays
 * in place and small ranges are sorted by swaps), because some comparisons read
 * beyond the item itself. Every index is checked against the range it walks, so a
 * comparison that is not a consistent order can give a strange order but never
 * reaches outside the array. A range that partitions badly too often is finished by
 * heapsort, so the cost stays n log n.
 */
namespace quick_sort_detail {

constexpr ptrdiff_t kSmallRange = 16;

template <typename T, typename Less>
void insertionSort(T* a, ptrdiff_t lo, ptrdiff_t hi, Less& less) {
  for (ptrdiff_t i = lo + 1; i <= hi; ++i)
    for (ptrdiff_t j = i; j > lo && less(a[j], a[j - 1]); --j) std::swap(a[j], a[j - 1]);
}

template <typename T, typename Less>
void siftDown(T* a, ptrdiff_t root, ptrdiff_t n, Less& less) {
  for (ptrdiff_t child = 2 * root + 1; child < n; child = 2 * root + 1) {
    if (child + 1 < n && less(a[child], a[child + 1])) ++child;
    if (!less(a[root], a[child])) return;
    std::swap(a[root], a[child]);
    root = child;
  }
}

template <typename T, typename Less>
void heapSort(T* a, ptrdiff_t n, Less& less) {
  for (ptrdiff_t start = n / 2 - 1; start >= 0; --start) siftDown(a, start, n, less);
  for (ptrdiff_t end = n - 1; end > 0; --end) {
    std::swap(a[0], a[end]);
    siftDown(a, 0, end, less);
  }
}

// Puts the median of the first, middle and last items at lo, as the pivot.
template <typename T, typename Less>
void medianToFront(T* a, ptrdiff_t lo, ptrdiff_t hi, Less& less) {
  ptrdiff_t mid = lo + (hi - lo) / 2;
  if (less(a[mid], a[lo])) std::swap(a[mid], a[lo]);
  if (less(a[hi], a[mid])) std::swap(a[hi], a[mid]);
  if (less(a[mid], a[lo])) std::swap(a[mid], a[lo]);
  std::swap(a[lo], a[mid]);
}

// Splits a[lo..hi] around the pivot at lo; both scans stop on items equal to the
// pivot, so runs of equal keys split evenly. Returns the pivot's final place.
template <typename T, typename Less>
ptrdiff_t partition(T* a, ptrdiff_t lo, ptrdiff_t hi, Less& less) {
  medianToFront(a, lo, hi, less);
  ptrdiff_t i = lo + 1, j = hi;
  for (;;) {
    while (i <= j && less(a[i], a[lo])) ++i;
    while (i <= j && less(a[lo], a[j])) --j;
    if (i >= j) break;
    std::swap(a[i++], a[j--]);
  }
  std::swap(a[lo], a[j]);
  return j;
}

template <typename T, typename Less>
void sortRange(T* a, ptrdiff_t lo, ptrdiff_t hi, int depth, Less& less) {
  while (hi - lo + 1 > kSmallRange) {
    if (depth-- == 0) {
      heapSort(a + lo, hi - lo + 1, less);
      return;
    }
    ptrdiff_t p = partition(a, lo, hi, less);
    // The smaller side recurses, the larger one loops: the stack stays log n deep.
    if (p - lo < hi - p) {
      sortRange(a, lo, p - 1, depth, less);
      lo = p + 1;
    } else {
      sortRange(a, p + 1, hi, depth, less);
      hi = p - 1;
    }
  }
  if (hi > lo) insertionSort(a, lo, hi, less);
}

}  // namespace quick_sort_detail

template <typename T, typename Less>
void QuickSort(T* items, size_t count, Less less) {
  if (!items || count < 2) return;
  int depth = 0;
  for (size_t n = count; n > 1; n >>= 1) depth += 2;
  quick_sort_detail::sortRange(items, 0, static_cast<ptrdiff_t>(count) - 1, depth, less);
}

}  // namespace zphn
