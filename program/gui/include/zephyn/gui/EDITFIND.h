// EDITFIND.h: "Find Or Replace": the search text, the replacement, case sensitivity; the caller searches.
#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QLineEdit;

namespace zephyn::gui {

class EDITFIND : public QDialog {
  Q_OBJECT
 public:
  enum class Mode { Find, Replace };
  enum class Action { Cancel, FindNext, Replace, ReplaceAll };
  explicit EDITFIND(Mode mode, QWidget* parent = nullptr);

  Action action() const { return action_; }
  std::string findText() const;
  std::string replaceText() const;
  bool caseSensitive() const;

 private:
  void finish(Action action);
  Action action_ = Action::Cancel;
  QLineEdit *find_, *replace_;
  QCheckBox* caseSense_;
};

// The search of a calling window found nothing: "Text Not Found!".
void reportTextNotFound(QWidget* parent);

}  // namespace zephyn::gui
