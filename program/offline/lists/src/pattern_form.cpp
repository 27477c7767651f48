// pattern_form.cpp: the search pattern dialog's fields, normalisation and checks.
#include "zephyn/lists/pattern_form.h"

#include "zephyn/text/ascii.h"
#include "zephyn/shell/button_sets.h"
#include "zephyn/shell/option_lists.h"
#include "zephyn/shell/program_settings.h"
#include "zephyn/shell/validation.h"

namespace zephyn::lists {

std::string_view actionWord(PatternAction action) {
  switch (action) {
    case PatternAction::Add: return "Add (New)";
    case PatternAction::Update: return "Update";
    case PatternAction::Delete: return "Delete";
  }
  return {};
}

// Brings a library list to numbers or words parted by single commas: " 1, 2  3," becomes "1,2,3".
// Blanks count as commas, and a comma at the start or after another one is left out. Running it on
// its own result changes nothing, so both confirm and result may call it.
std::string normalizeLibraries(std::string_view text) {
  std::string_view t = text::trimView(text);
  if (text::equalsNoCase(t, "NONE")) return "ALL";
  std::string out;
  for (char c : t) {
    if (text::isBlank(c)) c = ',';
    if (c == ',' && (out.empty() || out.back() == ',')) continue;
    out += c;
  }
  if (!out.empty() && out.back() == ',') out.pop_back();
  return out;
}

// Accepts whole numbers from -999 to 999. The sign is taken off before the length is checked, so
// "-999" passes and "1000" does not; a plus sign is refused.
bool validAge(std::string_view text) {
  std::string_view t = text::trimView(text);
  if (!t.empty() && t.front() == '-') t.remove_prefix(1);
  if (t.size() > 3) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

// The order matters: the form's scanType is 0 for "Full" and 1 for "Short". Without settings, or
// with no text stored, a choice reads "Full - Library Description".
std::vector<std::string> scanChoices(const shell::ProgramSettings* settings) {
  std::vector<std::string> choices;
  for (std::string_view type : {"Full", "Short"}) {
    std::string text;
    if (settings) text = text::trim(settings->file().readString(shell::option_lists::kCatalogScan, type));
    choices.push_back(std::string(type) + " - " + (text.empty() ? "Library Description" : text));
  }
  return choices;
}

store::SearchPattern newPattern() { return store::SearchPattern{}; }

// The fields are copied from the pattern before it is moved into original_, so original_ has to be
// declared after them in the class.
PatternForm::PatternForm(PatternAction action, store::SearchPattern pattern, std::vector<std::string> existing)
    : name(pattern.name),
      fileName(pattern.fileName),
      age(std::to_string(pattern.age)),
      libraries(pattern.libraries),
      keywords(pattern.keywords.empty() ? store::kNoKeywords : pattern.keywords),  // none are stored then
      scanType(text::equalsNoCase(text::trimView(pattern.scanType), "Short") ? 1 : 0),
      action_(action),
      original_(std::move(pattern)),
      existing_(std::move(existing)) {}

std::string PatternForm::caption() const { return std::string(actionWord(action_)) + " Pattern?"; }

// A read-only form passes unchecked. Otherwise the first failing check tells the user and returns
// false.
bool PatternForm::confirm(shell::Prompter& prompter) {
  if (readOnly()) return true;
  if (!shell::requireField(prompter, name, "Pattern Name")) return false;
  std::string trimmed = text::trim(name);
  // Checked for Add alone, since the name of a pattern being updated is itself in the list.
  if (action_ == PatternAction::Add)
    for (const std::string& other : existing_)
      if (text::equalsNoCase(text::trimView(other), trimmed)) {
        prompter.ask("Duplicate Entry Found!",
                     trimmed + " is already defined. Please re-specify a different Pattern Name.",
                     shell::buttons::kOk, shell::PromptIcon::Exclamation);
        return false;
      }
  // This name belongs to the section of program options, so it is refused for an update as well.
  if (text::equalsNoCase(trimmed, store::kProgramOptionsSection)) {
    prompter.ask("Duplicate Entry Found!",
                 trimmed + " is already defined. Please re-specify a different Pattern Name.", shell::buttons::kOk,
                 shell::PromptIcon::Exclamation);
    return false;
  }
  if (!validAge(age)) {
    prompter.ask("Required Field!", "A valid value must be specied for Within:.\nSince it is a required field!",
                 shell::buttons::kOk, shell::PromptIcon::Exclamation);
    return false;
  }
  // Done after the checks, so a refused form keeps the libraries as typed.
  libraries = normalizeLibraries(libraries);
  return true;
}

store::SearchPattern PatternForm::result() const {
  // Starts from the original, so members the dialog does not edit keep their values. Trimming is
  // repeated here because confirm leaves the name field as typed.
  store::SearchPattern p = original_;
  p.name = text::trim(name);
  p.fileName = text::trim(fileName);
  p.age = static_cast<int>(profile::leadingNumber(text::trim(age)));
  p.libraries = normalizeLibraries(libraries);
  p.keywords = text::trim(keywords);
  p.scanType = scanType == 1 ? "Short" : "Full";
  p.created = 0;  // stamped anew when written
  return p;
}

}  // namespace zephyn::lists
