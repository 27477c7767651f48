// reply_numbers.cpp: each forum message's number and the number its subject refers to, read through the text loader up to the subject.
#include "zephyn/review/reply_numbers.h"

#include "zephyn/host/host_services.h"
#include "zephyn/host/library_binding.h"

#include <algorithm>

namespace zephyn::review {

namespace {
// The text loader's state once the subject line is read: the header's number and the subject's
// thread reference are set, nothing after them is read.
constexpr int16_t kThroughSubject = 3;
}  // namespace

ReplyNumberReader::ReplyNumberReader(std::string path, MessageKind kind, const MessageIndex& index)
    : path_(std::move(path)), kind_(kind), numbers_(index.size()) {
  if (kind_ != MessageKind::Forum) return;
  // Position and entry in one number: a plain sort of those is the file order.
  std::vector<uint64_t> order(index.size());
  for (size_t i = 0; i < index.size(); ++i) order[i] = uint64_t{index[i].position} << 32 | i;
  std::sort(order.begin(), order.end());
  byPosition_.reserve(order.size());
  positions_.reserve(order.size());
  for (uint64_t o : order) {
    positions_.push_back(static_cast<uint32_t>(o >> 32));
    byPosition_.push_back(static_cast<uint32_t>(o));
  }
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
