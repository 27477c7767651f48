// list_box.h: the list box model (single or multiple selection) with texts, 32-bit item data and selections.
#pragma once

#include "zephyn/controls/control.h"
#include "zephyn/controls/text_area.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zephyn::controls {

/*
 * A list box holds tens of thousands of catalog lines, so its texts lie one after
 * another in one text area and each row is a small record pointing into it: adding a
 * line is a copy into the area, a reset keeps the area's and the rows' capacity for the
 * next fill, and a sort moves only the records.
 *
 * Reading (for the window that shows the list): count(), text(i), data(i),
 * isSelected(i), current(). A text view stays valid until the next change of the list.
 * Listeners hear which rows changed: Inserted and Removed name one row, ItemChanged the
 * row whose value changed, Selection one row or -1 for all, Reset the whole list (also
 * after a sort, and once when drawing comes back on after changes made while it was off).
 */
class ListBoxModel : public Control {
 public:
  enum class Selection { Single, Multiple };

  explicit ListBoxModel(Selection mode = Selection::Single, bool sorted = false, int16_t id = 0)
      : Control(id), mode_(mode), sorted_(sorted) {}

  Answer send(uint16_t message, uint32_t wParam, Param lParam) override;

  // Direct access for the program's own code; each keeps the message semantics.
  int32_t add(std::string_view text);
  int32_t insert(int32_t index, std::string_view text);  // -1 appends
  int32_t remove(int32_t index);                         // remaining count or kErr
  void clear();
  int32_t count() const { return static_cast<int32_t>(rows_.size()); }
  std::string_view text(int32_t index) const;  // throws std::out_of_range for a bad index
  uint32_t data(int32_t index) const { return row(index).data; }
  // Single selection: the current item is the selected one.
  bool isSelected(int32_t index) const;
  Answer setData(int32_t index, uint32_t data);
  Answer setSelected(int32_t index, bool selected);  // multiple: -1 means all
  Answer setCurrent(int32_t index);                   // single: -1 clears
  int32_t current() const { return current_; }
  int32_t selectedCount() const;                // kept as marks change: no pass over the rows
  std::vector<int32_t> selectedIndexes() const;  // ascending
  int32_t find(int32_t after, std::string_view prefix) const;  // prefix match without regard to case
  Selection mode() const { return mode_; }
  bool sorted() const { return sorted_; }
  int32_t topIndex() const { return top_; }

  // Puts the items in a new order: order[k] is the old index of the item that goes to
  // position k, and must name every item once. Values and selections go with their items;
  // the list ends as emptying it and adding the items in that order would leave it (a
  // sorted list orders them by text again, the current item is the last selected one of
  // the order). False, with nothing changed, for anything but such a permutation.
  bool reorder(const uint32_t* order, size_t count);

 private:
  struct Row {
    uint32_t at;      // the text's first byte in texts_
    uint32_t length;  // the text's length
    uint32_t data;
    bool selected;
  };

  bool valid(int32_t index) const { return index >= 0 && index < count(); }
  const Row& row(int32_t index) const;
  std::string_view textOf(const Row& r) const { return texts_.view(r.at, r.length); }
  int32_t sortedPosition(std::string_view text) const;
  void noteMark(int32_t index, bool on);
  void noteInserted(int32_t index);
  void noteRemoved(int32_t index, bool wasSelected);
  void findMarkedRows() const;
  void forgetMarkedRows();
  void keepReorderedMarks();
  void compactTexts();
  bool reorderRows(const uint32_t* order, size_t count);
  bool takesEveryRowOnce(const uint32_t* order, size_t count);
  bool takeRow(uint32_t from);
  bool reorderSortedRows(const uint32_t* order, size_t count);
  Answer copyText(int32_t index, Param buffer) const;
  Answer visitTexts(Param visit) const;
  Answer visitTextRuns(Param visit) const;
  Answer reorderMessage(uint32_t count, Param order);

  Selection mode_;
  bool sorted_;
  TextArea texts_;            // every row's text, one after another, no terminators
  size_t unusedBytes_ = 0;    // texts of removed rows still in the area
  std::vector<Row> rows_;
  std::vector<Row> spareRows_;  // the reorder's work space, kept for the next one
  std::vector<uint8_t> takenRows_;  // ... and its check that each row is taken once
  // A multiple-selection list's marks are a few of many rows, and the window asks for them
  // after every change: their number is always kept, and their rows while that stays cheap
  // (marking one, inserting, removing, a reorder); after "all" they are found on the next ask.
  int32_t selected_ = 0;
  mutable std::vector<int32_t> marked_;  // ascending, when markedKnown_
  mutable bool markedKnown_ = true;
  std::vector<int32_t> spareMarked_;  // the reorder's marks, made ready before it changes anything
  int32_t current_ = -1;  // the selection of a single-selection list, the caret of a multiple one
  int32_t top_ = 0;
};

}  // namespace zephyn::controls
