// string_space.cpp: the host's string table with reusable handles.
#include "zephyn/host/string_space.h"

#include "zephyn/host/host_services.h"

#include <cstring>

namespace zephyn::host {

// Keeps host strings in slots addressed by number: handle h names slot h - 1, and 0 names none.
// create refills a released slot before it appends a new one, and release empties the slot and
// queues its handle for reuse. Lookups go through find, so a released handle reads as absent until
// it is reused. OwnedString holds one handle and releases it in the shared runtime table.
std::string* StringSpace::find(HostString handle) {
  if (handle == 0 || handle > slots_.size() || !slots_[handle - 1]) return nullptr;
  return &*slots_[handle - 1];
}

const std::string* StringSpace::find(HostString handle) const {
  return const_cast<StringSpace*>(this)->find(handle);
}

HostString StringSpace::create(const char* text, uint16_t length) {
  std::string value = (text && length) ? std::string(text, length) : std::string();
  ++live_;
  if (!free_.empty()) {
    // The last handle released is reused first: after release(2), create returns 2 again.
    HostString h = free_.back();
    free_.pop_back();
    slots_[h - 1] = std::move(value);
    return h;
  }
  slots_.emplace_back(std::move(value));
  return static_cast<HostString>(slots_.size());
}

// The variable may be a field of a packed record, so it is read and written bytewise.
void StringSpace::assign(HostString* variable, const char* text, uint16_t length) {
  if (!variable) return;
  HostString handle;
  std::memcpy(&handle, variable, sizeof handle);
  std::string* target = find(handle);
  // A live handle is kept and only its text changes; 0 or a released one is replaced by a new
  // handle.
  if (!target) {
    handle = create(text, length);
    std::memcpy(variable, &handle, sizeof handle);
    return;
  }
  if (length == 0) target->clear(); else target->assign(text, length);
}

void StringSpace::release(HostString handle) {
  // Without this check a second release would queue the handle twice, and two strings would later
  // share one slot.
  if (!find(handle)) return;
  slots_[handle - 1].reset();
  free_.push_back(handle);
  --live_;
}

const char* StringSpace::text(HostString handle) const {
  const std::string* s = find(handle);
  return s ? s->c_str() : nullptr;
}

uint16_t StringSpace::length(HostString handle) const {
  const std::string* s = find(handle);
  return s ? static_cast<uint16_t>(s->size()) : 0;
}

std::string StringSpace::str(HostString handle) const {
  const std::string* s = find(handle);
  return s ? *s : std::string();
}

OwnedString& OwnedString::operator=(OwnedString&& o) noexcept {
  if (this != &o) {
    runtime().strings.release(handle_);
    handle_ = o.handle_;
    o.handle_ = 0;
  }
  return *this;
}

OwnedString::~OwnedString() { runtime().strings.release(handle_); }

std::string OwnedString::str() const { return runtime().strings.str(handle_); }

}  // namespace zephyn::host
