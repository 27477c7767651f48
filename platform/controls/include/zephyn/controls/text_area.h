// text_area.h: the texts of a list, one after another in one growing block that an emptying keeps.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

namespace zephyn::controls {

// Appending a line is a bounds test and a copy; the block grows by doubling (in place where
// the allocator can, so a large list's texts are not copied again and again), is never
// cleared before it is written, and keeps its room when the list is emptied for a refill.
class TextArea {
 public:
  TextArea() = default;
  ~TextArea() { std::free(bytes_); }
  TextArea(const TextArea&) = delete;
  TextArea& operator=(const TextArea&) = delete;

  size_t size() const { return size_; }
  const char* data() const { return bytes_; }
  std::string_view view(size_t at, size_t length) const { return std::string_view(bytes_ + at, length); }

  // Where the text now starts.
  size_t append(std::string_view text) {
    if (capacity_ - size_ < text.size()) grow(text.size());
    const size_t at = size_;
    if (!text.empty()) std::memcpy(bytes_ + at, text.data(), text.size());
    size_ += text.size();
    return at;
  }
  void clear() { size_ = 0; }
  void swap(TextArea& other) {
    std::swap(bytes_, other.bytes_);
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
    char* bytes = static_cast<char*>(std::realloc(bytes_, capacity));
    if (!bytes) throw std::bad_alloc();
    bytes_ = bytes;
    capacity_ = capacity;
  }

  char* bytes_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace zephyn::controls
