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

// The first position at or after start where the text lies whole in the file, as a plain
// search over all bytes sees it (0 from the file's last position on).
uint32_t firstAt(const std::vector<uint8_t>& file, uint32_t start, const std::string& text, bool exact) {
  if (start == 0) start = 1;
  if (text.empty() || start >= file.size()) return 0;
  for (uint32_t p = start; p - 1 + text.size() <= file.size(); ++p)
    if (sameBytes(file, p, text, exact)) return p;
  return 0;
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
      // The hit is the first one: the block walk loses nothing at block edges or NUL bytes
      // (a text longer than the block is never found).
      uint32_t p = FASTFINDSTRING(&context, start, text.c_str(), exact ? 1 : 0);
      std::string sought(text.c_str());
      if (p != (sought.size() > blockSize ? 0 : firstAt(file, start, sought, exact))) std::abort();
      int16_t kind = 0;
      uint32_t m = FASTFINDMSG(&context, start, &kind);
      if (m && (m < start || kind < 1 || kind > 4 || !sameBytes(file, m, kTags[kind], false))) std::abort();
      if (blockSize >= 7) {
        uint32_t first = 0;
        for (int k = 1; k <= 4; ++k) {
          uint32_t at = firstAt(file, start, kTags[k], false);
          if (at && (first == 0 || at < first)) first = at;
        }
        if (m != first) std::abort();
      }
    }
    FASTFINDCLOSE(&context);
    uint32_t positions[16];
    int32_t n = W43SCANMSGS(path.c_str(), text.c_str(), positions, 16, starts[0], starts[1] + 1);
    if (n < 0 || n > 16) std::abort();
  }
  return 0;
}
