// standard_pictures.cpp: the application's style wrapped in one that keeps the standard pictures once read.
#include "zephyn/gui/standard_pictures.h"

#include <QApplication>
#include <QHash>
#include <QProxyStyle>

namespace zephyn::gui {

namespace {

// The base style draws everything; only standardIcon asked without an option (which then
// depends on the layout direction alone) is answered from what was read before.
class KeptPicturesStyle : public QProxyStyle {
 public:
  explicit KeptPicturesStyle(QStyle* base) : QProxyStyle(base) {}

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
    if (option) return QProxyStyle::standardIcon(which, option, widget);
    const int key = static_cast<int>(which) * 2 + (QGuiApplication::layoutDirection() == Qt::RightToLeft ? 1 : 0);
    auto at = kept_.constFind(key);
    if (at != kept_.constEnd()) return *at;
    return *kept_.insert(key, QProxyStyle::standardIcon(which, nullptr, widget));
  }

 private:
  mutable QHash<int, QIcon> kept_;
};

}  // namespace

void keepStandardPictures() {
  // Under an application style sheet the style asked for is the sheet's own: left as it is.
  if (!qApp || !qApp->styleSheet().isEmpty()) return;
  QStyle* style = QApplication::style();
  if (!style || dynamic_cast<KeptPicturesStyle*>(style)) return;
  // The wrapper takes the style over (as its base), so the application deletes it with the wrapper.
  QApplication::setStyle(new KeptPicturesStyle(style));
}

QIcon standardPicture(QStyle::StandardPixmap which) {
  keepStandardPictures();
  QStyle* style = QApplication::style();
  return style ? style->standardIcon(which) : QIcon();
}

}  // namespace zephyn::gui
