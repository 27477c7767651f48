// options.cpp: parses and documents every flag of zephyn-hostsim from one table.
#include "options.h"

#include <cstdlib>
#include <functional>
#include <sstream>
#include <vector>

namespace hostsim {

namespace {

// Turns the command line into an Options through one table of flags, each with its name, value
// placeholder, help text and a setter that checks a value and stores it. The small factories below
// build the common setters from a pointer to an Options member, so a new flag usually needs one
// table row and one field. parseOptions() finds the row and calls its setter, while helpText()
// prints the same rows, which keeps the parser and the help in step. Dialect names come from a
// second table that both functions also rely on.
struct Flag {
  const char* name;
  const char* arg;   // nullptr: takes no value
  const char* help;
  std::function<bool(Options&, const std::string&)> set;
};

// Accepts a value only when strtol stops at its end, so "12x" is refused. A number too big for a
// long comes back as the largest long, which the callers' range checks then turn down. The output
// is left untouched on failure.
bool toLong(const std::string& v, long& out) {
  if (v.empty()) return false;
  char* end = nullptr;
  long n = std::strtol(v.c_str(), &end, 10);
  if (*end) return false;
  out = n;
  return true;
}

// Builds a setter for a numeric field of whatever type the member has. The range is inclusive and
// is tested on the long before the cast, so the bounds in the table must themselves fit the field:
// seed, for instance, stops at 0x7FFFFFFF.
template <typename T>
std::function<bool(Options&, const std::string&)> number(T Options::*field, long low, long high) {
  return [field, low, high](Options& o, const std::string& v) {
    long n;
    // The word "always" stands for the top of the range: "--no-answer always" stores 1000000. It
    // works for each flag built by number(), not just those whose help mentions it.
    if (v == "always") n = high;
    else if (!toLong(v, n)) return false;
    if (n < low || n > high) return false;
    o.*field = static_cast<T>(n);
    return true;
  };
}

// Takes the text as it stands, the empty string included, so flags built on this cannot fail with
// a bad value.
std::function<bool(Options&, const std::string&)> text(std::string Options::*field) {
  return [field](Options& o, const std::string& v) {
    o.*field = v;
    return true;
  };
}

// Reads a fraction, or a percentage when a "%" follows the number: "25%" and "0.25" both store
// 0.25. A bare "1" therefore means the whole, not one percent, and "25" without the sign is
// refused as above 1.
std::function<bool(Options&, const std::string&)> rate(double Options::*field) {
  return [field](Options& o, const std::string& v) {
    char* end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    if (v.empty()) return false;
    if (*end == '%') {
      d /= 100;
      ++end;
    }
    // After the optional "%" has been stepped over, nothing may follow, so "5%x" fails here.
    if (*end || d < 0 || d > 1) return false;
    o.*field = d;
    return true;
  };
}

// The match is exact, including case. The lambda holds its own copy of the word list, because the
// list passed in is gone once the table has been built.
std::function<bool(Options&, const std::string&)> oneOf(std::string Options::*field, std::vector<std::string> words) {
  return [field, words](Options& o, const std::string& v) {
    for (auto& w : words)
      if (w == v) {
        o.*field = v;
        return true;
      }
    return false;
  };
}

// "NAME,NAME,...", or "all" for every dialect a sound program takes in its stride.
bool setDialects(Options& o, const std::string& v) {
  // The added comma closes the last name, so the loop needs no special case for it:
  // "lib-zero,ex-editor" becomes "lib-zero,ex-editor,", with commas found at 8 and 18. Empty
  // names, as in "a,,b", are skipped.
  std::string rest = v + ",";
  for (size_t at = 0, comma; (comma = rest.find(',', at)) != std::string::npos; at = comma + 1) {
    std::string name = rest.substr(at, comma - at);
    if (name.empty()) continue;
    bool found = false;
    for (const auto& d : knownDialects()) {
      // "all" picks up the entries marked inAll, and a name given by itself works whatever its
      // mark, so "all,odd-mail-editor" turns on the whole table. Names are added to the set, so a
      // repeated --dialect extends the earlier choice instead of replacing it.
      if (name == d.name || (name == "all" && d.inAll)) o.dialects.insert(d.name);
      found = found || name == d.name;
    }
    // An unknown name refuses the whole value, though names before it are already in the set;
    // parseOptions() then stops with an error.
    if (!found && name != "all") return false;
  }
  return true;
}

// The table is built on the first call and lives until exit, so parseOptions() may keep a pointer
// to a row. Defaults quoted in the help are plain text: a changed initializer in Options needs the
// same change here. Setters of flags without a value return the result of the assignment, true,
// which doubles as success.
const std::vector<Flag>& flags() {
  static const std::vector<Flag> table = {
      {"--pty", "LINK", "create a pseudo-terminal pair and make LINK a symbolic link to the side the program opens",
       text(&Options::pty)},
      {"--tcp", "HOST:PORT", "listen on a loopback address instead (port 0 picks one; the address is printed); one call at a time",
       text(&Options::tcp)},
      {"--world", "DIR", "the world to serve (forums, libraries, mail, announcements); default: the shipped world",
       text(&Options::world)},
      {"--record", "DIR", "write what the program posts, mails, uploads and joins into DIR (created when missing)",
       text(&Options::record)},
      {"--transcript", "FILE", "append both directions of every call to FILE, with time stamps (the password is masked)",
       text(&Options::transcript)},
      {"--line-rate", "BPS", "pace what the simulator sends to BPS bits per second (10 bits a byte); 0 = unpaced",
       number(&Options::lineRate, 0, 10000000)},
      {"--connect-rate", "BPS", "the rate named in CONNECT (default: the line rate, or 9600)",
       number(&Options::connectRate, 0, 10000000)},
      {"--once", nullptr, "stop after the first call ends", [](Options& o, const std::string&) { return o.once = true; }},
      {"--seed", "N", "seed of the fault rates, so a run can be repeated", number(&Options::seed, 0, 0x7FFFFFFF)},
      {"--user", "ID", "the user ID the host accepts (default: the world's account)", text(&Options::user)},
      {"--password", "TEXT", "the password the host accepts (default: the world's account)", text(&Options::password)},
      {"--user-name", "NAME", "the user's name (default: the world's account)", text(&Options::userName)},
      {"--host-name", "NAME", "the answer expected at \"Host Name:\" (default CIS)", text(&Options::hostName)},
      {"--wrong-password-prompt", "password|userid|drop",
       "after a refused logon ask \"Password:\" again (default), ask \"User ID:\" again, or drop the line",
       oneOf(&Options::wrongPasswordPrompt, {"password", "userid", "drop"})},
      {"--logon-attempts", "N", "refused logons before the host drops the line (default 4)",
       number(&Options::logonAttempts, 1, 100)},
      {"--guard-ms", "MS", "guard time of the \"+++\" escape (default 1000)", number(&Options::guardMs, 0, 10000)},
      {"--dial-ms", "MS", "time from the dial command to CONNECT or BUSY (default 300)", number(&Options::dialMs, 0, 60000)},
      {"--no-answer-seconds", "S", "how long an unanswered dial rings before NO CARRIER (default 45)",
       number(&Options::noAnswerSeconds, 1, 600)},
      {"--number", "PHONE", "only this number answers (blanks and dashes ignored); others ring unanswered",
       text(&Options::number)},
      {"--page-lines", "N", "page long output with \"Press <CR> for more !\" every N lines (default 0: no paging; SET PAGE changes it)",
       number(&Options::pageLines, 0, 1000)},
      {"--slow-ms", "MS", "fault: a slow host; wait MS before answering each input line", number(&Options::slowMs, 0, 600000)},
      {"--busy", "N", "fault: answer BUSY to the first N dials", number(&Options::busyDials, 0, 1000000)},
      {"--no-answer", "N|always", "fault: leave the first N dials unanswered", number(&Options::noAnswerDials, 0, 1000000)},
      {"--reject-logons", "N|always", "fault: refuse the first N logons even with the right password",
       number(&Options::rejectLogons, 0, 1000000)},
      {"--silent-after", "N", "fault: after N commands following the logon the host stops answering (0: right after the logon)",
       number(&Options::silentAfter, 0, 1000000)},
      {"--silent-wake", nullptr, "fault: the network never answers the wake-up (ETX)",
       [](Options& o, const std::string&) { return o.silentWake = true; }},
      {"--drop-after-bytes", "N", "fault: drop the carrier after sending N bytes in a call (once; later calls are spared)",
       number(&Options::dropAfterBytes, 0, 0x7FFFFFFF)},
      {"--drop-in-transfer", "FRACTION", "fault: drop the carrier when FRACTION (0-1 or n%) of a B Plus transfer has passed (once; an upload of unknown size drops after its first data packet)",
       rate(&Options::dropInTransfer)},
      {"--drop-after-confirm", "N",
       "fault: drop the carrier right after the Nth post or mail of the run is stored, before the host says so (once)",
       number(&Options::dropAfterConfirm, 0, 1000000)},
      {"--corrupt-rate", "RATE", "fault: corrupt this fraction (0-1 or n%) of B Plus packets, both directions",
       rate(&Options::corruptRate)},
      {"--lose-rate", "RATE", "fault: lose this fraction (0-1 or n%) of B Plus packets, both directions",
       rate(&Options::loseRate)},
      {"--drop-style", "close|message",
       "how a dropped carrier shows: the cable goes (close, default; a pty comes back under the same link) or NO CARRIER",
       oneOf(&Options::dropStyle, {"close", "message"})},
      {"--bplus-window", "N", "B Plus: send-ahead packets offered beyond the first (default 1)",
       number(&Options::bplusWindow, 0, 9)},
      {"--bplus-block", "BYTES", "B Plus: block size offered, a multiple of 128 up to 2048 (default 1024)",
       [](Options& o, const std::string& v) {
         long n;
         // toLong() must come first, since n has no value until it succeeds. A size of 1000 passes
         // the range but leaves 104 after division by 128, so it is refused.
         if (!toLong(v, n) || n < 128 || n > 2048 || n % 128) return false;
         o.bplusBlock = static_cast<int>(n);
         return true;
       }},
      {"--bplus-check", "checksum|crc", "B Plus: check method offered (default crc)",
       [](Options& o, const std::string& v) {
         if (v != "checksum" && v != "crc") return false;
         o.bplusCheck = v == "crc" ? 1 : 0;
         return true;
       }},
      {"--bplus-quote", "HEX", "B Plus: the eight quote-set bytes offered, 16 hex digits (default 1400D40200005000)",
       [](Options& o, const std::string& v) {
         // Either case of hex digit is accepted, and the text is stored as typed, not converted to
         // bytes here.
         if (v.size() != 16 || v.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
         o.bplusQuote = v;
         return true;
       }},
      {"--bplus-resume", "0|1|2", "B Plus: download resume offered (0 none, 1 Tr, 2 Tr and Tf; default 2)",
       number(&Options::bplusResume, 0, 2)},
      {"--bplus-upload-resume", "0|1", "B Plus: upload resume byte offered (default 0)", number(&Options::bplusUploadResume, 0, 2)},
      {"--bplus-file-info", "0|1", "B Plus: offer the TI file information packet (default 0)",
       number(&Options::bplusFileInfo, 0, 1)},
      {"--bplus-size-in-t", "yes|no", "B Plus: put size, date and time after the name in the TD packet (default yes)",
       [](Options& o, const std::string& v) {
         if (v != "yes" && v != "no") return false;
         o.bplusSizeInT = v == "yes";
         return true;
       }},
      {"--bplus-timeout-ms", "MS", "B Plus: wait for an answer before an enquiry or retry (default 10000)",
       number(&Options::bplusTimeoutMs, 50, 600000)},
      {"--dialect", "NAME,...", "speak as another host of the service (names below; \"all\" for every one marked *)",
       setDialects},
  };
  return table;
}

}  // namespace

// These names are the keys that setDialects() puts into Options::dialects and that
// Options::dialect() looks up by exact text, so renaming one means changing the places that ask
// for it.
const std::vector<Dialect>& knownDialects() {
  static const std::vector<Dialect> table = {
      {"bare-lib-prompt", "the library prompt is \"LIB !\", without the library's number", true},
      {"lib-zero", "every forum also has a library 0 (\"New Uploads\", empty unless the world fills it)", true},
      {"direct-download", "DOW starts the transfer at once, without asking \"File name on your COMPUTER:\"", true},
      {"ex-editor", "the editor's banner is \"Enter /EX to exit EDIT\"", true},
      {"to-subject-first", "Compose asks \"To:\" and \"Subject:\" before the text", true},
      {"spaced-unrecognized", "\"... is unrecognized !\", with a blank before the \"!\"", true},
      {"no-gateway-go", "GO does not know the \"gateway:forum\" form (\"GO CIS:WRITERS\" is unrecognized)", true},
      {"read-action", "the forum's nonstop option is not kept: \"Read action !\" after each message read "
                      "(<CR> or N the next one, NS the rest nonstop, anything else ends the read and is a command)", true},
      {"odd-mail-editor", "the first mail composed in a call gets an editor banner no other host uses "
                          "(\"Type your letter; a line with /EX ends it\"); the editor's commands stay", false},
  };
  return table;
}

std::string helpText() {
  std::ostringstream out;
  out << "usage: zephyn-hostsim (--pty LINK | --tcp HOST:PORT) [options]\n"
         "The simulated modem and information service that Zephyn dials in tests and in the demo.\n"
         "Until a call is up it is a Hayes modem (ATZ, AT&F..., ATDT..., ATH0, +++, ATO); then it is the host.\n\n";
  for (const auto& f : flags()) {
    std::string head = std::string("  ") + f.name + (f.arg ? std::string(" ") + f.arg : "");
    out << head;
    // Help starts in column 30. "  --pty LINK" is 12 characters and gets 18 blanks; a head of 30
    // or more goes on a line of its own, so it cannot run into its help.
    if (head.size() < 30) out << std::string(30 - head.size(), ' ');
    else out << "\n" << std::string(30, ' ');
    out << f.help << "\n";
  }
  // --help has no row in the table because parseOptions() handles it before the lookup, so its
  // line is written by hand.
  out << "  --help                      show this text\n\nDialects (--dialect; * = part of \"all\"):\n";
  for (const auto& d : knownDialects()) {
    std::string head = std::string("  ") + (d.inAll ? "* " : "  ") + d.name;
    out << head << std::string(head.size() < 24 ? 24 - head.size() : 1, ' ') << d.help << "\n";
  }
  return out.str();
}

// Works from left to right and writes into options as it goes: a later flag overrides an earlier
// one, and after Error the options may be partly filled. Help is returned as soon as it is met,
// before the check for a cable.
ParseResult parseOptions(int argc, char** argv, Options& options, std::string& message) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") return ParseResult::Help;
    std::string value;
    bool inlineValue = false;
    auto eq = arg.find('=');
    // Splits at the first "=", so "--password=a=b" gives the value "a=b".
    if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    const Flag* flag = nullptr;
    for (const auto& f : flags())
      if (arg == f.name) flag = &f;
    if (!flag) {
      message = "unknown option " + arg + " (see --help)";
      return ParseResult::Error;
    }
    if (flag->arg && !inlineValue) {
      if (i + 1 >= argc) {
        message = arg + " needs " + flag->arg;
        return ParseResult::Error;
      }
      // The next argument is consumed whatever it looks like, so "-5" reaches the setter, which
      // decides whether it will do.
      value = argv[++i];
    }
    if (!flag->set(options, value)) {
      message = "bad value for " + arg + ": " + value;
      return ParseResult::Error;
    }
  }
  // The two tests are equal when both cables are named or neither is, so this one comparison
  // catches both mistakes. An empty value counts as not given.
  if (options.pty.empty() == options.tcp.empty()) {
    message = "give one of --pty LINK or --tcp HOST:PORT (see --help)";
    return ParseResult::Error;
  }
  return ParseResult::Run;
}

}  // namespace hostsim
