// list_box_sort.cpp: LBSORT, the sort of a list box's items by one column, values and selections kept.
#include "frame.h"
#include "sorting/list_keys.h"
#include "sorting/quick_sort.h"
#include "sorting/radix_sort.h"
#include "text.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using zphn::list_keys::KeyKind;

constexpr uint16_t kSetCurSel = 0x0407;  // LB_SETCURSEL: the selection of a single-selection list
constexpr uint32_t kTrue = 0xFFFF;
constexpr size_t kRadixFrom = 4096;  // below this the quicksort is cheaper than the buckets

// A block of bytes that is written before it is read, so it is not cleared first.
struct TextArea {
  std::unique_ptr<char[]> bytes;
  size_t size = 0;
  void take(size_t n) {
    bytes = std::make_unique_for_overwrite<char[]>(n);
    size = n;
  }
  char* data() const { return bytes.get(); }
};

// What the list box holds, read once; texts lie one after another in one area, each
// with its terminating NUL, and are handed back from there when the list is refilled.
struct Items {
  TextArea texts;
  std::vector<size_t> textAt;
  std::vector<size_t> textLength;
  std::vector<uint32_t> values;
  std::vector<bool> selected;

  size_t count() const { return textAt.size(); }
  std::string_view text(size_t i) const { return std::string_view(texts.data() + textAt[i], textLength[i]); }
};

// Reads every item's value, selection and text. The lengths are asked first, so the
// text area is taken once, whole, for texts of any length and any number of items.
void readItems(HostControl list, size_t count, Items* items) {
  items->textAt.resize(count);
  items->textLength.resize(count);
  items->values.resize(count);
  items->selected.resize(count);
  size_t total = 0;
  for (size_t i = 0; i < count; ++i) {
    ZphnResult length = zphn::sendToControl(list, ZPHN_LB_GETTEXTLEN, static_cast<uint32_t>(i), 0);
    items->textAt[i] = total;
    items->textLength[i] = length > 0 ? static_cast<size_t>(length) : 0;
    total += items->textLength[i] + 1;
  }
  items->texts.take(total);
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = static_cast<uint32_t>(i);
    items->values[i] = static_cast<uint32_t>(zphn::sendToControl(list, ZPHN_LB_GETITEMDATA, index, 0));
    items->selected[i] = zphn::sendToControl(list, ZPHN_LB_GETSEL, index, 0) > 0;
    char* at = items->texts.data() + items->textAt[i];
    if (items->textLength[i] > 0) {
      ZphnResult copied = zphn::sendToControl(list, ZPHN_LB_GETTEXT, index, reinterpret_cast<ZphnParam>(at));
      if (copied >= 0 && static_cast<size_t>(copied) < items->textLength[i]) items->textLength[i] = static_cast<size_t>(copied);
    }
    at[items->textLength[i]] = '\0';
  }
}

// Column k of the text; nothing when the text has no such column.
std::optional<std::string_view> columnOf(std::string_view text, int column) {
  std::string_view found;
  if (!zphn::list_keys::findColumn(text, column, &found)) return std::nullopt;
  return found;
}

// Keys are read eight bytes at a time: a word holds them in memory order, bytes beyond n zero.
constexpr uint64_t kEveryByte = 0x0101010101010101u;
constexpr uint64_t kHighBits = kEveryByte * 0x80;
constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// Where eight bytes may be read (the text goes on past the key), a short key is one load and a mask.
uint64_t wordAt(const char* bytes, size_t n, size_t readable) {
  uint64_t word = 0;
  if (n >= 8 || readable >= 8) {
    std::memcpy(&word, bytes, 8);  // one load
    if (n >= 8) return word;
    return kLittleEndian ? word & ((uint64_t{1} << (8 * n)) - 1) : word & ~(~uint64_t{0} >> (8 * n));
  }
  // Byte by byte into place: a short copy into memory read back whole would stall the load.
  for (size_t i = 0; i < n; ++i)
    word |= uint64_t{static_cast<unsigned char>(bytes[i])} << (kLittleEndian ? 8 * i : 8 * (7 - i));
  return word;
}

// asciiUpper on each byte of the word: 'a' to 'z' lose their 0x20, every other byte stays.
uint64_t upperWord(uint64_t word) {
  const uint64_t low7 = word & ~kHighBits;  // no sum below carries into the next byte
  const uint64_t aboveZ = low7 + kEveryByte * (0x7F - 'z');
  const uint64_t fromA = low7 + kEveryByte * (0x80 - 'a');
  return word ^ (((fromA & ~aboveZ) & ~word & kHighBits) >> 2);
}

// The word's bytes as a number, the first byte highest.
uint64_t numberOf(uint64_t w) {
  if constexpr (!kLittleEndian) return w;
  // The bytes swapped (compiled as one instruction).
  return (w >> 56) | ((w >> 40) & 0xFF00u) | ((w >> 24) & 0xFF0000u) | ((w >> 8) & 0xFF000000u) |
         ((w << 8) & 0xFF00000000u) | ((w << 24) & 0xFF0000000000u) | ((w << 40) & 0xFF000000000000u) | (w << 56);
}

// Column 0, the one sorted by most: its TAB looked for a word at a time, without a call.
std::optional<std::string_view> firstColumnOf(std::string_view text) {
  size_t i = 0;
  if constexpr (kLittleEndian) {
    for (; i + 8 <= text.size(); i += 8) {
      const uint64_t tabs = wordAt(text.data() + i, 8, 8) ^ (kEveryByte * '\t');  // a TAB is a zero byte here
      // The lowest zero byte is found exactly (a borrow only marks bytes above it).
      if (const uint64_t zero = (tabs - kEveryByte) & ~tabs & kHighBits) return text.substr(0, i + std::countr_zero(zero) / 8);
    }
  }
  for (; i < text.size(); ++i)
    if (text[i] == '\t') return text.substr(0, i);
  return std::nullopt;
}

/*
 * The keys of every item, taken one item at a time in item order (from texts read
 * through the messages or visited where the list keeps them), then the order they give.
 * Number keys are mapped so that unsigned order is the key's order; descending flips
 * them; long runs go by radix: the same order, in time linear in the count. Text keys are
 * upper-cased when built, so plain unsigned byte order is the order without regard to case.
 * A text key's first eight bytes become a number as the item is visited; only the bytes
 * beyond them are kept, for the items whose first eight agree.
 */
class SortKeys {
 public:
  SortKeys(int column, int16_t type, int width, size_t count)
      : column_(column),
        kind_(zphn::list_keys::kindOf(type)),
        width_(width),
        descending_(type < 0),
        shortNamesFirst_(kLittleEndian && column == 0 && kind_ == KeyKind::Text && width > 16) {
    if (kind_ == KeyKind::None) return;
    if (zphn::list_keys::isTextKind(kind_)) {
      texts_.reserve(count);
      restAt_.reserve(count);
      restHint_ = count * 8;  // a word for each key's bytes after the prefix, before the first growth
    } else {
      numbers_.reserve(count);
    }
  }

  void add(std::string_view text) {
    const uint32_t item = static_cast<uint32_t>(added_++);
    if (kind_ == KeyKind::None) return;
    if (!zphn::list_keys::isTextKind(kind_)) {
      uint32_t key = zphn::list_keys::numberKey(kind_, columnOf(text, column_).value_or(std::string_view()));
      numbers_.push_back(NumberEntry{descending_ ? ~key : key, item});
      return;
    }
    // A missing column gives the empty key, also where an empty column gives blanks.
    std::optional<std::string_view> column = column_ == 0 ? firstColumnOf(text) : columnOf(text, column_);
    if (!column) {
      addTextKey(std::string_view(), 0, item, false);
    } else if (kind_ == KeyKind::Text) {
      // The common kind: the column itself, cut to width - 1 characters, upper-cased as it is read.
      const size_t limit = width_ > 1 ? static_cast<size_t>(width_ - 1) : 0;
      const std::string_view key = column->substr(0, limit);
      addTextKey(key, static_cast<size_t>(text.data() + text.size() - key.data()), item, true);
    } else {
      zphn::list_keys::textKey(kind_, *column, width_, &key_);
      addTextKey(key_, key_.size(), item, false);
    }
  }

  // A run of texts as the list box hands them: each text is asked for a few items before it
  // is read, so the reads of scattered texts (a list sorted before) overlap.
  void addRun(const ZphnText* texts, size_t n) {
    constexpr size_t kAhead = 8;
    for (size_t k = 0; k < n; ++k) {
#if defined(__GNUC__)
      if (k + kAhead < n) __builtin_prefetch(texts[k + kAhead].text);
#endif
      if (shortNamesFirst_ && addShortFirstColumn(texts[k].text, texts[k].length)) continue;
      add(std::string_view(texts[k].text, texts[k].length));
    }
  }

  size_t added() const { return added_; }

  // The old index of each item in its new place.
  std::vector<uint32_t> order() {
    std::vector<uint32_t> order(added_);
    if (kind_ == KeyKind::None) {
      for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
    } else if (zphn::list_keys::isTextKind(kind_)) {
      orderByText(order);
    } else {
      orderByNumber(order);
    }
    return order;
  }

 private:
  struct NumberEntry {
    uint32_t key;
    uint32_t item;
  };
  // The key's first eight bytes, zero-padded, as a big-endian number: comparing two of them is
  // comparing those bytes, so most comparisons end there without reaching the rest.
  struct TextEntry {
    uint64_t prefix;
    uint32_t item;
    uint32_t length;  // the whole key's
  };
  static constexpr uint32_t kPrefixBytes = 8;

  // The key's bytes after the prefix go to the end of rest_, which grows by doubling (taken
  // before it is written, not cleared byte by byte as a vector's resize would). The room is
  // whole words: the last word's bytes past the key are written too, and the next key's
  // bytes overwrite them.
  char* restRoom(size_t n) {
    const size_t words = (n + 7) & ~size_t{7};
    if (restSize_ + words > restCapacity_) {
      size_t capacity = restCapacity_ ? restCapacity_ * 2 : std::max<size_t>(4096, restHint_);
      while (capacity < restSize_ + words) capacity *= 2;
      std::unique_ptr<char[]> grown = std::make_unique_for_overwrite<char[]>(capacity);
      if (restSize_) std::memcpy(grown.get(), rest_.get(), restSize_);
      rest_ = std::move(grown);
      restCapacity_ = capacity;
    }
    char* at = rest_.get() + restSize_;
    restSize_ += n;
    return at;
  }

  // Column 0 as a plain text key where it ends within the line's first 16 bytes and the width
  // does not cut it (a list of file names): the TAB is looked for in the two words that become
  // the key, in the way firstColumnOf and addTextKey together would take it. False, with nothing
  // taken, for any other line.
  bool addShortFirstColumn(const char* text, size_t length) {
    if (length < 16) return false;
    auto tabIn = [](uint64_t w) {
      const uint64_t tabs = w ^ (kEveryByte * '\t');  // a TAB is a zero byte here
      return (tabs - kEveryByte) & ~tabs & kHighBits;  // the lowest zero byte exactly
    };
    auto firstBytes = [](uint64_t w, size_t n) { return w & ((uint64_t{1} << (8 * n)) - 1); };  // n < 8
    const uint64_t w0 = wordAt(text, 8, 8);
    if (const uint64_t tab = tabIn(w0)) {
      const size_t n = static_cast<size_t>(std::countr_zero(tab) / 8);
      restAt_.push_back(restSize_);
      texts_.push_back(TextEntry{numberOf(upperWord(firstBytes(w0, n))), static_cast<uint32_t>(added_++), static_cast<uint32_t>(n)});
      return true;
    }
    const uint64_t w1 = wordAt(text + 8, 8, 8);
    const uint64_t tab = tabIn(w1);
    if (!tab) return false;
    const size_t n = static_cast<size_t>(std::countr_zero(tab) / 8);
    restAt_.push_back(restSize_);
    if (n > 0) {
      const uint64_t rest = upperWord(firstBytes(w1, n));
      std::memcpy(restRoom(n), &rest, 8);
    }
    texts_.push_back(TextEntry{numberOf(upperWord(w0)), static_cast<uint32_t>(added_++), static_cast<uint32_t>(kPrefixBytes + n)});
    return true;
  }

  // `readable`: the bytes from the key's first to the end of the text it lies in.
  void addTextKey(std::string_view key, size_t readable, uint32_t item, bool upper) {
    auto word = [&](size_t at) {
      const uint64_t w = wordAt(key.data() + at, key.size() - at, readable - at);
      return upper ? upperWord(w) : w;
    };
    const uint64_t prefix = key.empty() ? 0 : numberOf(word(0));
    restAt_.push_back(restSize_);
    if (key.size() > kPrefixBytes) {
      char* rest = restRoom(key.size() - kPrefixBytes);
      for (size_t at = kPrefixBytes; at < key.size(); at += 8, rest += 8) {
        const uint64_t w = word(at);
        std::memcpy(rest, &w, 8);
      }
    }
    texts_.push_back(TextEntry{prefix, item, static_cast<uint32_t>(key.size())});
  }

  void orderByNumber(std::vector<uint32_t>& order) {
    if (numbers_.size() >= kRadixFrom)
      sortNumbersByDigits();
    else
      zphn::QuickSort(numbers_.data(), numbers_.size(), [](const NumberEntry& a, const NumberEntry& b) {
        return a.key < b.key || (a.key == b.key && a.item < b.item);  // equal keys in list order
      });
    for (size_t i = 0; i < numbers_.size(); ++i) order[i] = numbers_[i].item;
  }

  // Below 64K items, digits of up to 11 bits spread over the bits in which the keys differ
  // (sizes up to a megabyte differ in 20: two passes where bytes took three). From 64K on the
  // 16-bit digits of RadixSort take as few passes.
  void sortNumbersByDigits() {
    constexpr size_t kWideDigitsFrom = size_t{1} << 16;
    uint32_t differ = 0;
    for (const NumberEntry& e : numbers_) differ |= e.key ^ numbers_[0].key;
    if (differ == 0) return;  // one key for all: any order of them is sorted
    if (numbers_.size() >= kWideDigitsFrom) return zphn::RadixSort(numbers_, [](const NumberEntry& e) { return e.key; });
    const int low = std::countr_zero(differ);
    const unsigned span = static_cast<unsigned>(32 - std::countl_zero(differ) - low);
    zphn::RadixSortLowBits(numbers_, [low](const NumberEntry& e) { return e.key >> low; }, span);
  }

  void orderByText(std::vector<uint32_t>& order) {
    const char* rest = rest_.get();
    const size_t* restAt = restAt_.data();
    // Byte order, a key before any longer key it begins. Equal prefixes with either key within
    // them leave the length to decide (the padding is below every byte of the longer key that
    // differs); only keys longer than the prefix have a rest to compare.
    auto compare = [rest, restAt](const TextEntry& a, const TextEntry& b) {
      if (a.prefix != b.prefix) return a.prefix < b.prefix ? -1 : 1;
      if (a.length > kPrefixBytes && b.length > kPrefixBytes) {
        const uint32_t common = (a.length < b.length ? a.length : b.length) - kPrefixBytes;
        if (int order = std::memcmp(rest + restAt[a.item], rest + restAt[b.item], common)) return order;
      }
      return a.length == b.length ? 0 : (a.length < b.length ? -1 : 1);
    };
    // Equal keys keep their order in the list, in either direction.
    if (descending_)
      sortTexts(order, [&](const TextEntry& a, const TextEntry& b) {
        const int c = compare(a, b);
        return c > 0 || (c == 0 && a.item < b.item);
      });
    else
      sortTexts(order, [&](const TextEntry& a, const TextEntry& b) {
        const int c = compare(a, b);
        return c < 0 || (c == 0 && a.item < b.item);
      });
  }

  // Long lists go by the prefixes (buckets), then each run of equal prefixes by the comparison.
  // The comparison orders by prefix first, so this is the order it gives; unlike the quicksort,
  // no pattern in the list (names numbered in turn) can make it partition badly.
  template <typename Less>
  void sortTexts(std::vector<uint32_t>& order, Less less) {
    uint64_t differ = 0;  // the bits in which some prefix differs from the first
    if (texts_.size() >= kRadixFrom)
      for (const TextEntry& t : texts_) differ |= t.prefix ^ texts_[0].prefix;
    // Descending: the complement orders the prefixes the other way round.
    const uint64_t flip = descending_ ? ~uint64_t{0} : 0;
    if (differ == 0) {  // a short list, or one prefix for all: the comparison alone
      zphn::QuickSort(texts_.data(), texts_.size(), less);
    } else if (const int low = std::countr_zero(differ), span = 64 - std::countl_zero(differ) - low; span <= 32) {
      return sortByNarrowPrefixes(order, low, span, flip, less);
    } else {
      zphn::RadixSort(texts_, [flip](const TextEntry& e) { return e.prefix ^ flip; });
      forEachRun(texts_, [](const TextEntry& e) { return e.prefix; },
                 [&](size_t at, size_t n) { zphn::QuickSort(texts_.data() + at, n, less); });
    }
    for (size_t i = 0; i < texts_.size(); ++i) order[i] = texts_[i].item;
  }

  // Where the prefixes differ only within 32 bits (names that begin alike), those bits order them
  // as the whole prefixes do: the buckets then move 8-byte pairs of those bits and the item.
  template <typename Less>
  void sortByNarrowPrefixes(std::vector<uint32_t>& order, int low, int span, uint64_t flip, Less& less) {
    std::vector<uint64_t> pairs(texts_.size());
    for (size_t i = 0; i < texts_.size(); ++i)
      pairs[i] = static_cast<uint64_t>(static_cast<uint32_t>((texts_[i].prefix ^ flip) >> low)) << 32 | texts_[i].item;
    zphn::RadixSortLowBits(pairs, [](uint64_t p) { return static_cast<uint32_t>(p >> 32); }, static_cast<unsigned>(span));
    // texts_ is in item order: a pair's item is where its key lies.
    auto byItem = [&](uint64_t a, uint64_t b) { return less(texts_[static_cast<uint32_t>(a)], texts_[static_cast<uint32_t>(b)]); };
    forEachRun(pairs, [](uint64_t p) { return p >> 32; },
               [&](size_t at, size_t n) { zphn::QuickSort(pairs.data() + at, n, byItem); });
    for (size_t i = 0; i < pairs.size(); ++i) order[i] = static_cast<uint32_t>(pairs[i]);
  }

  // Calls sort(at, count) for each run of two or more items with the same bucket.
  template <typename T, typename Bucket, typename Sort>
  static void forEachRun(const std::vector<T>& items, Bucket bucket, Sort sort) {
    size_t run = 0;
    for (size_t i = 1; i <= items.size(); ++i) {
      if (i < items.size() && bucket(items[i]) == bucket(items[run])) continue;
      if (i - run > 1) sort(run, i - run);
      run = i;
    }
  }

  const int column_;
  const KeyKind kind_;
  const int width_;
  const bool descending_;
  const bool shortNamesFirst_;  // the width cuts no key of 16 bytes: addShortFirstColumn may take it
  size_t added_ = 0;
  size_t restHint_ = 0;
  std::vector<NumberEntry> numbers_;
  std::vector<TextEntry> texts_;
  std::vector<size_t> restAt_;  // per item: where its bytes after the prefix begin in rest_
  std::unique_ptr<char[]> rest_;
  size_t restSize_ = 0;
  size_t restCapacity_ = 0;
  std::string key_;
};

// The texts in their new order, one after another. Gathering them in a tight loop lets
// the reads of scattered texts overlap; the refill then reads them front to back.
struct SortedTexts {
  TextArea area;
  std::vector<size_t> at;
};

void gatherTexts(const Items& items, const std::vector<uint32_t>& order, SortedTexts* sorted) {
  sorted->area.take(items.texts.size);
  sorted->at.resize(order.size());
  size_t next = 0;
  for (size_t k = 0; k < order.size(); ++k) {
    const size_t item = order[k], length = items.textLength[item];
    std::memcpy(sorted->area.data() + next, items.texts.data() + items.textAt[item], length);
    sorted->area.data()[next + length] = '\0';
    sorted->at[k] = next;
    next += length + 1;
  }
}

// Drawing is off while the list box is emptied and filled again; each item gets its
// value back and, when it was selected, its selection (a single-selection list takes
// its selection as the current item).
void refill(HostControl list, const Items& items, const std::vector<uint32_t>& order, const SortedTexts& texts) {
  zphn::sendToControl(list, ZPHN_WM_SETREDRAW, 0, 0);
  zphn::sendToControl(list, ZPHN_LB_RESETCONTENT, 0, 0);
  for (size_t k = 0; k < order.size(); ++k) {
    const uint32_t item = order[k];
    ZphnResult index = zphn::sendText(list, ZPHN_LB_ADDSTRING, texts.area.data() + texts.at[k]);
    if (index < 0) continue;
    const uint32_t at = static_cast<uint32_t>(index);
    zphn::sendToControl(list, ZPHN_LB_SETITEMDATA, at, static_cast<ZphnParam>(items.values[item]));
    if (items.selected[item] && zphn::sendToControl(list, ZPHN_LB_SETSEL, kTrue, index) == ZPHN_LB_ERR)
      zphn::sendToControl(list, kSetCurSel, at, 0);
  }
  zphn::sendToControl(list, ZPHN_WM_SETREDRAW, kTrue, 0);
}


// A list box model of the host sorts itself: its texts are visited where they lie, and
// the order goes back in one message. A failure while the keys are taken (memory) is
// kept for after the visit, which cannot be stopped half-way.
struct Visit {
  SortKeys* keys;
  bool failed = false;
};

void visitItem(void* context, uint32_t, const char* text, size_t length) {
  Visit* visit = static_cast<Visit*>(context);
  if (visit->failed) return;
  try {
    visit->keys->add(std::string_view(text, length));
  } catch (...) {
    visit->failed = true;
  }
}

void visitRun(void* context, uint32_t, uint32_t count, const void* texts) {
  Visit* visit = static_cast<Visit*>(context);
  if (visit->failed) return;
  try {
    visit->keys->addRun(static_cast<const ZphnText*>(texts), count);
  } catch (...) {
    visit->failed = true;
  }
}

// The texts a run at a time where the list box hands them so, else one at a time (a list box
// that knows only the older message). Answers what the list box answered.
ZphnResult visitTexts(HostControl list, size_t count, Visit* visit) {
  ZphnTextRunVisit runs{visitRun, visit};
  ZphnResult visited = zphn::sendToControl(list, ZPHN_LB_VISITRUNS, 0, reinterpret_cast<ZphnParam>(&runs));
  if (visited == static_cast<ZphnResult>(count) || visit->keys->added() > 0) return visited;
  ZphnTextVisit items{visitItem, visit};
  return zphn::sendToControl(list, ZPHN_LB_VISITTEXTS, 0, reinterpret_cast<ZphnParam>(&items));
}

enum class InPlace { Sorted, NotOffered, Failed };

InPlace sortInPlace(HostControl list, size_t count, int16_t column, int16_t type, int16_t width) {
  std::vector<uint32_t> order;
  try {
    SortKeys keys(column, type, width, count);
    Visit visit{&keys};
    ZphnResult visited = visitTexts(list, count, &visit);
    if (visited != static_cast<ZphnResult>(count)) return InPlace::NotOffered;
    if (visit.failed) return InPlace::Failed;
    // The order must name every item: a list box that visited fewer than it holds is sorted
    // through the messages rather than handed an order shorter than its count.
    if (keys.added() != count) return InPlace::NotOffered;
    order = keys.order();
  } catch (...) {
    return InPlace::Failed;
  }
  ZphnResult moved = zphn::sendToControl(list, ZPHN_LB_REORDER, static_cast<uint32_t>(count),
                                         reinterpret_cast<ZphnParam>(order.data()));
  return moved == static_cast<ZphnResult>(count) ? InPlace::Sorted : InPlace::NotOffered;
}

// Any other control is read item by item and refilled through the standard messages.
void sortByMessages(HostControl list, size_t count, int16_t column, int16_t type, int16_t width) {
  Items items;
  std::vector<uint32_t> order;
  SortedTexts texts;
  try {
    readItems(list, count, &items);
    SortKeys keys(column, type, width, count);
    for (size_t i = 0; i < count; ++i) keys.add(items.text(i));
    order = keys.order();
    gatherTexts(items, order, &texts);
  } catch (...) {
    return;
  }
  refill(list, items, order, texts);
}

}  // namespace

// Everything that can fail (memory) happens before the list box is touched; a list
// that cannot be read whole is left as it was.
ZPHN_API int16_t LBSORT(HostControl list, int16_t column, int16_t type, int16_t width) {
  ZphnResult count = zphn::sendToControl(list, ZPHN_LB_GETCOUNT, 0, 0);
  if (count <= 0) return 0;
  const size_t n = static_cast<size_t>(count);
  if (sortInPlace(list, n, column, type, width) == InPlace::NotOffered) sortByMessages(list, n, column, type, width);
  return 0;
}
