// radix_sort_test.cpp: the radix sorts of number keys order like std::sort for 16-bit and 32-bit keys, and for keys that differ only in their low bits.
#include "sorting/radix_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace zphn {
namespace {

struct Entry {
  uint32_t key;
  uint32_t item;
};

std::vector<uint32_t> keysOf(const std::vector<Entry>& entries) {
  std::vector<uint32_t> keys;
  for (const Entry& e : entries) keys.push_back(e.key);
  return keys;
}

TEST(RadixSort, OrdersKeysOfEveryWidthLikeTheStandardSort) {
  std::mt19937 random(5);
  const uint32_t masks[] = {0xFFFFFFFFu, 0xFFFFu, 0xFFFF0000u, 0x7u, 0u};
  for (uint32_t mask : masks)
    for (size_t n : {0u, 1u, 5000u, 70000u}) {
      std::vector<Entry> entries(n);
      for (size_t i = 0; i < n; ++i) entries[i] = Entry{static_cast<uint32_t>(random()) & mask, static_cast<uint32_t>(i)};
      std::vector<uint32_t> expected = keysOf(entries);
      std::sort(expected.begin(), expected.end());
      RadixSort(entries, [](const Entry& e) { return e.key; });
      ASSERT_EQ(keysOf(entries), expected) << "mask " << mask << ", " << n << " keys";
      std::vector<bool> seen(n);
      for (const Entry& e : entries) seen[e.item] = true;  // every item once
      EXPECT_EQ(std::count(seen.begin(), seen.end(), true), static_cast<long>(n));
    }
}

// Keys alike above their low span bits (a common high part that is not zero), split into digits
// of up to 11 bits: spans that fit one digit, just miss one, and split unevenly.
TEST(RadixSort, KeysThatDifferInTheirLowBitsOnlySortByThem) {
  std::mt19937 random(7);
  for (unsigned span : {1u, 11u, 12u, 23u, 28u, 32u})
    for (size_t n : {0u, 1u, 6000u}) {
      const uint32_t low = span == 32 ? 0xFFFFFFFFu : (1u << span) - 1;
      std::vector<Entry> entries(n);
      for (size_t i = 0; i < n; ++i)
        entries[i] = Entry{(0xA5A5A5A5u & ~low) | (static_cast<uint32_t>(random()) & low), static_cast<uint32_t>(i)};
      std::vector<uint32_t> expected = keysOf(entries);
      std::sort(expected.begin(), expected.end());
      RadixSortLowBits(entries, [](const Entry& e) { return e.key; }, span);
      ASSERT_EQ(keysOf(entries), expected) << "span " << span << ", " << n << " keys";
    }
}

TEST(RadixSort, FlippedKeysSortDescending) {
  std::vector<Entry> entries;
  for (uint32_t v : {5u, 65535u, 0u, 300u}) entries.push_back(Entry{~v, v});
  RadixSort(entries, [](const Entry& e) { return e.key; });
  std::vector<uint32_t> items;
  for (const Entry& e : entries) items.push_back(e.item);
  EXPECT_EQ(items, (std::vector<uint32_t>{65535u, 300u, 5u, 0u}));
}

}  // namespace
}  // namespace zphn
