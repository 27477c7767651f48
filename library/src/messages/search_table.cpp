// search_table.cpp: numbers for the open files and block buffers of searches, which the caller's context holds.
#include "messages/search_table.h"

#include <new>
#include <vector>

namespace zphn::search {
namespace {

// Turns open files and block buffers into small numbers and back. Both tables use the Slots
// template and are function statics, so all searches in the process share them. The cap keeps the
// highest number within int16_t.
constexpr size_t kMaxSlots = 32767;

// Slot number n lives at index n - 1; a freed slot is taken again by the next open.
template <typename T>
struct Slots {
  std::vector<T> items;

  size_t add(T item) {
    for (size_t i = 0; i < items.size(); ++i)
      if (!items[i]) {
        items[i] = std::move(item);
        return i + 1;
      }
    if (items.size() >= kMaxSlots) return 0;
    items.push_back(std::move(item));
    return items.size();
  }
  T* find(size_t number) {
    // An emptied slot counts as unknown, so closing or freeing its number again does nothing until
    // an add reuses it.
    if (number == 0 || number > items.size() || !items[number - 1]) return nullptr;
    return &items[number - 1];
  }
};

Slots<std::FILE*>& files() {
  static Slots<std::FILE*> table;
  return table;
}

Slots<std::unique_ptr<Block>>& blocks() {
  static Slots<std::unique_ptr<Block>> table;
  return table;
}

}  // namespace

// Gives 0 when the table is full; the file then stays open and is still the caller's to close.
int16_t addFile(std::FILE* file) { return static_cast<int16_t>(files().add(file)); }

std::FILE* findFile(int16_t handle) {
  if (handle <= 0) return nullptr;
  std::FILE** slot = files().find(static_cast<size_t>(handle));
  return slot ? *slot : nullptr;
}

void closeFile(int16_t handle) {
  if (handle <= 0) return;
  std::FILE** slot = files().find(static_cast<size_t>(handle));
  if (!slot) return;
  std::fclose(*slot);
  *slot = nullptr;
}

uint16_t addBlock(uint16_t blockSize) {
  auto block = std::make_unique<Block>();
  block->bytes.reset(new (std::nothrow) char[static_cast<size_t>(blockSize) + 1]);
  if (!block->bytes) return 0;
  block->blockSize = blockSize;
  // With a full table this gives 0, and the block is destroyed along with add's by-value
  // parameter.
  return static_cast<uint16_t>(blocks().add(std::move(block)));
}

// The Block keeps its heap address when the vector grows, so the pointer holds until freeBlock.
Block* findBlock(uint16_t memory) {
  std::unique_ptr<Block>* slot = blocks().find(memory);
  return slot ? slot->get() : nullptr;
}

void freeBlock(uint16_t memory) {
  std::unique_ptr<Block>* slot = blocks().find(memory);
  if (slot) slot->reset();
}

}  // namespace zphn::search
