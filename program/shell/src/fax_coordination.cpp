// fax_coordination.cpp: the status attempts, the busy message, and the release and return of the port.
#include "zephyn/shell/fax_coordination.h"

#include "zephyn/shell/button_sets.h"
#include "zephyn/shell/program_settings.h"
#include "zephyn/shell/settings_keys.h"
#include "zephyn/text/ascii.h"

#include <chrono>

namespace zephyn::shell {

// Settles with the fax software who may use the port around a session. Each request is a settings
// text of up to five fields split at '|'; absent fields come out empty and text after a fifth bar
// is dropped. beforeSession asks for the status, waits while the software is busy and tells it to
// let go if needed; afterSession hands the port back. The two must be called as a pair, since
// released_ carries the decision from one to the other.
FaxExchange parseFaxExchange(std::string_view text) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (fields.size() < 5) {
    const size_t bar = text.find('|', start);
    fields.emplace_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  fields.resize(5);
  auto word = [](const std::string& s) { return text::upperCase(text::trim(s)); };
  // The fourth field keeps its case and blanks; the others are trimmed and put in upper case.
  return {word(fields[0]), word(fields[1]), word(fields[2]), fields[3], word(fields[4])};
}

bool faxAnswerMatches(std::string_view answer, std::string_view texts) {
  // Only the answer is put in upper case, so the alternatives must already be. With
  // "BUSY|SENDING", the answer "busy now" matches, because a match at the start is enough.
  const std::string upper = text::upperCase(answer);
  size_t start = 0;
  while (start <= texts.size()) {
    const size_t bar = texts.find('|', start);
    const std::string_view one = texts.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    // An empty alternative is skipped, as it would match every answer.
    if (!one.empty() && upper.compare(0, one.size(), one) == 0) return true;
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return false;
}

FaxSettings readFaxSettings(const ProgramSettings& s) {
  namespace k = settings;
  FaxSettings f;
  f.check = s.get(k::kFaxCheck);
  f.status = s.get(k::kFaxStatusDDE);
  f.disable = s.get(k::kFaxDisableDDE);
  f.enable = s.get(k::kFaxEnableDDE);
  f.active = s.get(k::kFaxActive);
  f.idle = s.get(k::kFaxIdle);
  f.busy = s.get(k::kFaxBusy);
  f.timeoutSeconds = static_cast<int>(s.get(k::kFaxTimeout));
  f.busyAttempts = static_cast<int>(s.get(k::kFaxBusyDelay));
  return f;
}

FaxCoordinator::FaxCoordinator(FaxSettings settings, FaxLink& link, std::function<void(int)> wait, int busyIntervalMs)
    : settings_(std::move(settings)), link_(link), wait_(std::move(wait)), busyIntervalMs_(busyIntervalMs) {}

std::optional<std::string> FaxCoordinator::run(const std::string& exchangeText) {
  const FaxExchange e = parseFaxExchange(exchangeText);
  std::optional<std::string> answer = link_.exchange(e, settings_.timeoutSeconds * 10);
  if (!answer && debug)
    debug("LINK " + e.operation + " ERROR: App:" + e.application + ", Topic:" + e.topic + ", Item:" + e.item +
          ", Execute:" + e.command);
  return answer;
}

bool FaxCoordinator::beforeSession(Prompter& prompter) {
  // Forgets a release left from an earlier session, so that afterSession acts only on this one.
  released_ = false;
  if (!settings_.check) return true;
  const int attempts = settings_.busyAttempts < 1 ? 1 : settings_.busyAttempts;
  std::optional<std::string> answer;
  bool busy = false;
  // Each attempt polls until its interval has passed, so 3 attempts of 2000 ms wait about 6
  // seconds in all. The first answer that is not busy, or no answer, ends both loops.
  for (int attempt = 0; attempt < attempts; ++attempt) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyIntervalMs_);
    for (;;) {
      answer = run(settings_.status);
      busy = answer && faxAnswerMatches(*answer, settings_.busy);
      if (!busy || std::chrono::steady_clock::now() >= until) break;
      wait_(100);
    }
    if (!busy) break;
  }
  if (busy) {
    prompter.ask("FAX SOFTWARE USING COM PORT", "\nYour FAX software is BUSY - Try Again Latter\n", buttons::kOk,
                 PromptIcon::Exclamation);
    return false;
  }
  // No answer does not block the session: there is nothing to release, just as with idle software.
  if (!answer || faxAnswerMatches(*answer, settings_.idle)) return true;
  run(settings_.disable);
  released_ = true;
  return true;
}

void FaxCoordinator::afterSession() {
  if (!released_) return;
  // Cleared first, so a second call does nothing.
  released_ = false;
  std::optional<std::string> answer = run(settings_.status);
  // Software that is busy or active again needs no enabling. Without an answer the enable request
  // is still sent.
  if (answer && (faxAnswerMatches(*answer, settings_.busy) || faxAnswerMatches(*answer, settings_.active))) return;
  run(settings_.enable);
}

}  // namespace zephyn::shell
