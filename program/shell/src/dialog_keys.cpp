// dialog_keys.cpp: the dialog key rules (Enter as "&Ok", Escape as "&Cancel") and the insert toggle rule.
#include "zephyn/shell/dialog_keys.h"

namespace zephyn::shell {

std::string_view filterDialogKey(DialogKey key, DialogFocus focus) {
  if (focus == DialogFocus::MultiLineText) return {};
  if (key == DialogKey::Escape) return "%C";
  if (focus == DialogFocus::CommandButton) return {};
  if (key == DialogKey::Enter) return "%O";
  return {};
}

bool insertKeystrokeNeeded(bool insertOn, bool wanted, bool insertHeld) { return insertOn != wanted && !insertHeld; }

}  // namespace zephyn::shell
