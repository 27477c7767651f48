// quick_sort_test.cpp: the in-place sort orders like std::sort and stays in its array whatever the comparison says.
#include "sorting/quick_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace zphn {
namespace {

std::vector<int> sample(std::mt19937& random, size_t n, int spread) {
  std::vector<int> v(n);
  for (int& x : v) x = static_cast<int>(random() % static_cast<unsigned>(spread));
  return v;
}

TEST(QuickSort, OrdersLikeTheStandardSortOnManyShapes) {
  std::mt19937 random(42);
  for (size_t n : {0u, 1u, 2u, 3u, 15u, 16u, 17u, 100u, 1000u, 30001u})
    for (int spread : {1, 2, 10, 1000000}) {
      std::vector<int> v = sample(random, n, spread), expected = v;
      std::sort(expected.begin(), expected.end());
      QuickSort(v.data(), v.size(), [](int a, int b) { return a < b; });
      ASSERT_EQ(v, expected) << n << " items, spread " << spread;
    }
}

TEST(QuickSort, SortedReversedAndOrganPipeInputs) {
  std::vector<int> ascending(5000), descending(5000), pipe(5000);
  for (int i = 0; i < 5000; ++i) {
    ascending[i] = i;
    descending[i] = 5000 - i;
    pipe[i] = i < 2500 ? i : 5000 - i;
  }
  for (std::vector<int>* v : {&ascending, &descending, &pipe}) {
    QuickSort(v->data(), v->size(), [](int a, int b) { return a < b; });
    EXPECT_TRUE(std::is_sorted(v->begin(), v->end()));
  }
}

TEST(QuickSort, HeapSortFinishesWhatPartitioningCannot) {
  std::mt19937 random(3);
  std::vector<int> v = sample(random, 777, 50), expected = v;
  std::sort(expected.begin(), expected.end());
  auto less = [](int a, int b) { return a < b; };
  quick_sort_detail::heapSort(v.data(), static_cast<ptrdiff_t>(v.size()), less);
  EXPECT_EQ(v, expected);
}

// A comparison that answers at random is no order at all: the result is some
// arrangement of the same items, and no index leaves the array (checked element by
// element, and by the sanitizer build).
TEST(QuickSort, AnInconsistentComparisonOnlyRearranges) {
  std::mt19937 random(9);
  for (size_t n : {2u, 17u, 64u, 5000u}) {
    std::vector<int> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<int>(i);
    const int* begin = v.data();
    const int* end = v.data() + n;
    size_t outside = 0;
    QuickSort(v.data(), n, [&](const int& a, const int& b) {
      if (&a < begin || &a >= end || &b < begin || &b >= end) ++outside;
      return random() % 2 == 0;
    });
    EXPECT_EQ(outside, 0u);
    std::sort(v.begin(), v.end());
    for (size_t i = 0; i < n; ++i) ASSERT_EQ(v[i], static_cast<int>(i));
  }
}

}  // namespace
}  // namespace zphn
