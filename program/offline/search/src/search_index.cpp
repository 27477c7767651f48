// search_index.cpp: the index database: its schema and checks, the per-file update and the queries.
#include "zephyn/search/search_index.h"

#include "capture_entries.h"
#include "database.h"
#include "zephyn/search/query_text.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <system_error>
#include <unordered_set>

namespace zephyn::search {
namespace {

using detail::Database;
using detail::DatabaseError;
using detail::EntryRecord;
using detail::Statement;
using detail::Transaction;

// Keeps a full-text index of capture files in one SQLite database, brings it up to date file by
// file and answers searches from it. Opening checks the database and makes it afresh when it
// cannot be used. An update compares each file's stored identity with the one on disk, then skips
// the file, reads on from the last position or reads it whole, committing in batches. An entry is
// a row in entries and a row in texts under one id, so the two are written and deleted together. A
// search ranks the matches first, then fetches the columns of the hits kept.
constexpr const char* kDatabaseName = "SEARCH.DB";
// The bytes at a file's start whose digest tells a file replaced in place from one that only grew.
constexpr size_t kHeadBytes = 64;
// Entries per transaction while a file is read, so a stop keeps what was done, and entries between two
// calls of the progress function (a window serves its events there).
constexpr uint64_t kBatch = 5000;
// Counted within a batch, so a full batch of 5000 entries brings 19 calls.
constexpr uint64_t kProgressEvery = 256;

// The id in entries doubles as the rowid in texts, and no constraint ties them: code that deletes
// from one must delete from the other. A change to these tables needs a new kSchemaVersion, or
// check() would accept a database with the old layout.
constexpr const char* kSchema = R"(
CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE files(id INTEGER PRIMARY KEY, path TEXT NOT NULL UNIQUE, forum TEXT NOT NULL, kind INTEGER NOT NULL,
  device INTEGER NOT NULL, inode INTEGER NOT NULL, size INTEGER NOT NULL, mtime INTEGER NOT NULL,
  head_length INTEGER NOT NULL, head TEXT NOT NULL, last_position INTEGER NOT NULL);
CREATE TABLE entries(id INTEGER PRIMARY KEY, file_id INTEGER NOT NULL, position INTEGER NOT NULL,
  section INTEGER NOT NULL, number INTEGER NOT NULL, date_time INTEGER NOT NULL);
CREATE INDEX entries_by_file ON entries(file_id, position);
CREATE VIRTUAL TABLE texts USING fts5(sender, recipient, subject, body, tokenize = "unicode61 remove_diacritics 2");
)";

// Compared field by field to tell whether a file is still the one that was read; mtime is in
// nanoseconds.
struct FileIdentity {
  int64_t device = 0, inode = 0, size = 0, mtime = 0;
};

// A directory or device gives no value, just like a missing path, so update() treats them all as
// absent.
std::optional<FileIdentity> identityOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return FileIdentity{static_cast<int64_t>(st.st_dev), static_cast<int64_t>(st.st_ino), static_cast<int64_t>(st.st_size),
                      static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// FNV-1a of the file's first `length` bytes, as hex; "" when they cannot be read.
std::string headDigest(const std::string& path, size_t length) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(length, '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(length))) return "";
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

// Why a capture cannot be read ("" when it can): the readers would see an empty file.
std::string unreadable(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::error_code(errno, std::generic_category()).message();
  std::fclose(f);
  return "";
}

// One row of the files table. headLength is the number of bytes that head was computed from, fewer
// than 64 for a short file.
struct StoredFile {
  int64_t id = 0;
  std::string forum;
  int kind = 0;
  FileIdentity identity;
  int64_t headLength = 0;
  std::string head;
  int64_t lastPosition = 0;
};

// Drops FTS5's own prefix, so "fts5: syntax error" is shown as "syntax error" within the sentence.
std::string readableQueryError(const std::string& message) {
  std::string m = message;
  if (m.rfind("fts5: ", 0) == 0) m = m.substr(6);
  return "The search cannot be read (" + m + "). Put words with punctuation in double quotes.";
}

}  // namespace

const char* kindWord(EntryKind kind) {
  switch (kind) {
    case EntryKind::Message: return "message";
    case EntryKind::Mail: return "mail";
    default: return "catalog";
  }
}

// Adds a slash only where one is lacking. An empty directory gives the bare file name, which is
// relative to the current directory.
std::string defaultDatabasePath(const std::string& programDirectory) {
  std::string dir = programDirectory;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir + kDatabaseName;
}

struct SearchIndex::State {
  std::string path;
  std::unique_ptr<Database> db;
  std::string rebuildReason;

  void open();
  void makeAfresh(const std::string& reason);
  std::string check();
  void create();

  std::map<std::string, StoredFile> storedFiles();
  void dropFile(int64_t id, UpdateReport& report);
  void dropEntriesFrom(int64_t fileId, int64_t fromPosition, UpdateReport& report);
  void dropEntriesAt(int64_t fileId, const std::vector<int64_t>& positions, UpdateReport& report);
  std::vector<int64_t> storedPositions(int64_t fileId, int64_t below);
  int64_t saveFile(const CaptureSource& source, const FileIdentity& id, int64_t existingId, int64_t lastPosition,
                   bool complete);
  bool readFile(const CaptureSource& source, const StoredFile* stored, const FileIdentity& identity,
                const ProgressFunction& progress, IndexProgress& at, UpdateReport& report);
};

void SearchIndex::State::open() {
  try {
    db = std::make_unique<Database>(path);
    // The statements inside check() are finalized when it returns, before makeAfresh closes the
    // connection they use.
    std::string problem = check();
    if (!problem.empty()) makeAfresh(problem);
  } catch (const DatabaseError&) {
    makeAfresh("damaged");
  }
  // The index is a cache: a crash may cost its last transactions (a damaged file is found and made afresh),
  // never a capture, so the log is not synced on every commit.
  db->execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF; PRAGMA cache_size=-65536; PRAGMA mmap_size=1073741824;"
              "PRAGMA temp_store=MEMORY;");
}

// "" when the database is ours and whole; else why it must be made afresh.
std::string SearchIndex::State::check() {
  Statement tables(db->handle(), "SELECT count(*) FROM sqlite_master");
  tables.step();
  // SQLite creates a database for a path that has no file, and that one has no schema rows yet. A
  // file that is no database at all makes the query above throw instead, which open() turns into
  // "damaged".
  if (tables.integer(0) == 0) return "new";
  // A sound database yields the single row "ok", so the first row is enough to decide.
  Statement quick(db->handle(), "PRAGMA quick_check");
  if (!quick.step() || quick.text(0) != "ok") return "damaged";
  quick.reset();
  Statement ours(db->handle(), "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'meta'");
  ours.step();
  if (ours.integer(0) == 0) return "schema";
  Statement version(db->handle(), "SELECT value FROM meta WHERE key = 'schema'");
  if (!version.step() || version.text(0) != std::to_string(kSchemaVersion)) return "schema";
  return "";
}

void SearchIndex::State::makeAfresh(const std::string& reason) {
  rebuildReason = reason;
  // The connection must be closed before its files are removed. The side files go as well, since a
  // log left behind belongs to the old database; some of these names normally do not exist, so the
  // results of remove are not looked at.
  db.reset();
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::remove((path + suffix).c_str());
  try {
    db = std::make_unique<Database>(path);
    create();
  } catch (const DatabaseError& e) {
    throw IndexError("The search index " + path + " cannot be made: " + e.what());
  }
}

// One transaction covers the tables, the settings and the version row, so a failure part-way
// leaves no half-made schema behind.
void SearchIndex::State::create() {
  Transaction t(*db);
  db->execute(kSchema);
  // Fewer, larger merges of the index segments while captures are read in bulk.
  db->execute("INSERT INTO texts(texts, rank) VALUES ('automerge', 16); INSERT INTO texts(texts, rank) VALUES ('crisismerge', 64)");
  Statement(db->handle(), "INSERT INTO meta(key, value) VALUES ('schema', ?1)").bind(1, std::to_string(kSchemaVersion)).run();
  t.commit();
}

// Keyed by path, which is how update() looks up its sources. All rows are read into memory first,
// so no read is open while files are dropped and saved.
std::map<std::string, StoredFile> SearchIndex::State::storedFiles() {
  std::map<std::string, StoredFile> files;
  Statement s(db->handle(),
              "SELECT id, path, forum, kind, device, inode, size, mtime, head_length, head, last_position FROM files");
  while (s.step()) {
    StoredFile f{s.integer(0), s.text(2), static_cast<int>(s.integer(3)),
                 {s.integer(4), s.integer(5), s.integer(6), s.integer(7)}, s.integer(8), s.text(9), s.integer(10)};
    files.emplace(s.text(1), f);
  }
  return files;
}

void SearchIndex::State::dropEntriesFrom(int64_t fileId, int64_t fromPosition, UpdateReport& report) {
  // The texts rows go first because they are found through entries; in the other order the inner
  // SELECT would find no ids and the texts would stay behind.
  Statement(db->handle(), "DELETE FROM texts WHERE rowid IN (SELECT id FROM entries WHERE file_id = ?1 AND position >= ?2)")
      .bind(1, fileId)
      .bind(2, fromPosition)
      .run();
  Statement gone(db->handle(), "DELETE FROM entries WHERE file_id = ?1 AND position >= ?2");
  gone.bind(1, fileId).bind(2, fromPosition).run();
  // sqlite3_changes tells of the latest delete only, the one from entries, so an entry with its
  // text counts once.
  report.entriesRemoved += static_cast<uint64_t>(sqlite3_changes(db->handle()));
}

void SearchIndex::State::dropEntriesAt(int64_t fileId, const std::vector<int64_t>& positions, UpdateReport& report) {
  Statement find(db->handle(), "SELECT id FROM entries WHERE file_id = ?1 AND position = ?2");
  Statement text(db->handle(), "DELETE FROM texts WHERE rowid = ?1");
  Statement entry(db->handle(), "DELETE FROM entries WHERE id = ?1");
  for (int64_t p : positions) {
    find.bind(1, fileId).bind(2, p);
    // The ids are gathered before anything is deleted. Stepping to the end also resets the find
    // statement, ready for the next position.
    std::vector<int64_t> ids;
    while (find.step()) ids.push_back(find.integer(0));
    for (int64_t id : ids) {
      text.bind(1, id).run();
      entry.bind(1, id).run();
      ++report.entriesRemoved;
    }
  }
}

// Opens its own transaction, and SQLite does not nest BEGIN, so this must not be called while
// another one is running. readFile, which already has one open, calls dropEntriesFrom directly.
void SearchIndex::State::dropFile(int64_t id, UpdateReport& report) {
  Transaction t(*db);
  dropEntriesFrom(id, 0, report);
  Statement(db->handle(), "DELETE FROM files WHERE id = ?1").bind(1, id).run();
  t.commit();
  ++report.filesDropped;
}

std::vector<int64_t> SearchIndex::State::storedPositions(int64_t fileId, int64_t below) {
  std::vector<int64_t> positions;
  Statement s(db->handle(), "SELECT position FROM entries WHERE file_id = ?1 AND position < ?2 ORDER BY position");
  s.bind(1, fileId).bind(2, below);
  while (s.step()) positions.push_back(s.integer(0));
  return positions;
}

// Records what was read of the file; an incomplete read keeps size 0, so the next update goes on
// from `lastPosition`.
int64_t SearchIndex::State::saveFile(const CaptureSource& source, const FileIdentity& id, int64_t existingId,
                                     int64_t lastPosition, bool complete) {
  // The length is stored beside the digest so that the same bytes can be compared later: a file of
  // 40 bytes is saved with 40, and once it has grown to 100 its first 40 bytes are digested again.
  size_t headLength = static_cast<size_t>(std::min<int64_t>(id.size, static_cast<int64_t>(kHeadBytes)));
  Statement s(db->handle(),
              "INSERT INTO files(id, path, forum, kind, device, inode, size, mtime, head_length, head, last_position) "
              "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11) ON CONFLICT(path) DO UPDATE SET forum = ?3, kind = ?4, "
              "device = ?5, inode = ?6, size = ?7, mtime = ?8, head_length = ?9, head = ?10, last_position = ?11");
  // Null lets SQLite choose the id of a new file. Chosen ids start at 1, so 0 is free to mean that
  // there is none yet.
  if (existingId)
    s.bind(1, existingId);
  else
    s.bindNull(1);
  s.bind(2, source.path).bind(3, source.forum).bind(4, static_cast<int64_t>(source.kind)).bind(5, id.device);
  // With size 0 a file that has content no longer matches its row, so update() looks at it again,
  // yet it still passes the test for a grown file and reading can resume at last_position.
  s.bind(6, id.inode).bind(7, complete ? id.size : 0).bind(8, id.mtime).bind(9, static_cast<int64_t>(headLength));
  s.bind(10, headDigest(source.path, headLength)).bind(11, lastPosition).run();
  if (existingId) return existingId;
  // Looking the id up by path gives the right one whether the statement above inserted a row or
  // updated one.
  Statement back(db->handle(), "SELECT id FROM files WHERE path = ?1");
  back.bind(1, source.path).step();
  int64_t fileId = back.integer(0);
  back.reset();
  return fileId;
}

// Reads what is new in the file (all of it when `stored` is null) and drops the entries deleted in
// place from what was read before. False when the progress function asked to stop.
bool SearchIndex::State::readFile(const CaptureSource& source, const StoredFile* stored, const FileIdentity& identity,
                                  const ProgressFunction& progress, IndexProgress& at, UpdateReport& report) {
  std::vector<uint32_t> positions = detail::entryPositions(source.path, source.kind);
  int64_t from = stored ? stored->lastPosition : 0;
  // Marking the file as incomplete and dropping its stale entries commit together. If reading
  // fails after that, the row left behind lets the next update go on from the saved position.
  Transaction first(*db);
  int64_t fileId = saveFile(source, identity, stored ? stored->id : 0, from, false);
  if (stored) {
    // Messages deleted in place no longer start where they did; the last one read may have grown.
    std::vector<int64_t> before = storedPositions(fileId, from);
    std::unordered_set<int64_t> live(positions.begin(), positions.end());
    // Say entries were stored at 0, 100 and 250, with 250 read last, and 100 is gone from the
    // file. Then before holds 0 and 100, so 100 is deleted here, and everything from 250 on is
    // dropped below and read again.
    std::vector<int64_t> deleted;
    for (int64_t p : before)
      if (!live.count(p)) deleted.push_back(p);
    dropEntriesAt(fileId, deleted, report);
    dropEntriesFrom(fileId, from, report);
  }
  first.commit();
  std::vector<uint32_t> fresh;
  for (uint32_t p : positions)
    if (static_cast<int64_t>(p) >= from) fresh.push_back(p);

  Statement entry(db->handle(),
                  "INSERT INTO entries(file_id, position, section, number, date_time) VALUES (?1, ?2, ?3, ?4, ?5)");
  Statement text(db->handle(), "INSERT INTO texts(rowid, sender, recipient, subject, body) VALUES (?1, ?2, ?3, ?4, ?5)");
  auto batch = std::make_unique<Transaction>(*db);
  uint64_t inBatch = 0;
  int64_t lastDone = from;
  bool stopped = false;
  uint64_t baseDone = at.done;
  detail::readEntries(source.path, source.kind, fresh, [&](EntryRecord&& r) {
    entry.bind(1, fileId).bind(2, static_cast<int64_t>(r.position)).bind(3, static_cast<int64_t>(r.section));
    entry.bind(4, static_cast<int64_t>(r.number)).bind(5, static_cast<int64_t>(r.when)).run();
    // The entry's id must be fetched before this insert runs, since the insert can change what
    // lastInsertId gives. It becomes the rowid that joins the text to its entry.
    text.bind(1, db->lastInsertId()).bind(2, r.sender).bind(3, r.recipient).bind(4, r.subject).bind(5, r.body).run();
    ++report.entriesAdded;
    lastDone = r.position;
    if (++inBatch % kProgressEvery == 0 && progress) {
      // Positions count from the start of this file, so they are added to the total reached when
      // the file was begun.
      at.done = baseDone + static_cast<uint64_t>(r.position);
      stopped = !progress(at);
    }
    if (inBatch >= kBatch && !stopped) {
      // Saving lastDone + 1 makes a later read begin after this entry and not store it twice. The
      // position is committed with the entries it speaks for, so the two cannot disagree.
      saveFile(source, identity, fileId, lastDone + 1, false);
      batch->commit();
      // The new transaction begins before the old object is destroyed. That works because commit()
      // has set the old one's flag, so its destructor does not roll back the new one.
      batch = std::make_unique<Transaction>(*db);
      inBatch = 0;
    }
    return !stopped;
  });
  // The entry read last is read again next time when the file was not read to its end: it may go on.
  saveFile(source, identity, fileId, stopped ? lastDone : (positions.empty() ? 0 : positions.back()), !stopped);
  // This commit also runs after a stop, so the entries read so far are kept.
  batch->commit();
  return !stopped;
}

SearchIndex::SearchIndex(const std::string& databasePath) : state_(std::make_unique<State>()) {
  state_->path = databasePath;
  state_->open();
}

// Defined here, where State is a complete type, because unique_ptr needs that to delete it.
SearchIndex::~SearchIndex() = default;

const std::string& SearchIndex::rebuildReason() const { return state_->rebuildReason; }

// The list of sources must be complete: a stored file that is not in it is dropped from the index.
UpdateReport SearchIndex::update(const std::vector<CaptureSource>& sources, const ProgressFunction& progress) {
  UpdateReport report;
  report.rebuilt = !state_->rebuildReason.empty();
  report.rebuildReason = state_->rebuildReason;
  std::map<std::string, StoredFile> stored = state_->storedFiles();
  std::set<std::string> listed;
  IndexProgress at;
  std::vector<std::pair<const CaptureSource*, FileIdentity>> present;
  for (const CaptureSource& s : sources) {
    // The first of two sources with the same path wins. A path counts as listed even when its file
    // cannot be opened, so the entries stored for it earlier stay.
    if (!listed.insert(s.path).second) continue;
    if (std::optional<FileIdentity> id = identityOf(s.path)) {
      if (std::string why = unreadable(s.path); !why.empty()) {
        report.skipped.push_back(s.path + ": " + why);
        continue;
      }
      // Keeps a pointer into the caller's vector, which must not change while the update runs, the
      // progress function included.
      present.push_back({&s, *id});
      at.total += static_cast<uint64_t>(id->size);
    }
  }
  for (auto& [path, file] : stored)
    if (!listed.count(path) || !identityOf(path)) state_->dropFile(file.id, report);

  for (auto& [source, identity] : present) {
    auto found = stored.find(source->path);
    const StoredFile* old = found == stored.end() ? nullptr : &found->second;
    at.file = source->path;
    // A file read only in part was saved with size 0, so unless it is empty it fails this test and
    // is taken up again.
    if (old && old->identity.device == identity.device && old->identity.inode == identity.inode &&
        old->identity.size == identity.size && old->identity.mtime == identity.mtime && old->kind == static_cast<int>(source->kind)) {
      ++report.filesUnchanged;
      at.done += static_cast<uint64_t>(identity.size);
      continue;
    }
    // Read again whole: another file under the name, one that shrank, or one whose start changed.
    // Catalogs are read whole whenever they change (nothing is deleted in them in place).
    bool grown = old && old->identity.device == identity.device && old->identity.inode == identity.inode &&
                 identity.size >= old->identity.size && old->kind == static_cast<int>(source->kind) &&
                 source->kind != EntryKind::Catalog && old->headLength <= identity.size &&
                 headDigest(source->path, static_cast<size_t>(old->headLength)) == old->head;
    // The old row and entries go, and readFile then adds a new row. The count is taken back
    // because the file was replaced and has not left the index.
    if (old && !grown) {
      state_->dropFile(old->id, report);
      --report.filesDropped;
    }
    try {
      uint64_t before = at.done;
      bool whole = state_->readFile(*source, grown ? old : nullptr, identity, progress, at, report);
      // Replaces the estimate made from positions by the file's full size, the same figure that
      // went into the total.
      at.done = before + static_cast<uint64_t>(identity.size);
      ++report.filesRead;
      if (!whole) {
        report.stopped = true;
        break;
      }
    } catch (const DatabaseError& e) {
      // The batch in progress is rolled back as readFile unwinds, while batches already committed
      // stay. The remaining sources are still read.
      report.skipped.push_back(source->path + ": " + e.what());
    }
    // Asked after each file too, because a file with fewer than 256 new entries never reaches the
    // call inside readFile.
    if (progress && !progress(at)) {
      report.stopped = true;
      break;
    }
  }
  // The reason is reported once; a second update on the same object no longer claims a rebuild.
  state_->rebuildReason.clear();
  return report;
}

namespace {

// The default dates span the whole 32-bit range, and the SQL recognises that exact pair as no date
// limit.
struct BoundQuery {
  std::string sql;
  ParsedQuery parsed;
  std::string forum;
  int64_t since = 0, until = 0xFFFFFFFFll;
};

BoundQuery boundQuery(const SearchRequest& request, const char* select) {
  BoundQuery q;
  q.parsed = parseQuery(request.query);
  // A forum in the request outranks forum: in the text, whereas the dates combine to the narrower
  // range: the later since and the earlier until.
  q.forum = !request.forum.empty() ? request.forum : q.parsed.forum;
  if (request.since) q.since = *request.since;
  if (q.parsed.since) q.since = std::max<int64_t>(q.since, *q.parsed.since);
  if (request.until) q.until = *request.until;
  if (q.parsed.until) q.until = std::min<int64_t>(q.until, *q.parsed.until);
  // Without a date limit, entries without a date (0) are found too.
  q.sql = std::string("SELECT ") + select +
          " FROM texts JOIN entries ON entries.id = texts.rowid JOIN files ON files.id = entries.file_id WHERE " +
          (q.parsed.match.empty() ? "?1 = ''" : "texts MATCH ?1") +
          " AND (?2 = '' OR files.forum = ?2 COLLATE NOCASE)"
          " AND ((?3 = 0 AND ?4 = 4294967295) OR entries.date_time BETWEEN ?3 AND ?4)";
  return q;
}

// Both forms of the WHERE clause contain ?1 to ?4, so one function serves them all; binding a
// position that the SQL lacks would throw.
void bindQuery(Statement& s, const BoundQuery& q) {
  s.bind(1, q.parsed.match).bind(2, q.forum).bind(3, q.since).bind(4, q.until);
}

}  // namespace

// Ranking touches every match, so it reads only the rank and the date; the shown columns and the
// snippet (which reads the text again) are fetched for the hits kept.
std::vector<SearchHit> SearchIndex::search(const SearchRequest& request) const {
  BoundQuery q = boundQuery(request, "texts.rowid");
  // bm25 gives better matches lower values, so ascending order puts the best first. Equal ranks,
  // and queries without terms, go by date with the newest first.
  q.sql += q.parsed.match.empty() ? " ORDER BY entries.date_time DESC" : " ORDER BY bm25(texts), entries.date_time DESC";
  q.sql += " LIMIT ?5";
  std::vector<SearchHit> hits;
  try {
    Statement ranked(state_->db->handle(), q.sql);
    bindQuery(ranked, q);
    // A limit of zero or less becomes 200.
    ranked.bind(5, static_cast<int64_t>(request.limit > 0 ? request.limit : 200));
    std::vector<int64_t> rows;
    while (ranked.step()) rows.push_back(ranked.integer(0));
    std::string columns =
        "SELECT files.forum, files.kind, files.path, entries.position, entries.section, entries.number, "
        "entries.date_time, texts.sender, texts.recipient, texts.subject, ";
    std::string from = " FROM texts JOIN entries ON entries.id = texts.rowid JOIN files ON files.id = entries.file_id ";
    // snippet() can mark matches only in a statement that has the MATCH, so the condition is
    // repeated beside the row id. Column 3 is body, counting sender as 0; characters 2 and 3
    // enclose the matched parts, and 16 is the most tokens shown. Without terms the snippet is the
    // first 160 characters.
    Statement shown(state_->db->handle(),
                    q.parsed.match.empty()
                        ? columns + "substr(texts.body, 1, 160)" + from + "WHERE texts.rowid = ?2 AND ?1 = ''"
                        : columns + "snippet(texts, 3, char(2), char(3), '...', 16)" + from +
                              "WHERE texts MATCH ?1 AND texts.rowid = ?2");
    for (int64_t row : rows) {
      shown.bind(1, q.parsed.match).bind(2, row);
      // When there is no row, step() has already reset the statement, so the next row can be
      // bound.
      if (!shown.step()) continue;
      SearchHit h;
      h.forum = shown.text(0);
      h.kind = static_cast<EntryKind>(shown.integer(1));
      h.file = shown.text(2);
      h.position = static_cast<uint32_t>(shown.integer(3));
      h.section = static_cast<int>(shown.integer(4));
      h.number = static_cast<int32_t>(shown.integer(5));
      h.when = static_cast<uint32_t>(shown.integer(6));
      h.sender = shown.text(7);
      h.recipient = shown.text(8);
      h.subject = shown.text(9);
      h.snippet = shown.text(10);
      hits.push_back(std::move(h));
      // The row just read is still current, and SQLite would refuse the next bind without this.
      shown.reset();
    }
  } catch (const DatabaseError& e) {
    // FTS5 parses the match text only when the query runs, so a mistake in the user's syntax
    // surfaces here as a database error and is reworded.
    throw QueryError(readableQueryError(e.what()));
  }
  return hits;
}

// Uses the same conditions as search() but no limit, so the number may be larger than the list of
// hits.
int64_t SearchIndex::count(const SearchRequest& request) const {
  BoundQuery q = boundQuery(request, "count(*)");
  try {
    Statement s(state_->db->handle(), q.sql);
    bindQuery(s, q);
    s.step();
    int64_t n = s.integer(0);
    s.reset();
    return n;
  } catch (const DatabaseError& e) {
    throw QueryError(readableQueryError(e.what()));
  }
}

// The count always yields one row, 0 for an empty index. Unlike in count(), a failure leaves as a
// DatabaseError, as no query text is involved.
int64_t SearchIndex::entryCount() const {
  Statement s(state_->db->handle(), "SELECT count(*) FROM entries");
  s.step();
  int64_t n = s.integer(0);
  s.reset();
  return n;
}

}  // namespace zephyn::search
