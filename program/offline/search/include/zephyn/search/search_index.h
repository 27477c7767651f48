// search_index.h: one full-text index (SQLite FTS5) over every forum message, mail and catalog entry
// of a program directory, kept current by reading only what the captures gained since last time.
//
// The index is a cache of the captures: every row names its capture file and the 1-based position
// the review and list windows use, so a hit opens where the message is. Captures only grow between
// purges, so each file records its identity (device, inode), its size, its modification time and a
// digest of its first bytes; an unchanged file is passed over, a grown one has only its new part read
// (and its old part scanned for messages deleted in place), and a file that shrank, was replaced or
// whose head changed is indexed again whole. A database that is damaged, foreign or of another schema
// version is rebuilt from the captures.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zephyn::search {

enum class EntryKind { Message = 0, Mail = 1, Catalog = 2 };
const char* kindWord(EntryKind kind);  // "message", "mail", "catalog"

// One capture file to index: forum messages, mail or a library catalog.
struct CaptureSource {
  std::string forum;  // the forum's name, "MAIL" for the mail area
  EntryKind kind = EntryKind::Message;
  std::string path;   // native path
};

struct IndexProgress {
  std::string file;        // the capture being read
  uint64_t done = 0;       // bytes of the captures read so far
  uint64_t total = 0;      // bytes to read in this update
};
// Called between files and between batches of entries; returning false stops the update (what was
// committed stays, the rest is read next time).
using ProgressFunction = std::function<bool(const IndexProgress&)>;

struct UpdateReport {
  bool rebuilt = false;              // the database was made afresh
  std::string rebuildReason;         // why: "damaged", "schema", "new"
  int filesRead = 0, filesUnchanged = 0, filesDropped = 0;
  uint64_t entriesAdded = 0, entriesRemoved = 0;
  std::vector<std::string> skipped;  // "path: reason" of captures that could not be read
  bool stopped = false;              // the progress function asked to stop
};

struct SearchRequest {
  std::string query;                    // FTS5 syntax plus from:, to:, subject:, forum:, since:, until:
  std::string forum;                    // besides forum: in the query; empty for all
  std::optional<uint32_t> since, until; // packed dates and times, inclusive
  int limit = 200;
};

struct SearchHit {
  std::string forum;
  EntryKind kind = EntryKind::Message;
  std::string file;
  uint32_t position = 0;
  int section = 0;
  int32_t number = 0;
  uint32_t when = 0;      // packed date and time; 0 when the entry has none
  std::string sender, recipient, subject;
  std::string snippet;    // text around the hits, each hit between kHitStart and kHitEnd
};

inline constexpr char kHitStart = '\x02';
inline constexpr char kHitEnd = '\x03';

// A query the index cannot run, with the reason in the user's words.
class QueryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The database could not be opened or made at all (not a damaged one: that is rebuilt).
class IndexError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SearchIndex {
 public:
  static constexpr int kSchemaVersion = 1;

  // Opens the database, making it when missing and afresh when damaged or of another version.
  explicit SearchIndex(const std::string& databasePath);
  ~SearchIndex();
  SearchIndex(const SearchIndex&) = delete;
  SearchIndex& operator=(const SearchIndex&) = delete;

  // Brings the index in line with the captures: new and grown files read, changed ones read again,
  // files no longer listed (or gone from the disk) dropped with their rows.
  UpdateReport update(const std::vector<CaptureSource>& sources, const ProgressFunction& progress = {});

  // The best hits first (bm25), the newest first among equals.
  std::vector<SearchHit> search(const SearchRequest& request) const;
  // How many entries match, without the limit.
  int64_t count(const SearchRequest& request) const;

  int64_t entryCount() const;
  // Why the last open made the database afresh ("" when it did not).
  const std::string& rebuildReason() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The database file of a program directory.
std::string defaultDatabasePath(const std::string& programDirectory);

}  // namespace zephyn::search
