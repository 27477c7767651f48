// list_fixture.h: a scratch program directory with one forum's files, a small catalog, a scripted question box and the real library, for the list cores' tests.
#pragma once

#include "library_fixture.h"
#include "temp_dir.h"
#include "zephyn/lists/list_window.h"
#include "zephyn/shell/program_settings.h"
#include "zephyn/shell/scripted_prompter.h"

#include <memory>

namespace zephyn::testing {

// Two libraries in the long form, one short-form entry in a third; positions are 1-based offsets.
inline const char* const kCatalog =
    "<1BOF;ZPHN;GARDEN;07-Feb-92;10:00:00;\r\n"
    "[70000,222]  Lib: 2\r\n"
    "SOWING.TXT/Asc  Bytes: 3000, Count: 30, 20-Feb-95\r\n"
    "   Title   : Sowing calendar\r\n"
    "   Keywords: VEGETABLES CALENDAR\r\n"
    "\r\n"
    "   When to sow what, month by month.\r\n"
    "[70000,666]  Lib: 8\r\n"
    "PLANTER.ZIP/Bin  Bytes: 20480, Count: 55, 01-Mar-95(03-Mar-95)\r\n"
    "   Title   : Garden planner for DOS\r\n"
    "   Keywords: PLANNER DESIGN SHAREWARE\r\n"
    "\r\n"
    "   Lay out beds and rotations.\r\n"
    "[70000,111]  Lib: 2\r\n"
    "APPLES.TXT/Asc  Bytes: 1200, Count: 3, 02-Mar-95\r\n"
    "   Title   : Apple varieties\r\n"
    "BOOK.ZIP 5 12K 02-Mar-92 A book of roses\r\n";

inline const char* const kSections = "LIB:\r\n02 Vegetables\r\n05 Roses\r\n08 Software\r\n";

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
