// list_commands.cpp: "headers" and "catalog" fill list boxes per section or library and print them with their selections.
#include "commands.h"

#include "zephyn/controls/combo_box.h"
#include "zephyn/controls/list_box.h"
#include "zephyn/host/host_services.h"
#include "zephyn/host/library_binding.h"

#include <memory>
#include <vector>

namespace zephyn::capture {

namespace {

using controls::ComboBoxModel;
using controls::ListBoxModel;

// One multiple-selection list box per section (or library) and the combo box of them, in
// the control table as the list window hands them over.
struct SectionControls {
  // The boxes are held by pointer so that their addresses stay the same while the vector grows, as
  // the handles refer to them. Members are destroyed in reverse order, so the handles go before
  // the lists and the combo box; keep them declared in this order.
  std::vector<std::unique_ptr<ListBoxModel>> lists;
  ComboBoxModel combo;
  std::vector<std::unique_ptr<host::ScopedControl>> handles;
  std::vector<HostControl> table;

  // For 3 sections the table has 5 places: lists at 0 to 2, a zero at 3 and the combo box at 4.
  explicit SectionControls(uint16_t sections) : table(static_cast<size_t>(sections) + 2, 0) {
    for (uint16_t i = 0; i < sections; ++i) {
      lists.push_back(std::make_unique<ListBoxModel>(ListBoxModel::Selection::Multiple));
      add(*lists.back(), i);
    }
    add(combo, static_cast<uint16_t>(sections + 1));
  }
  // The handle must exist first, because the library enters it in the table at the given index.
  void add(controls::Control& control, uint16_t index) {
    handles.push_back(std::make_unique<host::ScopedControl>(host::runtime().controls, control));
    host::lib().W42LOADCTLS(*handles.back(), index, table.data());
  }
};

void printSections(std::ostream& out, const SectionControls& c) {
  for (int32_t s = 0; s < c.combo.count(); ++s) {
    out << c.combo.text(s) << '\n';
    // The combo box entry carries the number of its list. One that matches no list, or a negative
    // one, which turns huge as size_t, prints its heading only.
    size_t section = c.combo.data(s);
    if (section >= c.lists.size()) continue;
    const ListBoxModel& list = *c.lists[section];
    for (int32_t i = 0; i < list.count(); ++i) out << (list.isSelected(i) ? "* " : "  ") << list.text(i) << '\n';
  }
}

uint16_t countOption(const Arguments& args, const char* option, const char* what) {
  if (!args.has(option)) throw UsageError(args.command + ": " + option + " N is needed");
  // With 65534 the combo box index is 65535, the last value 16 bits can hold; one more would wrap
  // to 0.
  return static_cast<uint16_t>(numberArgument(args.option(option), 0, 65534, what));
}

}  // namespace

int runHeaders(const Arguments& args, std::ostream& out) {
  const std::string& file = args.operand(0, "FILE");
  uint16_t sections = countOption(args, "--sections", "section count");
  requireReadableFile(file);
  SectionControls controls(sections);
  // The library fills the boxes through the table and returns the date, printed after the
  // sections.
  host::OwnedString date(host::lib().W42LOADHDRS(file.c_str(), sections, controls.table.data()));
  printSections(out, controls);
  out << date.str() << '\n';
  return controls.combo.count() == 0 ? 1 : 0;
}

// The last line is the number of entries listed.
int runCatalog(const Arguments& args, std::ostream& out) {
  const std::string& file = args.operand(0, "FILE");
  uint16_t libraries = countOption(args, "--libraries", "library count");
  requireReadableFile(file);
  SectionControls controls(libraries);
  // One zeroed flag for each library; the vector must live until the call below returns.
  std::vector<int16_t> flags(libraries, 0);
  int32_t entries = host::lib().W20LOADCATALOG(file.c_str(), libraries, controls.table.data(), flags.data(), 0, nullptr);
  printSections(out, controls);
  out << entries << '\n';
  // The count is printed even when it is zero or negative; only the exit status tells that nothing
  // was listed.
  return entries <= 0 ? 1 : 0;
}

}  // namespace zephyn::capture
