// pictures.h: the program's own picture set, compiled in.
#pragma once

namespace zephyn::gui {

// Registers the pictures (once); every window that shows one calls it first.
void loadPictures();

}  // namespace zephyn::gui
