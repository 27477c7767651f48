// list_box.h: the list box model (single or multiple selection) with texts, 32-bit item data and selections.
#pragma once

#include "zephyn/controls/control.h"

#include <string>
#include <vector>

namespace zephyn::controls {

class ListBoxModel : public Control {
 public:
  enum class Selection { Single, Multiple };
  struct Item {
    std::string text;
    uint32_t data = 0;
    bool selected = false;
  };

  explicit ListBoxModel(Selection mode = Selection::Single, bool sorted = false, int16_t id = 0)
      : Control(id), mode_(mode), sorted_(sorted) {}

  Answer send(uint16_t message, uint32_t wParam, Param lParam) override;

  // Direct access for the program's own code; each keeps the message semantics.
  int32_t add(std::string text);
  int32_t insert(int32_t index, std::string text);  // -1 appends
  int32_t remove(int32_t index);                            // remaining count or kErr
  void clear();
  int32_t count() const { return static_cast<int32_t>(items_.size()); }
  const Item& item(int32_t index) const { return items_.at(static_cast<size_t>(index)); }
  const std::string& text(int32_t index) const { return item(index).text; }
  uint32_t data(int32_t index) const { return item(index).data; }
  bool isSelected(int32_t index) const { return valid(index) && items_[static_cast<size_t>(index)].selected; }
  Answer setData(int32_t index, uint32_t data);
  Answer setSelected(int32_t index, bool selected);  // multiple: -1 means all
  Answer setCurrent(int32_t index);                   // single: -1 clears
  int32_t current() const { return current_; }
  int32_t selectedCount() const;
  std::vector<int32_t> selectedIndexes() const;
  int32_t find(int32_t after, const std::string& prefix) const;  // prefix match without regard to case
  Selection mode() const { return mode_; }
  int32_t topIndex() const { return top_; }

 private:
  bool valid(int32_t index) const { return index >= 0 && index < count(); }
  int32_t sortedPosition(const std::string& text) const;
  Answer copyText(int32_t index, Param buffer) const;

  Selection mode_;
  bool sorted_;
  std::vector<Item> items_;
  int32_t current_ = -1;  // the selection of a single-selection list, the caret of a multiple one
  int32_t top_ = 0;
};

}  // namespace zephyn::controls
