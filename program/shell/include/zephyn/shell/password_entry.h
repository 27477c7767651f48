// password_entry.h: the two presses of "&Ok" in the user information dialog: ask again, then compare.
#pragma once

#include "zephyn/shell/prompter.h"

#include <string_view>

namespace zephyn::shell {

class PasswordEntry {
 public:
  enum class Step {
    ShowVerification,  // first press: show the second entry, lock the others, focus it
    Mismatch,          // second press, entries differ: told; hide it, unlock, clear the first entry
    Accept,            // second press, entries equal: the dialog ends with OK
  };
  // The person's press of "&Ok" with both entries; a mismatch is reported through `prompter`.
  Step ok(Prompter& prompter, std::string_view password, std::string_view verification);
  bool verifying() const { return verifying_; }

 private:
  bool verifying_ = false;
};

}  // namespace zephyn::shell
