// reply_numbers.cpp: each forum message's number and the number its subject refers to, read through the text loader up to the subject.
#include "zephyn/review/reply_numbers.h"

#include "zephyn/host/host_services.h"
#include "zephyn/host/library_binding.h"

#include <algorithm>
#include <numeric>

namespace zephyn::review {

namespace {
// The text loader's state once the subject line is read: the header's number and the subject's
// thread reference are set, nothing after them is read.
constexpr int16_t kThroughSubject = 3;
}  // namespace

ReplyNumberReader::ReplyNumberReader(std::string path, MessageKind kind, const MessageIndex& index)
    : path_(std::move(path)), kind_(kind), numbers_(index.size()) {
  if (kind_ != MessageKind::Forum) return;
  byPosition_.resize(index.size());
  std::iota(byPosition_.begin(), byPosition_.end(), 0u);
  std::sort(byPosition_.begin(), byPosition_.end(), [&index](uint32_t a, uint32_t b) { return index[a].position < index[b].position; });
  positions_.reserve(index.size());
  for (uint32_t entry : byPosition_) positions_.push_back(index[entry].position);
}

int ReplyNumberReader::percent() const {
  return byPosition_.empty() ? 100 : static_cast<int>(next_ * 100 / byPosition_.size());
}

bool ReplyNumberReader::step() {
  const auto& api = host::lib();
  auto& strings = host::runtime().strings;
  for (size_t n = 0; n < messagesPerStep && next_ < byPosition_.size(); ++n, ++next_) {
    MessageText t{};
    int32_t state = api.W43LOADTXT(path_.c_str(), positions_[next_], kThroughSubject, kindCode(kind_), &t);
    for (HostString s : {t.sectionName, t.date, t.time, t.note, t.subject, t.sender, t.recipient, t.body}) strings.release(s);
    if (state >= kThroughSubject) numbers_[byPosition_[next_]] = {t.messageNumber, t.threadNumber};
  }
  if (next_ >= byPosition_.size()) {
    byPosition_ = {};
    positions_ = {};
    return false;
  }
  return true;
}

}  // namespace zephyn::review
