// fuzz_catalog_loader.cpp: fuzzes W20LOADCATALOG with a catalog capture and marks, then LBSORT of what it listed.
#include "capture_fuzz.h"
#include "catalog_controls.h"
#include "standard_messages_only.h"

#include "zephyn/controls/combo_box.h"
#include "zephyn/controls/list_box.h"

#include <algorithm>
#include <memory>
#include <string>

using namespace zephyn;

namespace {

// Loads a fuzzed catalog capture into one list box per library and aborts when rows, positions,
// selections or the returned count disagree with the input. The parameters are drawn from the
// input's end before rest() takes the remaining bytes as the capture, so changing the order of the
// draws changes what every stored seed means. Each filled list then goes to checkSortPaths, which
// sorts two copies of it and compares their states as text.
constexpr uint16_t kLibraries = 10;

std::string stateOf(const controls::ListBoxModel& l) {
  std::string out = std::to_string(l.current()) + "\n";
  for (int32_t i = 0; i < l.count(); ++i)
    out += (l.isSelected(i) ? "* " : "  ") + std::to_string(l.data(i)) + " " + std::string(l.text(i)) + "\n";
  return out;
}

// The list sorted in place and through the messages ends the same.
void checkSortPaths(const controls::ListBoxModel& loaded, int16_t column, int16_t type, int16_t width) {
  controls::ListBoxModel inPlace(controls::ListBoxModel::Selection::Multiple);
  controls::ListBoxModel messages(controls::ListBoxModel::Selection::Multiple);
  for (controls::ListBoxModel* l : {&inPlace, &messages})
    for (int32_t i = 0; i < loaded.count(); ++i) {
      // Data and selection follow the index that add returned, so they stay with their text
      // wherever the row was put.
      int32_t at = l->add(loaded.text(i));
      l->setData(at, loaded.data(i));
      if (loaded.isSelected(i)) l->setSelected(at, true);
    }
  testing::StandardMessagesOnly plain(messages);
  host::ScopedControl a(host::runtime().controls, inPlace), b(host::runtime().controls, plain);
  LBSORT(a, column, type, width);
  LBSORT(b, column, type, width);
  // The texts compare current row, order, data and selection together, so rows with equal text but
  // different data still show a difference.
  if (stateOf(inPlace) != stateOf(messages)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::handOverHost();
  fuzz::Input input(data, size);
  const int16_t column = static_cast<int16_t>(input.number(0, 5));
  // The draw becomes signed before 12 is taken off, giving -12 to 12; a draw of 3 becomes -9.
  const int16_t type = static_cast<int16_t>(static_cast<int32_t>(input.number(0, 24)) - 12);
  const int16_t width = static_cast<int16_t>(input.number(0, 40));
  std::vector<uint32_t> marks;
  for (uint32_t n = input.number(0, 8); n > 0; --n) marks.push_back(input.number(0, 4096));
  if (input.flag()) std::sort(marks.begin(), marks.end());
  std::vector<uint8_t> capture = input.rest();
  static const std::string path = fuzz::scratchPath("CATALOG.LBR");
  fuzz::writeScratch(path, capture.data(), capture.size());
  {
    // Declared before the controls, so its destructor runs after theirs and counts only once they
    // are gone.
    fuzz::LeakCheck check;
    testing::CatalogControls controls(kLibraries);
    const auto& lists = controls.lists;
    const int32_t added = W20LOADCATALOG(path.c_str(), kLibraries, controls.table.data(), controls.flags.data(),
                                         static_cast<uint16_t>(marks.size()), marks.data());
    // Tested on the marks themselves, since unsorted draws can be ascending by chance;
    // binary_search below needs that order.
    const bool ascending = std::is_sorted(marks.begin(), marks.end());
    int32_t listed = 0;
    for (const auto& list : lists) {
      listed += list->count();
      for (int32_t i = 0; i < list->count(); ++i) {
        std::string_view text = list->text(i);
        // Four columns at least, each ended by a TAB; a position inside the file.
        if (text.empty() || text.back() != '\t' || std::count(text.begin(), text.end(), '\t') < 4) std::abort();
        // Positions count from 1: a capture of 100 bytes allows 1 to 100.
        if (list->data(i) == 0 || list->data(i) > capture.size()) std::abort();
        // With ascending marks an entry is selected exactly when its position is marked.
        if (ascending && list->isSelected(i) != std::binary_search(marks.begin(), marks.end(), list->data(i)))
          std::abort();
      }
    }
    if (listed != added) std::abort();
    for (const auto& list : lists)
      if (list->count() > 0) checkSortPaths(*list, column, type, width);
  }
  return 0;
}
