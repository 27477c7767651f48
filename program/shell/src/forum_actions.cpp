// forum_actions.cpp: the action and pending-offline summary texts and the check box mapping.
#include "zephyn/shell/forum_actions.h"

namespace zephyn::shell {

uint16_t actionBitOfOption(int option) {
  for (const ActionInfo& a : kActions)
    if (a.option == option) return a.bit;
  return 0;
}

int optionOfActionBit(uint16_t bit) {
  for (const ActionInfo& a : kActions)
    if (a.bit == bit) return a.option;
  return -1;
}

namespace {

const ActionInfo* infoOfBit(uint16_t bit) {
  for (const ActionInfo& a : kActions)
    if (a.bit == bit) return &a;
  return nullptr;
}

void dropLastComma(std::string& s) {
  if (!s.empty() && s.back() == ',') s.pop_back();
}

}  // namespace

std::string actionSummary(uint16_t actions) {
  std::string groups[3];
  for (int b = 0; b < 16; ++b) {
    uint16_t bit = static_cast<uint16_t>(1u << b);
    const ActionInfo* info = (actions & bit) ? infoOfBit(bit) : nullptr;
    if (info) groups[static_cast<int>(info->group)] += info->word;
  }
  static constexpr std::string_view kGroupWords[] = {"Forum(", "Message(", "Library("};
  std::string out;
  for (int g = 0; g < 3; ++g) {
    if (groups[g].empty()) continue;
    dropLastComma(groups[g]);
    out += std::string(kGroupWords[g]) + groups[g] + "), ";
  }
  if (out.size() >= 2) out.resize(out.size() - 2);
  return out;
}

std::string pendingSummary(uint8_t pending) {
  std::string words;
  if (pending & kPendingHeaders) words += "Headers,";
  if (pending & kPendingMessages) words += "Messages,";
  if (pending & kPendingCatalog) words += "Catalog,";
  if (words.empty()) return std::string();
  dropLastComma(words);
  return "[" + words + "]";
}

}  // namespace zephyn::shell
