// standard_pictures.h: the style's standard pictures, read from their files once per program run.
#pragma once

#include <QIcon>
#include <QStyle>

namespace zephyn::gui {

// Wraps the application's style, once, in one that keeps each standard picture it is asked for
// without a style option (reading one costs about half a millisecond, and Qt asks again for every
// menu bar's extension button, every dialog's pictures). What is drawn is the style's own. Call it
// after the QApplication is made; windows that own a menu bar call it too, so a window made
// without the program's main (a test, a benchmark) gets the same. A change of the application's
// style later is wrapped again on the next call.
void keepStandardPictures();

// The style's picture, kept as above.
QIcon standardPicture(QStyle::StandardPixmap which);

}  // namespace zephyn::gui
