// fuzz_search.cpp: fuzzes FASTFINDSTRING and FASTFINDMSG with small block sizes and starts in any order.
#include "capture_fuzz.h"

using namespace zephyn;

namespace {

bool sameBytes(const std::vector<uint8_t>& file, uint32_t position, const std::string& text, bool exact) {
  if (position == 0 || position - 1 + text.size() > file.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    int a = file[position - 1 + i], b = static_cast<unsigned char>(text[i]);
    if (!exact) {
      if (a >= 'a' && a <= 'z') a -= 32;
      if (b >= 'a' && b <= 'z') b -= 32;
    }
    if (a != b) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::handOverHost();
  fuzz::Input input(data, size);
  uint16_t blockSize = input.flag() ? static_cast<uint16_t>(input.number(1, 64)) : 32000;
  std::string text = input.text(12);
  bool exact = input.flag();
  std::vector<uint32_t> starts;
  for (int i = 0; i < 8; ++i) starts.push_back(input.number(0, 4096));
  std::vector<uint8_t> file = input.rest();
  static const std::string path = fuzz::scratchPath("search.cap");
  fuzz::writeScratch(path, file.data(), file.size());
  {
    fuzz::LeakCheck check;
    FastFindContext context{};
    if (!FASTFINDOPEN(path.c_str(), &context, blockSize)) std::abort();
    static const char* const kTags[] = {"", "\n#: ", "\nDate: ", "\n~X\t", "\n~D\t"};
    for (uint32_t start : starts) {
      // A hit lies at or after start and holds the text there.
      uint32_t p = FASTFINDSTRING(&context, start, text.c_str(), exact ? 1 : 0);
      if (p && (p < start || !sameBytes(file, p, text.c_str(), exact))) std::abort();
      int16_t kind = 0;
      uint32_t m = FASTFINDMSG(&context, start, &kind);
      if (m && (m < start || kind < 1 || kind > 4 || !sameBytes(file, m, kTags[kind], false))) std::abort();
    }
    FASTFINDCLOSE(&context);
    uint32_t positions[16];
    int32_t n = W43SCANMSGS(path.c_str(), text.c_str(), positions, 16, starts[0], starts[1] + 1);
    if (n < 0 || n > 16) std::abort();
  }
  return 0;
}
