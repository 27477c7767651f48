// single_instance.cpp: the lock that keeps a second copy from running over one program directory.
#include "zephyn/gui/single_instance.h"

#include "zephyn/gui/UtilQues.h"
#include "zephyn/shell/button_sets.h"
#include "zephyn/shell/file_names.h"

namespace zephyn::gui {

InstanceLock::InstanceLock(const std::string& programDirectory)
    : lock_(std::make_unique<QLockFile>(QString::fromStdString(programDirectory + "/Zephyn.lock"))) {
  // A running copy's lock never goes stale by age, however long it runs.
  lock_->setStaleLockTime(0);
  acquired_ = lock_->tryLock(0);
}

void refuseSecondCopy(QWidget* parent) {
  const std::string name(shell::kProgramName);
  askQuestion(parent, name + " Currently Active",
              name + " is currently running!\n\nMultiple copies of " + name + " cannot be run concurrently!",
              shell::buttons::kOk, shell::PromptIcon::Stop);
}

}  // namespace zephyn::gui
