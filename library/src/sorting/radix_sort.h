// radix_sort.h: the sort of long runs of 32-bit number keys, in time linear in their count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zphn {

/*
 * RadixSort orders items by an unsigned 32-bit key (key(item)) in two passes of 16
 * bits, least significant first; a pass in which every key has the same digit is
 * skipped (16-bit keys need one pass). Items with equal keys keep their relative order,
 * which the callers do not rely on. Needs a second array of the same size, so it can
 * throw std::bad_alloc before it has changed anything.
 */
template <typename T, typename Key>
void RadixSort(std::vector<T>& items, Key key) {
  constexpr size_t kBuckets = 1u << 16;
  std::vector<T> other(items.size());
  std::vector<size_t> start(kBuckets);
  for (int shift = 0; shift < 32; shift += 16) {
    std::fill(start.begin(), start.end(), 0);
    for (const T& item : items) ++start[(key(item) >> shift) & 0xFFFF];
    if (!items.empty() && start[(key(items[0]) >> shift) & 0xFFFF] == items.size()) continue;
    size_t sum = 0;
    for (size_t& s : start) {
      size_t n = s;
      s = sum;
      sum += n;
    }
    for (const T& item : items) other[start[(key(item) >> shift) & 0xFFFF]++] = item;
    items.swap(other);
  }
}

}  // namespace zphn
