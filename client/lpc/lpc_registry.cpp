/*
 * Answers race and class lookups from two tables held as engine service state, one row for each
 * entry of RACES and CLASSES. The public lookups all pass through ensure, which fills a table from
 * its record files when its loaded flag is down and otherwise leaves it alone. lookup finds an
 * index among the entries and reads the row at that index, so rows must keep the entries' order
 * and length.
 */
#include "client/lpc/lpc_registry.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"

namespace client {

namespace {

template <class Record>
struct Table {
  bool loaded = false;
  std::vector<std::shared_ptr<const Record>> rows;  // one per table entry
};

// State of the tree: made on first use, gone with the tree.
Table<LPCRace>& races() { return engine::services::state<Table<LPCRace>>(); }
Table<LPCClass>& classes() { return engine::services::state<Table<LPCClass>>(); }

// A missing or damaged file gives the record of field defaults.
template <class Record>
Record read_record(std::string_view file) {
  if (auto text = engine::vfs::read(file)) {
    if (auto obj = engine::parse_object(*text)) return Record::from_dict(*obj);
  }
  engine::log_warning("LPCRegistry: registro ausente ou danificado: " + std::string(file));
  return Record{};
}

template <class Record, size_t N>
Table<Record>& ensure(Table<Record>& t, const LPCRegistry::Entry (&entries)[N]) {
  if (t.loaded) return t;
  // Raised whatever the reads below bring: a file that fails leaves its default record in the
  // table until reload, rather than being tried on each lookup.
  t.loaded = true;
  t.rows.clear();
  std::map<std::string_view, std::shared_ptr<const Record>> by_file;
  for (const auto& e : entries) {
    // "Undead" and "Skeleton" name the same file, so the second finds the pointer already set and
    // both rows share one object.
    auto& shared = by_file[e.file];
    if (!shared) shared = std::make_shared<const Record>(read_record<Record>(e.file));
    t.rows.push_back(shared);
  }
  return t;
}

template <class Record, size_t N>
std::shared_ptr<const Record> lookup(Table<Record>& t, const LPCRegistry::Entry (&entries)[N], std::string_view name) {
  ensure(t, entries);
  for (size_t i = 0; i < N; ++i)
    if (entries[i].name == name) return t.rows[i];
  // A separate pass, so that an exact name further down the table wins over an earlier one that
  // differs in case.
  for (size_t i = 0; i < N; ++i)
    if (engine::utf8_equal_ignore_case(entries[i].name, name)) return t.rows[i];
  return t.rows[0];  // "Human" / "Warrior" head their tables
}

}  // namespace

std::shared_ptr<const LPCRace> LPCRegistry::get_race(std::string_view name) { return lookup(races(), RACES, name); }

std::shared_ptr<const LPCClass> LPCRegistry::get_lpc_class(std::string_view name) {
  return lookup(classes(), CLASSES, name);
}

std::vector<std::shared_ptr<const LPCRace>> LPCRegistry::get_all_races() { return ensure(races(), RACES).rows; }

std::vector<std::shared_ptr<const LPCClass>> LPCRegistry::get_all_classes() {
  return ensure(classes(), CLASSES).rows;
}

void LPCRegistry::reload() {
  // Only the flag drops. The old rows stay until the next ensure clears them, and records already
  // handed out live on, unchanged, with their holders.
  races().loaded = false;
  classes().loaded = false;
}

}  // namespace client
