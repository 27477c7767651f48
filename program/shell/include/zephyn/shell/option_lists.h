// option_lists.h: the combo-box option lists of the settings file: item texts and the values they store.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zephyn::shell {

// The option-list sections of the settings file.
namespace option_lists {
inline constexpr std::string_view kPorts = "Port Options";
inline constexpr std::string_view kBaudRates = "Baud Options";
inline constexpr std::string_view kParities = "Parity Options";
inline constexpr std::string_view kDataBits = "DataBit Options";
inline constexpr std::string_view kStopBits = "StopBit Options";
inline constexpr std::string_view kCarrierDetect = "Carrier Detect Options";
inline constexpr std::string_view kNetworks = "NetWork Options";
inline constexpr std::string_view kReadMail = "ReadMail Options";
inline constexpr std::string_view kSendMail = "SendMail Options";
inline constexpr std::string_view kMailOutBox = "MailOutBox Options";
inline constexpr std::string_view kMessageOutBox = "MessageOutBox Options";
inline constexpr std::string_view kLogActivity = "LogActivity Options";
inline constexpr std::string_view kMessageReset = "Message Reset Options";
inline constexpr std::string_view kGateways = "Gateways";
inline constexpr std::string_view kCatalogCapture = "Catalog Options";
inline constexpr std::string_view kCatalogScan = "CatScan Options";
inline constexpr std::string_view kBaudRateFactor = "BaudRate Factor";
}  // namespace option_lists

// The list item of an entry: "key - value", or the key alone when the value is empty.
std::string optionListItem(std::string_view key, std::string_view value);

// What an item stores: its text before " - " (the whole text when there is none), trimmed.
std::string storedValueOf(std::string_view item);

// The first item whose stored value equals `value` without regard to case, or -1.
int findOptionItem(const std::vector<std::string>& items, std::string_view value);

// The option-list entries of a section, read line by line as the settings file holds them:
// ";" lines skipped, the first "[section]" (any case) opens the section, the next "[" line ends
// it, and each line with "=" in between becomes one item (split at the first "=").
std::vector<std::string> readOptionList(std::string_view content, std::string_view section);

}  // namespace zephyn::shell
