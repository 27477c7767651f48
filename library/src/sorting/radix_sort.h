// radix_sort.h: the sort of long runs of unsigned number keys (32 or 64 bits), in time linear in their count.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace zphn {

namespace radix_detail {

// Every digit of every key counted in one read of the items. The number of digits is known
// when compiled, so each item's digits are counted without a loop around them.
template <unsigned Digits, typename T, typename Key, typename Count>
void countDigits(const T* items, size_t n, Key& key, unsigned bits, Count* counts) {
  const size_t buckets = size_t{1} << bits;
  for (size_t i = 0; i < n; ++i) {
    const auto k = key(items[i]);
    for (unsigned d = 0; d < Digits; ++d) ++counts[d * buckets + (static_cast<size_t>(k >> (d * bits)) & (buckets - 1))];
  }
}

template <typename T, typename Key, typename Count>
void countAllDigits(const T* items, size_t n, Key& key, unsigned bits, unsigned digits, Count* counts) {
  switch (digits) {
    case 1: return countDigits<1>(items, n, key, bits, counts);
    case 2: return countDigits<2>(items, n, key, bits, counts);
    case 3: return countDigits<3>(items, n, key, bits, counts);
    case 4: return countDigits<4>(items, n, key, bits, counts);
    default: return countDigits<8>(items, n, key, bits, counts);  // bytes of a 64-bit key
  }
}

// Orders the items by digits of the given width of key(item), least significant first. Every
// digit is counted in one read of the keys, and a pass in which every key has the same digit is
// skipped (a common start, small numbers). Items with equal keys keep their relative order: the
// list box's sort relies on it to keep ties in list order. Takes a second array of the same size first, so it can throw
// std::bad_alloc before it has changed anything. The items are copied as bytes (plain records).
// Counts are 32-bit where the count allows: half the table to keep in the cache.
template <typename Count, typename T, typename Key>
void sortByDigitsCounting(std::vector<T>& items, Key& key, unsigned bits, unsigned digits) {
  const size_t n = items.size();
  const size_t buckets = size_t{1} << bits;
  auto digitOf = [&](const T& item, unsigned d) { return static_cast<size_t>(key(item) >> (d * bits)) & (buckets - 1); };

  std::unique_ptr<T[]> spare = std::make_unique_for_overwrite<T[]>(n);
  std::vector<Count> counts(digits * buckets, 0);
  countAllDigits(items.data(), n, key, bits, digits, counts.data());
  T* from = items.data();
  T* to = spare.get();
  for (unsigned d = 0; d < digits; ++d) {
    Count* start = counts.data() + d * buckets;
    if (start[digitOf(from[0], d)] == n) continue;
    Count sum = 0;
    for (size_t b = 0; b < buckets; ++b) {
      const Count c = start[b];
      start[b] = sum;
      sum += c;
    }
    for (size_t i = 0; i < n; ++i) to[start[digitOf(from[i], d)]++] = from[i];
    std::swap(from, to);
  }
  if (from != items.data()) std::copy(from, from + n, items.data());
}

template <typename T, typename Key>
void sortByDigits(std::vector<T>& items, Key key, unsigned bits, unsigned digits) {
  static_assert(std::is_trivially_copyable_v<T>);
  if (items.size() < 2 || digits == 0) return;
  if (items.size() <= UINT32_MAX)
    sortByDigitsCounting<uint32_t>(items, key, bits, digits);
  else
    sortByDigitsCounting<size_t>(items, key, bits, digits);
}

}  // namespace radix_detail

/*
 * RadixSort orders items by an unsigned key (key(item), 32 or 64 bits), one digit per pass,
 * least significant first. Digits are 16 bits for 64K items or more and 8 bits below: the
 * buckets of a pass then cost no more than its items do.
 */
template <typename T, typename Key>
void RadixSort(std::vector<T>& items, Key key) {
  using KeyType = std::invoke_result_t<Key&, const T&>;
  static_assert(std::is_unsigned_v<KeyType> && (sizeof(KeyType) == 4 || sizeof(KeyType) == 8));
  constexpr size_t kWideFrom = size_t{1} << 16;
  const unsigned bits = items.size() >= kWideFrom ? 16 : 8;
  radix_detail::sortByDigits(items, key, bits, static_cast<unsigned>(sizeof(KeyType) * 8 / bits));
}

/*
 * RadixSortLowBits orders items by a key of which only the low `span` bits differ from item to
 * item (1 to 32; the bits above are the same everywhere). The span is split evenly into digits
 * of at most 11 bits: 2048 buckets cost little against the thousands of items this is for, and a
 * key that differs in 28 bits takes three passes where bytes would take four.
 */
template <typename T, typename Key>
void RadixSortLowBits(std::vector<T>& items, Key key, unsigned span) {
  using KeyType = std::invoke_result_t<Key&, const T&>;
  static_assert(std::is_unsigned_v<KeyType> && sizeof(KeyType) == 4);
  constexpr unsigned kMostBits = 11;
  if (span == 0) return;
  const unsigned digits = (span + kMostBits - 1) / kMostBits;
  radix_detail::sortByDigits(items, key, (span + digits - 1) / digits, digits);
}

}  // namespace zphn
