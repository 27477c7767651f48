// settings_keys.h: every key of the program settings file, declared once with its section, range and default.
#pragma once

#include <string_view>

namespace zephyn::shell {

// A number: a missing or non-numeric value counts as 0 and is then clamped into [low, high], so
// the lower bound is also the value of a missing key. `zeroMeans`, when not 0, stands in for a
// value of 0 (after clamping), as for "MaxNumberOfForums" (0 means 64).
struct NumberSetting {
  std::string_view section, key;
  long low, high;
  long zeroMeans = 0;
};

// A flag: a non-zero number means on; missing means off.
struct FlagSetting {
  std::string_view section, key;
};

// A text: trimmed; `whenEmpty` stands in for a missing or empty value; paths have "&ZephynPath"
// replaced by the program directory on reading.
struct TextSetting {
  std::string_view section, key;
  std::string_view whenEmpty = {};
  bool path = false;
};

namespace sections {
inline constexpr std::string_view kUserProfile = "User Profile";
inline constexpr std::string_view kPgmOptions = "Pgm Options";
inline constexpr std::string_view kUserButtons = "User Buttons";
inline constexpr std::string_view kMailButtons = "MAIL BUTTONS";
inline constexpr std::string_view kWindowSizing = "WINDOW SIZING";
}  // namespace sections

namespace settings {
using namespace sections;

inline constexpr std::string_view kDefaultSplitChars = "1234567890!@#$%^&*()_+=-{}][|\\';<>?/.";

// "User Profile"
inline constexpr TextSetting kFlags{kUserProfile, "FLAGS"};
inline constexpr TextSetting kConfiguration{kUserProfile, "CONFIGURATION", {}, true};

// "Pgm Options": the options read once at start-up.
inline constexpr NumberSetting k3DShading{kPgmOptions, "3DShading", 0, 4};
inline constexpr NumberSetting kMsgMaxTtlLen{kPgmOptions, "MsgMaxTtlLen", 0, 80};
inline constexpr NumberSetting kMsgMaxLine{kPgmOptions, "MsgMaxLine", 40, 138};
inline constexpr NumberSetting kMsgSplitAtLine{kPgmOptions, "MsgSplitAtLine", 10, 95};
inline constexpr NumberSetting kMsgSplitAtChar{kPgmOptions, "MsgSplitAtChar", 10, 2000};
inline constexpr TextSetting kMsgSplitChars{kPgmOptions, "MsgSplitChars", kDefaultSplitChars};
inline constexpr NumberSetting kMailMaxTtlLen{kPgmOptions, "MailMaxTtlLen", 0, 80};
inline constexpr NumberSetting kMailMaxLine{kPgmOptions, "MailMaxLine", 40, 80};
inline constexpr NumberSetting kMailSplitAtLine{kPgmOptions, "MailSplitAtLine", 10, 950};
inline constexpr NumberSetting kMailSplitAtChar{kPgmOptions, "MailSplitAtChar", 10, 32000};
inline constexpr TextSetting kMailSplitChars{kPgmOptions, "MailSplitChars", kDefaultSplitChars};
inline constexpr NumberSetting kTerminalXmitBufferSize{kPgmOptions, "TerminalXmitBufferSize", 128, 160000};
inline constexpr NumberSetting kTerminalReceiveBufferSize{kPgmOptions, "TerminalReceiveBufferSize", 128, 160000};
inline constexpr NumberSetting kTransferXmitBufferSize{kPgmOptions, "TransferXmitBufferSize", 128, 160000};
inline constexpr NumberSetting kTransferReceiveBufferSize{kPgmOptions, "TransferReceiveBufferSize", 128, 160000};
inline constexpr FlagSetting kAutoRedraw{kPgmOptions, "AutoRedraw"};
inline constexpr FlagSetting kForumDirectorys{kPgmOptions, "ForumDirectorys"};

// "Pgm Options": the online engine's waits, in seconds (fractions allowed: the engine reads them as times).
inline constexpr TextSetting kCommandRecognitionTime{kPgmOptions, "CommandRecognitionTime"};
inline constexpr TextSetting kMaximumCisResponseTime{kPgmOptions, "MaximumCisResponseTime"};
inline constexpr TextSetting kMinimumModemCharDelay{kPgmOptions, "MinimumModemCharDelay"};
inline constexpr TextSetting kMaximumModemResponseTime{kPgmOptions, "MaximumModemResponseTime"};
inline constexpr TextSetting kErrorMessageDelay{kPgmOptions, "ErrorMessageDelay"};
inline constexpr TextSetting kAnnimateDelay{kPgmOptions, "AnnimateDelay"};
// "Pgm Options": the logon's terminal type suffix (";TTY" when empty, "[NONE]" for none), and what a
// session leaves for the next one: the terminal emulation (0 TTY, 1 ANSI) and the transfer priority.
inline constexpr TextSetting kLogonCisType{kPgmOptions, "LogonCisType"};
inline constexpr NumberSetting kTerminalType{kPgmOptions, "TerminalType", 0, 1};
inline constexpr NumberSetting kFileTransferPriority{kPgmOptions, "FileTransferPriority", 0, 5000};

// "Pgm Options": the main window's own keys. The table limits have no stated ceiling; the
// forum table is sorted as one block of 60-byte records that must stay within 64 KB (1092
// records), and views hold 16-bit record numbers.
inline constexpr NumberSetting kMaxNumberOfForums{kPgmOptions, "MaxNumberOfForums", 0, 1092, 64};
inline constexpr NumberSetting kMaxNumberOfViews{kPgmOptions, "MaxNumberOfViews", 0, 32767, 32};
inline constexpr FlagSetting kDisplayIcons{kPgmOptions, "DisplayIcons"};
inline constexpr NumberSetting kViewSortOrder{kPgmOptions, "ViewSortOrder", 0, 1};  // 0 by title, 1 by name
inline constexpr TextSetting kProcessOption{kPgmOptions, "ProcessOption"};
inline constexpr TextSetting kCurrentView{kPgmOptions, "CurrentView"};
inline constexpr FlagSetting kW16ShowButtons{kPgmOptions, "W16ShowButtons"};

// "Pgm Options": printing.
inline constexpr TextSetting kPrinterFontName{kPgmOptions, "PrinterFontName"};
inline constexpr NumberSetting kPrinterFontSize{kPgmOptions, "PrinterFontSize", 0, 72};
inline constexpr FlagSetting kPrinterFontBold{kPgmOptions, "PrinterFontBold"};
inline constexpr FlagSetting kPrinterFontItalic{kPgmOptions, "PrinterFontItalic"};

// "Pgm Options": fax coordination, read before and after each session.
inline constexpr FlagSetting kFaxCheck{kPgmOptions, "FaxCheck"};
inline constexpr TextSetting kFaxStatusDDE{kPgmOptions, "FaxStatusDDE"};
inline constexpr TextSetting kFaxDisableDDE{kPgmOptions, "FaxDisableDDE"};
inline constexpr TextSetting kFaxEnableDDE{kPgmOptions, "FaxEnableDDE"};
inline constexpr TextSetting kFaxActive{kPgmOptions, "FaxActive"};
inline constexpr TextSetting kFaxIdle{kPgmOptions, "FaxIdle"};
inline constexpr TextSetting kFaxBusy{kPgmOptions, "FaxBusy"};
inline constexpr NumberSetting kFaxTimeout{kPgmOptions, "FaxTimeout", 0, 3600, 5};  // seconds
inline constexpr NumberSetting kFaxBusyDelay{kPgmOptions, "FaxBusyDelay", 0, 3600};

// "Pgm Options": the terminal window's Options menu, read when it opens and written when it closes.
inline constexpr FlagSetting kShowStatusBars{kPgmOptions, "ShowStatusBars"};
inline constexpr NumberSetting kPositionStatusBars{kPgmOptions, "PositionStatusBars", 0, 1};  // 0 top, 1 bottom
inline constexpr FlagSetting kShowElapsedSeconds{kPgmOptions, "ShowElapsedSeconds"};
inline constexpr FlagSetting kShowRealTimeRate{kPgmOptions, "ShowRealTimeRate"};
inline constexpr FlagSetting kShowXferPct{kPgmOptions, "ShowXferPct"};

// "User Buttons"
inline constexpr TextSetting kW11FormGrid{kUserButtons, "W11FormGrid", {}, true};
inline constexpr FlagSetting kW11ShowGrid{kUserButtons, "W11ShowGrid"};
inline constexpr NumberSetting kW11PositionGrid{kUserButtons, "W11PositionGrid", 0, 3};  // top, bottom, left, right

// "MAIL BUTTONS": the four pictures of the mail indicator.
inline constexpr TextSetting kNoMail{kMailButtons, "NoMail", {}, true};
inline constexpr TextSetting kSndMail{kMailButtons, "SndMail", {}, true};
inline constexpr TextSetting kRcvMail{kMailButtons, "RcvMail", {}, true};
inline constexpr TextSetting kSndRcvMail{kMailButtons, "SndRcvMail", {}, true};

// "Pgm Options": the message review window's options and its last import file.
inline constexpr FlagSetting kConfirmMsgDelete{kPgmOptions, "ConfirmMsgDelete"};
inline constexpr FlagSetting kCheckAddressSave{kPgmOptions, "CheckAddressSave"};
inline constexpr FlagSetting kResetReplyArea{kPgmOptions, "ResetReplyArea"};
inline constexpr FlagSetting kLongMsgFormat{kPgmOptions, "LongMsgFormat"};
inline constexpr NumberSetting kW43ButtonBarPosition{kPgmOptions, "W43ButtonBarPosition", 0, 2};  // top, middle, bottom
inline constexpr TextSetting kLastMsgImport{kPgmOptions, "LastMsgImport"};
// The message list beside the review window's text: shown unless this is on.
inline constexpr FlagSetting kW43HideMessageList{kPgmOptions, "W43HideMessageList"};
// The review window's export files, keys "1" to "9".
inline constexpr std::string_view kW43Exports = "W43Exports";

}  // namespace settings

// "WINDOW SIZING" keys of the windows and text areas that remember their sizes and fonts.
namespace window_keys {
inline constexpr std::string_view kMainWindow = "W11SzForm";
inline constexpr std::string_view kReviewWindow = "W43SzForm";
inline constexpr std::string_view kReviewMessageText = "W43SzMsgText";
inline constexpr std::string_view kReviewReplyText = "W43SzReplyText";
inline constexpr std::string_view kTerminalWindow = "W01SzForm";
inline constexpr std::string_view kTerminalText = "W01SzCommText";
inline constexpr std::string_view kForumNotes = "W15SzDescText";
}  // namespace window_keys

}  // namespace zephyn::shell
