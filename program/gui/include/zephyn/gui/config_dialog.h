// config_dialog.h: what the six configuration dialogs share: framed groups, labelled fields, Ok, Cancel, Help.
#pragma once

#include "zephyn/gui/window_prompter.h"

#include <QDialog>

#include <string>
#include <string_view>

class QComboBox;
class QFormLayout;
class QGridLayout;
class QLineEdit;
class QShowEvent;
class QVBoxLayout;

namespace zephyn::shell {
class ProgramSettings;
}

namespace zephyn::gui {

class CaptionFrame;

class ConfigDialog : public QDialog {
  Q_OBJECT
 public:
  ConfigDialog(const char* objectName, const char* caption, QWidget* parent);

 protected:
  // A framed group of labelled rows, added to the dialog in order.
  QFormLayout* addGroup(const char* objectName, const char* caption, QWidget* into = nullptr);
  QLineEdit* addField(QFormLayout* group, const char* objectName, const char* label);
  // A combo box filled from an option list of the settings file.
  QComboBox* addList(QFormLayout* group, const char* objectName, const char* label, const shell::ProgramSettings& settings,
                     std::string_view section);
  // The stored value of a list (the item's text before " - ", or what was typed).
  static std::string listValue(const QComboBox* list);
  // Shows the item whose stored value is `value`; an unknown value is shown as typed.
  static void showListValue(QComboBox* list, const std::string& value,
                            const shell::ProgramSettings* settings = nullptr);
  static std::string text(const QLineEdit* field);

  // OK runs this first: false keeps the dialog open (the check has told the person why).
  virtual bool acceptable() { return true; }
  void accept() override;
  void showEvent(QShowEvent* event) override;

  QVBoxLayout* body() const { return body_; }
  WindowPrompter prompter_{this};

 private:
  bool isButton(const QWidget* w) const;
  QVBoxLayout* body_;
  QWidget* buttons_[3] = {};  // "&Ok", "&Cancel", "&Help"
};

}  // namespace zephyn::gui
