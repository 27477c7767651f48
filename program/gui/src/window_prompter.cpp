// window_prompter.cpp: asks through UtilQues and chooses files through FileOpen, for the cores.
#include "zephyn/gui/window_prompter.h"

#include "zephyn/gui/FileOpen.h"
#include "zephyn/gui/UtilQues.h"

namespace zephyn::gui {

int WindowPrompter::ask(std::string_view title, std::string_view message, std::string_view buttons,
                        shell::PromptIcon icon) {
  return askQuestion(parent_, title, message, buttons, icon);
}

std::optional<shell::FileAnswer> WindowPrompter::chooseFile(const shell::FileRequest& request) {
  return chooseFileName(parent_, request);
}

}  // namespace zephyn::gui
