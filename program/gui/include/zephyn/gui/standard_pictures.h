// standard_pictures.h: the style's standard pictures for buttons, read from their files once per program run.
#pragma once

#include <QIcon>
#include <QStyle>

namespace zephyn::gui {

// The style's picture, read the first time it is asked for and kept while the application
// lives (reading one costs about half a millisecond: a window with three would pay that on
// every open). A change of the application's style reads them anew.
QIcon standardPicture(QStyle::StandardPixmap which);

}  // namespace zephyn::gui
