// prompter.h: the shell's names for the one Prompter interface (zephyn/prompt/prompter.h).
#pragma once

#include "zephyn/prompt/prompter.h"

namespace zephyn::shell {

using prompt::FileAnswer;
using prompt::FileMode;
using prompt::FileRequest;
using prompt::PromptIcon;
using prompt::Prompter;

}  // namespace zephyn::shell
