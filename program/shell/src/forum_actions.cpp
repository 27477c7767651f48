// forum_actions.cpp: the action and pending-offline summary texts and the check box mapping.
#include "zephyn/shell/forum_actions.h"

#include "zephyn/text/ascii.h"

namespace zephyn::shell {

// Translates a 16-bit action mask to and from check box options, stored names and short summary
// texts. kActions ties each bit to its option, group and word, while kActionNames finds a bit by
// its position in the list, so the order of those names is part of their meaning. An option that
// is not in the table gives 0, and an unknown bit gives -1.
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

// Collects the words by group in rising bit order, then joins the groups that have any. Bits
// without an entry in kActions are left out.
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
  // Each group ends in ", ", so the last two characters go; with no groups there is nothing to
  // cut.
  if (out.size() >= 2) out.resize(out.size() - 2);
  return out;
}

std::string actionNames(uint16_t actions) {
  std::string out;
  for (size_t b = 0; b < kActionNames.size(); ++b)
    if (actions & (1u << b)) out += (out.empty() ? "" : ",") + std::string(kActionNames[b]);
  return out;
}

// Reverses actionNames, but also accepts blanks around a name and any case. Unknown names and
// empty entries are ignored, and a repeated name sets the same bit again.
uint16_t actionsFromNames(std::string_view names) {
  uint16_t actions = 0;
  size_t from = 0;
  while (from <= names.size()) {
    size_t at = names.find(',', from);
    std::string_view word = text::trimView(names.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    for (size_t b = 0; b < kActionNames.size(); ++b)
      if (text::equalsNoCase(word, kActionNames[b])) actions |= static_cast<uint16_t>(1u << b);
    if (at == std::string_view::npos) break;
    from = at + 1;
  }
  return actions;
}

// Headers and catalog pending give "[Headers,Catalog]"; nothing pending gives an empty text
// without brackets.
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
