// password_entry.cpp: the password dialog's verification step and its mismatch message.
#include "zephyn/shell/password_entry.h"

#include "zephyn/shell/button_sets.h"

namespace zephyn::shell {

// Runs the password dialog in two rounds: the first OK only asks for the verification field, and
// the second compares both entries.
PasswordEntry::Step PasswordEntry::ok(Prompter& prompter, std::string_view password, std::string_view verification) {
  if (!verifying_) {
    verifying_ = true;
    return Step::ShowVerification;
  }
  // Cleared before the comparison, so after a mismatch the next OK asks for verification again.
  verifying_ = false;
  if (password == verification) return Step::Accept;
  prompter.ask("Password Incorrect!", "The Passwords you have entered don't match.\nPlease Reenter your password",
               buttons::kOk, PromptIcon::Exclamation);
  return Step::Mismatch;
}

}  // namespace zephyn::shell
