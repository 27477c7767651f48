// button_sets.cpp: splitting button sets and finding the answer of a caption.
#include "zephyn/shell/button_sets.h"

#include "zephyn/text/ascii.h"

namespace zephyn::shell {

// Splits a semicolon-separated button set into captions and turns a caption back into its answer
// number. answerFor cuts the set with buttonCaptions and compares after withoutAccelerator has
// treated both sides, so "&No" matches "no". Blank entries are dropped before numbering: in
// "&Yes;;&No" the answer for No is 2.
std::vector<std::string> buttonCaptions(std::string_view set) {
  std::vector<std::string> out;
  size_t from = 0;
  while (from <= set.size()) {
    size_t at = set.find(';', from);
    std::string caption = text::trim(set.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (!caption.empty()) out.push_back(caption);
    if (at == std::string_view::npos) break;
    from = at + 1;
  }
  return out;
}

// "Save && E&xit" becomes "Save & Exit"; a lone "&" at the end is dropped.
std::string withoutAccelerator(std::string_view caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') out += caption[i];
    else if (i + 1 < caption.size()) out += caption[++i];  // "&&" stands for "&"
  }
  return out;
}

int answerFor(std::string_view set, std::string_view caption) {
  std::vector<std::string> captions = buttonCaptions(set);
  std::string wanted = withoutAccelerator(caption);
  for (size_t i = 0; i < captions.size(); ++i)
    if (text::equalsNoCase(withoutAccelerator(captions[i]), wanted)) return static_cast<int>(i) + 1;
  // Answers count from 1, which leaves 0 for a caption that is not in the set.
  return 0;
}

}  // namespace zephyn::shell
