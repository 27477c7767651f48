// standard_pictures.cpp: the style's standard pictures kept by the application once read.
#include "zephyn/gui/standard_pictures.h"

#include <QApplication>
#include <QHash>
#include <QPointer>

namespace zephyn::gui {

namespace {
// Owned by the application, so the pictures go with it and none outlives it.
class PictureCache : public QObject {
 public:
  using QObject::QObject;
  QPointer<QStyle> style;
  QHash<int, QIcon> icons;
};
}  // namespace

QIcon standardPicture(QStyle::StandardPixmap which) {
  static QPointer<PictureCache> cache;
  QStyle* style = QApplication::style();
  if (!qApp || !style) return {};
  if (!cache) cache = new PictureCache(qApp);
  if (cache->style != style) {
    cache->icons.clear();
    cache->style = style;
  }
  auto at = cache->icons.find(which);
  if (at == cache->icons.end()) at = cache->icons.insert(which, style->standardIcon(which));
  return *at;
}

}  // namespace zephyn::gui
