// list_windows.h: the main window's commands that open the list window (catalog, headers, patterns, address book) and the forum list.
#pragma once

#include "zephyn/lists/list_modes.h"
#include "zephyn/lists/list_sources.h"

#include <optional>
#include <string>

class QWidget;

namespace zephyn::shell {
struct ForumDefinition;
}

namespace zephyn::gui {

class DesktopContext;
class W11Form;

// Connects "&Catalog Of Files...", "&Mark Message Headers...", "&Search Patterns..." (for the
// selected forum) and "Edit &Address Book..." of the main window to the list window; the forums'
// actions are recomputed after a list window closed with "&Ok".
void connectListWindows(W11Form& window, DesktopContext& context);

// Opens the list window in a mode for a forum (none for the forum list and the address book) and
// runs it; true when it closed with "&Ok". `entryAt` makes the entry whose capture position it is the
// current one (a search hit in the catalog).
bool runListWindow(lists::ListMode mode, const shell::ForumDefinition* forum, DesktopContext& context,
                   QWidget* parent, std::optional<uint32_t> entryAt = std::nullopt);

// The forum list (FORUMS.LST), as the forum maintenance window offers it when a forum is added:
// the chosen forum, or nothing.
std::optional<lists::ForumChoice> chooseFromForumList(DesktopContext& context, QWidget* parent);

}  // namespace zephyn::gui
