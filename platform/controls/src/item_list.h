// item_list.h: inserting and removing the items of a list or combo box, keeping its current index in step.
#pragma once

#include <cstdint>
#include <utility>

namespace zephyn::controls::detail {

// Inserts at index (-1: at the end); the index used, or -1 when it is out of range.
template <typename Items, typename Item>
int32_t insertItem(Items& items, int32_t& current, int32_t index, Item item) {
  int32_t count = static_cast<int32_t>(items.size());
  if (index < -1 || index > count) return -1;
  if (index == -1) index = count;
  if (index == count) items.push_back(std::move(item));  // the usual case: a list filled in order
  else items.insert(items.begin() + index, std::move(item));
  if (current >= index) ++current;
  return index;
}

// Removes the item at index; false when there is none. A removed current item leaves none current.
template <typename Items>
bool removeItem(Items& items, int32_t& current, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(items.size())) return false;
  items.erase(items.begin() + index);
  if (current == index) current = -1;
  else if (current > index) --current;
  return true;
}

}  // namespace zephyn::controls::detail
