// list_fixture.h: a scratch program directory with one forum's files, a scripted question box and the real library, for the list cores' tests.
#pragma once

#include "library_fixture.h"
#include "temp_dir.h"
#include "zephyn/lists/list_window.h"
#include "zephyn/shell/program_settings.h"
#include "zephyn/shell/scripted_prompter.h"

#include <memory>

namespace zephyn::testing {

class ListFixture : public LibraryTest {
 protected:
  TempDir dir;
  shell::ScriptedPrompter prompter;
  shell::ProgramSettings settings{dir.path()};
  lists::ListFiles files = lists::forumFilesIn(dir.path(), "GARDEN");

  // The window's core in a mode, opened; null when it refused to open.
  std::unique_ptr<lists::ListWindow> opened(lists::ListMode mode) {
    auto w = std::make_unique<lists::ListWindow>(mode, files, settings, prompter);
    return w->open() ? std::move(w) : nullptr;
  }
};

}  // namespace zephyn::testing
