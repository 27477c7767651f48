// capture_entries.cpp: message starts, message texts and catalog entries through the library.
#include "capture_entries.h"

#include "zephyn/text/latin1.h"

#include "zephyn/controls/combo_box.h"
#include "zephyn/controls/list_box.h"
#include "zephyn/host/host_services.h"
#include "zephyn/host/library_binding.h"
#include "zephyn/review/message.h"
#include "zephyn/review/message_kind.h"
#include "zephyn/store/catalog_entry.h"

#include <algorithm>

namespace zephyn::search::detail {
namespace {

using host::lib;

// The library counts index entries in 16 bits and stores positions in slices.
constexpr size_t kSlice = 65535;
// Catalog entries of library numbers below this are read; every number shares one list box.
constexpr uint16_t kLibraryCount = 1000;

// Catalog would fall through to Forum here, but entryPositions and readEntries send catalogs
// another way before this is reached.
review::MessageKind messageKind(EntryKind kind) {
  return kind == EntryKind::Mail ? review::MessageKind::Mail : review::MessageKind::Forum;
}

std::vector<uint32_t> messageStarts(const std::string& path, EntryKind kind) {
  std::vector<uint32_t> positions;
  std::vector<uint32_t> slice(kSlice);
  uint32_t start = 1;
  for (;;) {
    int32_t n = lib().W43SCANMSGS(path.c_str(), review::scanText(messageKind(kind)), slice.data(), static_cast<int32_t>(slice.size()), start,
                                  0xFFFFFFFFu);
    positions.insert(positions.end(), slice.begin(), slice.begin() + n);
    // A slice that is not full means the scan reached the end of the file. A full one may have
    // stopped for lack of room, so the scan goes on from the last position found.
    if (n < static_cast<int32_t>(slice.size())) return positions;
    start = positions.back();
  }
}

std::vector<uint32_t> catalogPositions(const std::string& path) {
  controls::ListBoxModel entries(controls::ListBoxModel::Selection::Multiple);
  controls::ComboBoxModel libraries;
  host::ScopedControl list(host::runtime().controls, entries), combo(host::runtime().controls, libraries);
  // The table has 1002 slots: 0 to 1000 all hold the one list box, so the entries of every library
  // gather there, and the last, 1001, holds the combo box.
  std::vector<HostControl> table(kLibraryCount + 2, list);
  table[kLibraryCount + 1] = combo;
  std::vector<int16_t> flags(kLibraryCount, 0);
  lib().W20LOADCATALOG(path.c_str(), kLibraryCount, table.data(), flags.data(), 0, nullptr);
  std::vector<uint32_t> positions;
  positions.reserve(static_cast<size_t>(entries.count()));
  for (int32_t i = 0; i < entries.count(); ++i) positions.push_back(entries.data(i));
  // The list box need not hold its entries in file order, which callers of entryPositions are
  // promised.
  std::sort(positions.begin(), positions.end());
  return positions;
}

bool readMessage(const std::string& path, EntryKind kind, uint32_t position, uint32_t when, EntryRecord& r) {
  review::Message m = review::loadMessage(path, position, messageKind(kind));
  // A message with a state below 5 is refused before the record is touched, and the caller passes
  // over it.
  if (m.state < 5) return false;
  r.position = position;
  // The time comes from the index entry, not from the loaded message. Mail gets section and number
  // 0.
  r.when = when;
  r.section = kind == EntryKind::Mail ? 0 : m.section;
  r.number = kind == EntryKind::Mail ? 0 : m.messageNumber;
  r.subject = utf8FromCapture(m.subject);
  r.sender = utf8FromCapture(m.sender);
  r.recipient = utf8FromCapture(m.recipient);
  r.body = utf8FromCapture(m.body);
  return true;
}

void readMessages(const std::string& path, EntryKind kind, const std::vector<uint32_t>& positions,
                  const std::function<bool(EntryRecord&&)>& sink) {
  // The count goes to the library as 16 bits, so longer lists are cut up: 70000 positions make one
  // call with 65535 and one with 4465.
  for (size_t at = 0; at < positions.size(); at += kSlice) {
    size_t n = std::min(kSlice, positions.size() - at);
    std::vector<MessageIndexEntry> slice(n + 1, MessageIndexEntry{});
    int32_t count = lib().W43LOADIDX(path.c_str(), positions.data() + at, static_cast<uint16_t>(n), review::kindCode(messageKind(kind)),
                                     slice.data(), "");
    // The subjects are taken from every entry and dropped, as the text is read from the message
    // itself. This comes before the loop below because that loop can return early.
    for (MessageIndexEntry& e : slice) host::takeString(e.subject);
    for (int32_t i = 0; i < count; ++i) {
      EntryRecord r;
      // The order of the two conditions matters: a message that cannot be read never reaches the
      // sink and does not stop the run; only a false from the sink does.
      if (readMessage(path, kind, slice[static_cast<size_t>(i)].position, slice[static_cast<size_t>(i)].when, r) &&
          !sink(std::move(r)))
        return;
    }
  }
}

// The first nine characters hold the date, as in "07-Feb-92"; anything shorter gives 0, the value
// for an entry without a date.
uint32_t catalogDate(const std::string& date) {
  return date.size() >= 9 ? lib().CONVERTDATE(date.substr(0, 9).c_str()) : 0;
}

void readCatalog(const std::string& path, const std::vector<uint32_t>& positions,
                 const std::function<bool(EntryRecord&&)>& sink) {
  store::CatalogEntryReader catalog(path);
  for (uint32_t p : positions) {
    std::optional<store::CatalogEntry> e = catalog.read(p, store::kCatalogDepthAll);
    if (!e) continue;
    EntryRecord r;
    r.position = p;
    r.when = catalogDate(e->date);
    r.section = e->library;
    r.number = static_cast<int32_t>(e->count);
    r.sender = utf8FromCapture(e->uploader);
    // The file name goes in with the title, so a subject: filter finds a catalog entry by either.
    r.subject = utf8FromCapture(e->fileName + " " + e->title);
    // File name, type and "Lib" with the library number are added to the text, so a plain word
    // search reaches them as well as the keywords and description.
    r.body = utf8FromCapture(e->keywords + "\n" + e->description + "\n" + e->fileName + " " + e->fileType + " Lib " +
                             std::to_string(e->library));
    if (!sink(std::move(r))) return;
  }
}

}  // namespace

std::vector<uint32_t> entryPositions(const std::string& path, EntryKind kind) {
  return kind == EntryKind::Catalog ? catalogPositions(path) : messageStarts(path, kind);
}

void readEntries(const std::string& path, EntryKind kind, const std::vector<uint32_t>& positions,
                 const std::function<bool(EntryRecord&&)>& sink) {
  if (kind == EntryKind::Catalog)
    readCatalog(path, positions, sink);
  else
    readMessages(path, kind, positions, sink);
}

std::string utf8FromCapture(const std::string& bytes) { return text::utf8FromLatin1(bytes); }

}  // namespace zephyn::search::detail
