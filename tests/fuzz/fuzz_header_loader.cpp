// fuzz_header_loader.cpp: fuzzes W42LOADHDRS with a header scan capture and its selection file.
#include "capture_fuzz.h"

#include "zephyn/controls/combo_box.h"
#include "zephyn/controls/list_box.h"

#include <memory>

using namespace zephyn;

// Loads a header capture and its selection file into up to 16 section lists and a combo box, then
// checks the combo box against the lists. The section count and selection text are drawn before
// rest() takes the remaining bytes as the capture.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::handOverHost();
  fuzz::Input input(data, size);
  uint16_t sections = static_cast<uint16_t>(input.number(0, 16));
  std::string selections = input.text(64);
  std::vector<uint8_t> capture = input.rest();
  static const std::string path = fuzz::scratchPath("HEADERS.MQS");
  static const std::string selectionPath = fuzz::scratchPath("HEADERS.MXS");
  fuzz::writeScratch(path, capture.data(), capture.size());
  fuzz::writeScratch(selectionPath, selections.data(), selections.size());
  {
    fuzz::LeakCheck check;
    std::vector<std::unique_ptr<controls::ListBoxModel>> lists;
    std::vector<std::unique_ptr<host::ScopedControl>> handles;
    // With 3 sections the table has 5 entries: the lists are registered under 0 to 2 and the combo
    // box under 4, while 3 is passed for no control.
    std::vector<HostControl> table(sections + 2u, 0);
    controls::ComboBoxModel combo;
    for (uint16_t i = 0; i < sections; ++i) {
      lists.push_back(std::make_unique<controls::ListBoxModel>(controls::ListBoxModel::Selection::Multiple));
      handles.push_back(std::make_unique<host::ScopedControl>(host::runtime().controls, *lists.back()));
      W42LOADCTLS(*handles.back(), i, table.data());
    }
    handles.push_back(std::make_unique<host::ScopedControl>(host::runtime().controls, combo));
    W42LOADCTLS(*handles.back(), static_cast<uint16_t>(sections + 1), table.data());
    HostString date = W42LOADHDRS(path.c_str(), sections, table.data());
    // Every section named in the combo box has at least one thread in its list.
    for (int32_t i = 0; i < combo.count(); ++i) {
      uint32_t section = combo.data(i);
      // The range test comes first because section is then used as an index into lists.
      if (section >= sections || lists[section]->count() == 0) std::abort();
    }
    fuzz::release(date);
  }
  return 0;
}
