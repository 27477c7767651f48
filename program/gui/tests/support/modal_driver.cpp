// modal_driver.cpp: watches for each new modal window on the event loop and hands it to the next step.
#include "modal_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

namespace zephyn::gui::test {

// Polls the event loop for the active modal window and answers each new one with the next queued
// step, or dismisses it when no step is left. The poll re-arms itself with a 1 ms timer, and last_
// keeps a window from being answered twice while it stays up.
ModalDriver::ModalDriver() { QTimer::singleShot(0, this, &ModalDriver::poll); }

ModalDriver::~ModalDriver() { running_ = false; }

void ModalDriver::poll() {
  if (!running_) return;
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && modal != last_ && modal->isVisible()) {
    last_ = modal;
    seen_ << modal->objectName();
    if (steps_.empty()) {
      if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
      else modal->close();
    } else {
      // Taken off the queue before it runs, so a step may itself call then().
      auto step = std::move(steps_.front());
      steps_.pop_front();
      step(modal);
    }
  } else if (modal == nullptr) {
    // Forgotten once no modal window is up, so the same object shown again counts as new.
    last_ = nullptr;
  }
  QTimer::singleShot(1, this, &ModalDriver::poll);
}

void onNextModal(std::function<void(QWidget*)> act) {
  // `act` is captured by copy, so it outlives this call and each retry.
  QTimer::singleShot(0, [act] {
    if (QWidget* w = QApplication::activeModalWidget()) act(w);
    else onNextModal(act);
  });
}

void clickButton(QWidget* window, const QString& caption) {
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
    if (b->text() == caption && b->isVisible()) {
      b->click();
      return;
    }
  QFAIL(qPrintable(QStringLiteral("%1 has no button \"%2\"").arg(window->objectName(), caption)));
}

void typeInto(QWidget* window, const char* objectName, const QString& text) {
  auto* field = window->findChild<QLineEdit*>(objectName);
  QVERIFY2(field, objectName);
  field->setText(text);
}

}  // namespace zephyn::gui::test
