// area_tracker.h: where the script stands in the forum (message section or library), to decide each "GO".
#pragma once

#include <optional>

namespace zephyn::builder {

// Entering one area forgets where the script stood in the other, so going back to it always
// repeats its "GO" section; entering the area it stands in needs none.
class AreaTracker {
 public:
  // Each returns whether the "GO" section of the area must be copied.
  bool enterMessageSection(int section) {
    library_.reset();
    if (section_ == section) return false;
    section_ = section;
    return true;
  }
  bool enterLibrary(int library) {
    section_.reset();
    if (library_ == library) return false;
    library_ = library;
    return true;
  }
  // A new forum (or a new build): no area yet.
  void forget() {
    section_.reset();
    library_.reset();
  }

 private:
  std::optional<int> section_, library_;
};

}  // namespace zephyn::builder
