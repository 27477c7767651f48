// pointer_selection.cpp: a label turned selectable by the mouse the first time the pointer comes over it.
#include "zephyn/gui/pointer_selection.h"

#include <QEvent>
#include <QLabel>

namespace zephyn::gui {

namespace {

// Watches one label until the pointer reaches it, then makes it selectable and goes.
class SelectOnPointer : public QObject {
 public:
  explicit SelectOnPointer(QLabel* label) : QObject(label), label_(label) { label->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == label_ && (event->type() == QEvent::Enter || event->type() == QEvent::MouseButtonPress ||
                              event->type() == QEvent::MouseButtonDblClick)) {
      label_->removeEventFilter(this);
      // Before the label handles the event: a press starts a selection at once.
      label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
      deleteLater();
    }
    return false;
  }

 private:
  QLabel* label_;
};

}  // namespace

void selectableByPointer(QLabel* label) {
  if (!label || (label->textInteractionFlags() & Qt::TextSelectableByMouse)) return;
  new SelectOnPointer(label);
}

}  // namespace zephyn::gui
