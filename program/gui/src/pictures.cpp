// pictures.cpp: makes the program's own pictures (compiled into the window library) available by ":/zephyn/...".
#include "zephyn/gui/pictures.h"

#include <QtGlobal>

static void initPictureResources() { Q_INIT_RESOURCE(pictures); }

namespace zephyn::gui {

void loadPictures() {
  static const bool done = (initPictureResources(), true);
  (void)done;
}

}  // namespace zephyn::gui
