// latin1_fields.h: fields whose text is stored byte for byte refuse what one byte cannot hold, and say why.
#pragma once

#include "zephyn/prompt/prompter.h"

#include <QString>
#include <QValidator>

#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace zephyn::gui {

// The first character of `text` beyond Latin-1 (a whole character, a surrogate pair too) and where it
// starts; nothing when every character fits one byte.
struct CharacterAt {
  QString character;
  qsizetype position = 0;
};
std::optional<CharacterAt> firstBeyondLatin1(const QString& text);

// Accepts a text only when every character fits one byte; remembers the last character it refused.
class Latin1Validator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override;
  const QString& refused() const { return refused_; }

 private:
  mutable QString refused_;
};

// What the field says when it refuses a character.
QString beyondLatin1Tip(const QString& character);

// The field takes no character beyond Latin-1, typed or pasted; when it refuses one its tip says why,
// at the field, at once.
void keepToLatin1(QLineEdit* field);

// For a text area, checked when its text is about to be stored: with a character beyond Latin-1 the
// person is told (naming `what`), the cursor is put on it, and the answer is true (do not store).
bool refuseBeyondLatin1(QPlainTextEdit* area, const char* what, prompt::Prompter& prompter);

}  // namespace zephyn::gui
