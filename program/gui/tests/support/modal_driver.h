// modal_driver.h: answers the modal windows a test's action opens, in order, as a person would.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <functional>

namespace zephyn::gui::test {

// Each step gets the modal window that opened next (the test presses its buttons or types);
// the objectNames of the windows met are kept in order. Steps run from the window's own event
// loop as soon as it is shown; a modal window with no step left is rejected (Escape), so a test
// never hangs on an unexpected question.
class ModalDriver : public QObject {
  Q_OBJECT
 public:
  ModalDriver();
  ~ModalDriver() override;
  void then(std::function<void(QWidget*)> step) { steps_.push_back(std::move(step)); }
  const QStringList& seen() const { return seen_; }
  bool done() const { return steps_.empty(); }

 private:
  void poll();
  std::deque<std::function<void(QWidget*)>> steps_;
  QStringList seen_;
  QPointer<QWidget> last_;
  bool running_ = true;
};

// Runs `act` on the modal window that is up next, looking again on each turn of the event loop until one is.
void onNextModal(std::function<void(QWidget*)> act);

// Clicks the button of `window` whose caption is `caption` (with its "&").
void clickButton(QWidget* window, const QString& caption);
// Types into the field named `objectName`, replacing what it holds.
void typeInto(QWidget* window, const char* objectName, const QString& text);

}  // namespace zephyn::gui::test
