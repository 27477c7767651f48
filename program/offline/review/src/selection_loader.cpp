// selection_loader.cpp: the walk of a message file's starts with FASTFINDMSG, each header tested and the kept ones indexed.
#include "zephyn/review/selection_loader.h"

#include "zephyn/host/library_binding.h"

#include <algorithm>

namespace zephyn::review {

using host::lib;

namespace {
// The tag FASTFINDMSG reports for a message start of the kind.
int16_t tagOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Forum: return ZPHN_TAG_FORUM;
    case MessageKind::Mail: return ZPHN_TAG_MAIL;
    case MessageKind::Outbox: return ZPHN_TAG_OUTGOING;
  }
  return 0;
}
}  // namespace

SelectionLoader::SelectionLoader(std::string path, MessageKind kind, Test accept, bool withText)
    : path_(std::move(path)), kind_(kind), accept_(std::move(accept)), withText_(withText) {
  open_ = lib().FASTFINDOPEN(path_.c_str(), &context_, ZPHN_FAST_FIND_BLOCK_SIZE) != 0;
  fileSize_ = open_ ? context_.fileSize : 0;
  done_ = !open_;
}

SelectionLoader::~SelectionLoader() {
  if (open_) lib().FASTFINDCLOSE(&context_);
}

std::string SelectionLoader::progressText() const {
  uint64_t percent = done_ || fileSize_ == 0 ? 100 : std::min<uint64_t>(100, (next_ - 1) * 100 / fileSize_);
  return std::to_string(percent) + "% Complete, " + std::to_string(scanned_) + " Records Scanned," +
         std::to_string(selected()) + " Records Selected,";
}

void SelectionLoader::keep(uint32_t position, const Message& m) {
  uint32_t when = messageWhen(m, kind_);
  std::string subject = kind_ == MessageKind::Mail ? m.subject : subjectProper(m.subject);
  index_.append(position, when, kind_ == MessageKind::Mail ? int16_t{0} : m.section, subject);
}

bool SelectionLoader::step() {
  for (size_t n = 0; n < messagesPerSlice && !done_; ++n) {
    int16_t tag = 0;
    uint32_t lf = lib().FASTFINDMSG(&context_, next_, &tag);
    if (lf == 0) {
      finish();
      break;
    }
    next_ = lf + 1;
    if (tag != tagOf(kind_)) continue;
    uint32_t position = lf + 1;  // the message's first character, after the LF
    Message m = loadMessage(path_, position, kind_, !withText_);
    if (m.state < 5) continue;  // no whole header here
    if (kind_ == MessageKind::Forum && m.messageNumber == 0 && m.section != -1) continue;  // as the index: no message
    ++scanned_;
    if (accept_(m, position)) keep(position, m);
  }
  return !done_;
}

void SelectionLoader::finish() {
  done_ = true;
  std::vector<IndexEntry> order = index_.entries();
  std::stable_sort(order.begin(), order.end(),
                   [this](const IndexEntry& a, const IndexEntry& b) { return indexOrder(index_, a, b); });
  index_.reorder(std::move(order));
}

}  // namespace zephyn::review
