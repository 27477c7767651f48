// Form3.h: the section and library pick list ("... Selection List") over a forum's captured names.
#pragma once

#include "zephyn/shell/section_lists.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;

namespace zephyn::gui {

class Form3 : public QDialog {
  Q_OBJECT
 public:
  enum class Kind { Sections, Libraries };
  // `sectionNames` is the forum's ".SEC" file; `current` the list the field holds now.
  Form3(Kind kind, const std::string& sectionNames, const std::string& current, QWidget* parent = nullptr);
  // The tagged numbers joined by ",", "All" when every entry is tagged, "None" when none is.
  std::string result() const;

 private:
  void showChoice();
  std::vector<shell::SectionName> names_;
  QListWidget* table_;
  QLineEdit* selected_;
};

// "Browse" of a sections or libraries field: the pick list over the field's value; the new value, or nothing
// when the person cancelled.
std::optional<std::string> pickFromList(QWidget* parent, Form3::Kind kind, const std::string& sectionNames,
                                        const std::string& current);

}  // namespace zephyn::gui
