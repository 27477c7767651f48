// index_loader.cpp: the sliced load of a message file: W43SCANMSGS, W43LOADIDX and SORTMSGIDX, then a merge of the runs.
#include "zephyn/review/index_loader.h"

#include "zephyn/host/host_services.h"
#include "zephyn/host/library_binding.h"

#include <sys/stat.h>

#include <algorithm>

namespace zephyn::review {

using host::lib;

const char* phaseText(LoadPhase phase) {
  switch (phase) {
    case LoadPhase::Scanning: return "Scanning Messages";
    case LoadPhase::Loading: return "Loading Messages";
    case LoadPhase::Sorting: return "Sorting Messages";
    case LoadPhase::Analyzing: return "Analyzing Messages";
    case LoadPhase::Done: return "";
  }
  return "";
}

std::optional<MessageKind> kindNamed(std::string_view name) {
  if (name == "forum") return MessageKind::Forum;
  if (name == "mail") return MessageKind::Mail;
  if (name == "outbox") return MessageKind::Outbox;
  return std::nullopt;
}

// The scan text begins with CR LF and the scan reports the position after it, so the search has to
// start two bytes earlier: for position 3 it covers 1 to 2. Below 3 there is no room for the CR
// LF.
bool startsMessage(const std::string& path, MessageKind kind, uint32_t position) {
  if (position < 3) return false;
  uint32_t found = 0;
  return lib().W43SCANMSGS(path.c_str(), scanText(kind), &found, 1, position - 2, position - 1) == 1 &&
         found == position;
}

IndexLoader::IndexLoader(std::string path, MessageKind kind, std::string sectionFilter, IndexOrder order,
                         Subjects subjects)
    : path_(std::move(path)), kind_(kind), filter_(std::move(sectionFilter)), order_(order), subjects_(subjects) {
  // Anything but a regular file counts as size 0; the scan then ends at once and the load finishes
  // with an empty index.
  struct stat st {};
  readable_ = ::stat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  fileSize_ = readable_ ? static_cast<uint64_t>(st.st_size) : 0;
}

IndexLoader::~IndexLoader() {
  // A loader dropped in mid-load still owns the subject strings of entries that were not flushed.
  for (MessageIndexEntry& e : pending_) host::takeString(e.subject);
}

int IndexLoader::percent() const {
  auto share = [](uint64_t part, uint64_t whole) { return whole == 0 ? 100 : static_cast<int>(part * 100 / whole); };
  switch (phase_) {
    // scanFrom_ is 1-based and can pass the end of the file by part of a stretch, hence the
    // subtraction and the cap: 501 in a file of 1000 bytes gives 50.
    case LoadPhase::Scanning: return share(std::min<uint64_t>(scanFrom_ - 1, fileSize_), fileSize_);
    case LoadPhase::Loading: return share(loadedUpTo_, positions_.size());
    case LoadPhase::Sorting: return merger_ ? share(merger_->merged(), index_.size()) : 0;
    default: return 100;
  }
}

bool IndexLoader::step() {
  switch (phase_) {
    case LoadPhase::Scanning: scanSlice(); break;
    case LoadPhase::Loading: loadSlice(); break;
    case LoadPhase::Sorting: mergeSlice(); break;
    case LoadPhase::Analyzing: phase_ = LoadPhase::Done; break;
    case LoadPhase::Done: break;
  }
  return phase_ != LoadPhase::Done;
}

// One stretch of bytes (or of positions) per slice; the next slice goes on where the
// search stopped. A start found again at the stretch's end is found once: the next
// search begins at or after it.
void IndexLoader::scanSlice() {
  const uint64_t last = std::min<uint64_t>(fileSize_, 0xFFFFFFFFull);  // positions are 32 bits
  if (!readable_ || scanFrom_ >= last) {
    scanned_ = true;
    phase_ = LoadPhase::Loading;
    return;
  }
  // Added in 64 bits, so that a stretch near the 32-bit limit cannot wrap round to a low position.
  uint32_t end = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{scanFrom_} + slices_.scanBytes, 0xFFFFFFFFull));
  size_t had = positions_.size();
  positions_.resize(had + slices_.scanPositions);
  int32_t n = lib().W43SCANMSGS(path_.c_str(), scanText(kind_), positions_.data() + had,
                                static_cast<int32_t>(slices_.scanPositions), scanFrom_, end);
  n = std::max(n, 0);
  positions_.resize(had + static_cast<size_t>(n));
  bool full = static_cast<uint32_t>(n) == slices_.scanPositions;
  scanFrom_ = full ? positions_.back() : end;  // a stored position lies past the start: always progress
  // A full buffer may leave message starts unread before end, so only a search that did not fill
  // it can finish the scan.
  if (!full && end >= last) scanned_ = true;
  if (scanned_ || (sink_ && !positions_.empty())) phase_ = LoadPhase::Loading;
}

void IndexLoader::streamTo(std::function<void(const IndexEntry&, std::string_view)> sink) {
  sink_ = std::move(sink);
  // Streamed entries go out run by run and never enter index_, so there is nothing a later merge
  // could put in order.
  order_ = IndexOrder::File;
}

void IndexLoader::loadSlice() {
  if (loadedUpTo_ >= positions_.size() && sink_ && !scanned_) {  // this stretch is done: scan on
    flushRun();
    positions_.clear();
    loadedUpTo_ = 0;
    phase_ = LoadPhase::Scanning;
    return;
  }
  if (loadedUpTo_ >= positions_.size()) {
    flushRun();
    positions_ = {};
    // Two boundaries enclose a single run, which flushRun has already sorted; a merge is needed
    // only from three on.
    if (order_ == IndexOrder::File || runStarts_.size() <= 2) {
      phase_ = LoadPhase::Analyzing;
      return;
    }
    merger_ = std::make_unique<RunMerger>(index_, runStarts_);
    phase_ = LoadPhase::Sorting;
    return;
  }
  // Never zero here, since a run that reaches sortRun is flushed at the end of the slice. With
  // sortRun 1000, 900 pending and 512 positions per slice, n becomes 100.
  size_t room = size_t{slices_.sortRun} - pending_.size();
  size_t n = std::min({size_t{slices_.loadPositions}, positions_.size() - loadedUpTo_, room});
  size_t had = pending_.size();
  pending_.reserve(size_t{slices_.sortRun} + 1);
  pending_.resize(had + n + 1, MessageIndexEntry{});
  int32_t kept = lib().W43LOADIDX(path_.c_str(), positions_.data() + loadedUpTo_, static_cast<uint16_t>(n),
                                  kindCode(kind_), pending_.data() + had, filter_.c_str());
  kept = std::clamp<int32_t>(kept, 0, static_cast<int32_t>(n));
  // Slots past the kept entries, the spare one included, may hold subject strings; they are
  // released before resize drops them.
  for (size_t i = had + static_cast<size_t>(kept); i < pending_.size(); ++i) host::takeString(pending_[i].subject);
  pending_.resize(had + static_cast<size_t>(kept));
  // Advances by the positions offered, not the entries kept, so a rejected position is not tried
  // again.
  loadedUpTo_ += n;
  if (pending_.size() >= slices_.sortRun) flushRun();
}

// A run of entries is sorted by the library while the subjects are its strings, then
// copied into the index and the strings released.
void IndexLoader::flushRun() {
  // Returning early also keeps empty runs out of runStarts_.
  if (pending_.empty()) return;
  // The count goes over as 16 bits, so a run must not exceed 65535 entries.
  if (order_ == IndexOrder::Sorted) lib().SORTMSGIDX(pending_.data(), static_cast<uint16_t>(pending_.size()));
  auto& strings = host::runtime().strings;
  for (MessageIndexEntry& e : pending_) {
    HostString subject = e.subject;
    const char* text = subjects_ == Subjects::Keep ? strings.text(subject) : nullptr;
    std::string_view subjectText = text ? std::string_view(text, strings.length(subject)) : std::string_view{};
    // The sink's view points into the library string released just below; a sink that keeps the
    // subject must copy it.
    if (sink_) sink_(IndexEntry{e.position, e.when, 0, e.section, 0}, subjectText);
    else index_.append(e.position, e.when, e.section, subjectText);
    strings.release(subject);
  }
  pending_.clear();
  runStarts_.push_back(index_.size());
}

void IndexLoader::mergeSlice() {
  if (merger_->step(slices_.mergeEntries)) return;
  // The merger reads index_ through a reference while it works, so the new order goes in only
  // after its last step.
  index_.reorder(merger_->take());
  merger_.reset();
  phase_ = LoadPhase::Analyzing;
}

}  // namespace zephyn::review
