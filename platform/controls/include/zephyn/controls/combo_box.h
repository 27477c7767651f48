// combo_box.h: the combo box model: its list of texts with item data and its current choice.
#pragma once

#include "zephyn/controls/control.h"

#include <string>
#include <string_view>
#include <vector>

namespace zephyn::controls {

class ComboBoxModel : public Control {
 public:
  struct Item {
    std::string text;
    uint32_t data = 0;
  };

  explicit ComboBoxModel(bool sorted = false, int16_t id = 0) : Control(id), sorted_(sorted) {}

  Answer send(uint16_t message, uint32_t wParam, Param lParam) override;

  int32_t add(std::string text);
  int32_t insert(int32_t index, std::string text);
  int32_t remove(int32_t index);
  void clear();
  int32_t count() const { return static_cast<int32_t>(items_.size()); }
  const std::string& text(int32_t index) const { return items_.at(static_cast<size_t>(index)).text; }
  uint32_t data(int32_t index) const { return items_.at(static_cast<size_t>(index)).data; }
  Answer setData(int32_t index, uint32_t data);
  Answer setCurrent(int32_t index);
  int32_t current() const { return current_; }
  int32_t find(int32_t after, std::string_view prefix) const;

 private:
  bool valid(int32_t index) const { return index >= 0 && index < count(); }

  bool sorted_;
  std::vector<Item> items_;
  int32_t current_ = -1;
};

// A scroll bar control: only its own bar (SB_CTL) matters.
class ScrollBarModel : public Control {
 public:
  explicit ScrollBarModel(int16_t id = 0) : Control(id) {}
};

}  // namespace zephyn::controls
