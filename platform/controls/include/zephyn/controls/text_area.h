// text_area.h: the texts of a list, one after another in one growing block that an emptying keeps.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace zephyn::controls {

// Appending a line is a bounds test and a copy; the block grows by doubling, is never
// cleared before it is written, and keeps its room when the list is emptied for a refill.
class TextArea {
 public:
  size_t size() const { return size_; }
  const char* data() const { return bytes_.get(); }
  std::string_view view(size_t at, size_t length) const { return std::string_view(bytes_.get() + at, length); }

  // Where the text now starts.
  size_t append(std::string_view text) {
    if (capacity_ - size_ < text.size()) grow(text.size());
    const size_t at = size_;
    if (!text.empty()) std::memcpy(bytes_.get() + at, text.data(), text.size());
    size_ += text.size();
    return at;
  }
  void clear() { size_ = 0; }
  void swap(TextArea& other) {
    bytes_.swap(other.bytes_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }
  void reserve(size_t capacity) {
    if (capacity > capacity_) regrow(capacity);
  }

 private:
  void grow(size_t more) {
    size_t capacity = capacity_ < 4096 ? 4096 : capacity_;
    while (capacity - size_ < more) capacity *= 2;
    regrow(capacity);
  }
  void regrow(size_t capacity) {
    std::unique_ptr<char[]> bytes = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_) std::memcpy(bytes.get(), bytes_.get(), size_);
    bytes_.swap(bytes);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> bytes_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace zephyn::controls
