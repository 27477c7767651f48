// latin1_fields.cpp: the check, the validator and the refusals of the fields stored byte for byte.
#include "zephyn/gui/latin1_fields.h"

#include "zephyn/shell/button_sets.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolTip>

namespace zephyn::gui {

// Walks the UTF-16 units from the start and stops at the first one above 0xFF; nullopt means the
// text, which may be empty, fits Latin-1. The position counts UTF-16 units, which is what
// refuseBeyondLatin1 needs for its cursor.
std::optional<CharacterAt> firstBeyondLatin1(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].unicode() <= 0xFF) continue;
    // A character outside the basic plane is two units and is taken whole, so that a message can
    // show it: "a😀" gives position 1 and length 2. A lone surrogate counts as one unit.
    const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    return CharacterAt{text.mid(i, length), i};
  }
  return std::nullopt;
}

// Invalid makes the line edit refuse the change; the character is kept in refused_ for the handler
// that keepToLatin1 connects.
QValidator::State Latin1Validator::validate(QString& input, int&) const {
  std::optional<CharacterAt> beyond = firstBeyondLatin1(input);
  if (!beyond) {
    refused_.clear();  // a later refusal for another reason (the field's length) names no character
    return Acceptable;
  }
  refused_ = beyond->character;
  return Invalid;
}

QString beyondLatin1Tip(const QString& character) {
  return QString("\"%1\" cannot be stored here: this field keeps only the characters of Latin-1 "
                 "(letters, digits, accented letters such as \u00e9, common signs)")
      .arg(character);
}

void keepToLatin1(QLineEdit* field) {
  // The field is the validator's parent, so the pointer held by the handler below stays good as
  // long as the field does.
  auto* validator = new Latin1Validator(field);
  field->setValidator(validator);
  QObject::connect(field, &QLineEdit::inputRejected, field, [field, validator] {
    if (validator->refused().isEmpty()) return;  // refused for its length, not for a character
    QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), beyondLatin1Tip(validator->refused()), field);
  });
}

bool refuseBeyondLatin1(QPlainTextEdit* area, const char* what, prompt::Prompter& prompter) {
  std::optional<CharacterAt> beyond = firstBeyondLatin1(area->toPlainText());
  if (!beyond) return false;
  prompter.ask("Invalid Character",
               std::string(what) + " holds \"" + beyond->character.toStdString() +
                   "\", which cannot be stored: only the characters of Latin-1 can.\n"
                   "Change or remove it, then try again.",
               shell::buttons::kOk, prompt::PromptIcon::Exclamation);
  // A position in toPlainText is also a position in the document, as a paragraph break takes one
  // place in both. Moving with KeepAnchor selects the character, both halves of a surrogate pair
  // included.
  QTextCursor at(area->document());
  at.setPosition(static_cast<int>(beyond->position));
  at.setPosition(static_cast<int>(beyond->position + beyond->character.size()), QTextCursor::KeepAnchor);
  area->setTextCursor(at);
  area->setFocus();
  return true;
}

}  // namespace zephyn::gui
