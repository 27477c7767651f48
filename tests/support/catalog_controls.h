// catalog_controls.h: the catalog window's controls for W20LOADCATALOG: a list box per library, an unused entry, the combo box.
#pragma once

#include "zephyn/controls/combo_box.h"
#include "zephyn/controls/list_box.h"
#include "zephyn/host/host_services.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zephyn::testing {

// Registered with the host for as long as the object lives; table and flags are the
// loader's arguments.
struct CatalogControls {
  std::vector<std::unique_ptr<controls::ListBoxModel>> lists;
  controls::ComboBoxModel combo;
  std::vector<std::unique_ptr<host::ScopedControl>> handles;
  std::vector<HostControl> table;
  std::vector<int16_t> flags;

  explicit CatalogControls(uint16_t libraries) : flags(libraries, 0) {
    for (uint16_t i = 0; i < libraries; ++i) {
      lists.push_back(std::make_unique<controls::ListBoxModel>(controls::ListBoxModel::Selection::Multiple));
      handles.push_back(std::make_unique<host::ScopedControl>(host::runtime().controls, *lists.back()));
      table.push_back(*handles.back());
    }
    table.push_back(0);
    handles.push_back(std::make_unique<host::ScopedControl>(host::runtime().controls, combo));
    table.push_back(*handles.back());
  }
};

}  // namespace zephyn::testing
