// report_messages.cpp: choosing the messages of a message report from the index and, when asked, from the file's deleted messages.
#include "zephyn/review/report_messages.h"

#include "zephyn/review/deleted_messages.h"
#include "zephyn/text/ascii.h"

#include <algorithm>

namespace zephyn::review {

std::vector<Message> reportMessages(ReviewCore& core, ReportSelection selection, bool withDeleted,
                                    const MessageTest& selected) {
  std::vector<Message> out;
  if (core.empty()) return out;
  const IndexEntry current = core.index()[core.current()];
  const std::string subject(core.index().subject(core.current()));
  auto wanted = [&](int16_t section, std::string_view s) {
    switch (selection) {
      case ReportSelection::CurrentMessage: return false;  // the current one is taken by its place
      case ReportSelection::CurrentSubject: return text::equalsNoCase(s, subject);
      case ReportSelection::CurrentSection: return section == current.section;
      case ReportSelection::AllMessages: return true;
    }
    return false;
  };
  // One index of what is taken, live and deleted, sorted in the window's order; an entry's
  // position names its message in `taken`.
  MessageIndex order;
  std::vector<std::pair<bool, size_t>> taken;  // deleted?, index entry or deleted message
  for (size_t i = 0; i < core.count(); ++i) {
    const IndexEntry& e = core.index()[i];
    bool take = selection == ReportSelection::CurrentMessage ? i == core.current() : wanted(e.section, core.index().subject(i));
    // One deleted in the file meanwhile is read with the file's deleted ones.
    if (!take || core.deletedInFile(i) || (core.flagged(i) && !withDeleted)) continue;
    order.append(static_cast<uint32_t>(taken.size()), e.when, e.section, core.index().subject(i));
    taken.emplace_back(false, i);
  }
  std::vector<DeletedMessage> deleted;
  if (withDeleted && selection != ReportSelection::CurrentMessage) deleted = deletedMessages(core.path(), core.kind());
  for (size_t d = 0; d < deleted.size(); ++d) {
    const Message& m = deleted[d].message;
    int16_t section = core.kind() == MessageKind::Mail ? int16_t{0} : m.section;
    std::string proper = subjectProper(m.subject);
    if (!wanted(section, proper) || (selected && !selected(m, deleted[d].position))) continue;
    order.append(static_cast<uint32_t>(taken.size()), messageWhen(m, core.kind()), section, proper);
    taken.emplace_back(true, d);
  }
  std::vector<IndexEntry> sorted = order.entries();
  std::stable_sort(sorted.begin(), sorted.end(), [&order](const IndexEntry& a, const IndexEntry& b) { return indexOrder(order, a, b); });
  out.reserve(sorted.size());
  for (const IndexEntry& e : sorted) {
    auto [isDeleted, at] = taken[e.position];
    if (isDeleted) out.push_back(std::move(deleted[at].message));
    else out.push_back(loadMessage(core.path(), core.index()[at].position, core.kind()));
  }
  return out;
}

}  // namespace zephyn::review
