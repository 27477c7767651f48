// single_instance.h: one running copy per program directory, held by a lock file the running copy owns.
#pragma once

#include <QLockFile>

#include <memory>
#include <string>

class QWidget;

namespace zephyn::gui {

class InstanceLock {
 public:
  // Takes <program directory>/Zephyn.lock. A lock left by a copy that ended without letting go
  // (a crash) names a process that no longer runs and is taken over.
  explicit InstanceLock(const std::string& programDirectory);
  bool acquired() const { return acquired_; }

 private:
  std::unique_ptr<QLockFile> lock_;
  bool acquired_ = false;
};

// "<program> Currently Active": the second copy's message before it ends.
void refuseSecondCopy(QWidget* parent = nullptr);

}  // namespace zephyn::gui
