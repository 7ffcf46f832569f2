#include "client/net/net_dispatch.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "client/net/net_dispatch_forms.h"
#include "engine/core/log.h"
#include "engine/core/utf8.h"

namespace client {
using namespace netf;
using namespace net_forms;
using engine::Dict;
using engine::JsonView;

namespace {
Entries build_entries() {
  Entries e;
  EntryTable t(e);
  add_world_entries(t);
  add_social_entries(t);
  return e;
}
}  // namespace

NetDispatcher::NetDispatcher() : _kept(_table().size() + PARTS) {}

Dict* NetDispatcher::_lend_record(size_t slot) {
  if (slot >= _kept.size() || _kept[slot].lent) return nullptr;
  _kept[slot].lent = true;
  return &_kept[slot].record;
}

void NetDispatcher::_return_record(size_t slot, bool keep) {
  _kept[slot].lent = false;
  if (!keep) engine::release(_kept[slot].record);
}

const NetDispatcher::Table& NetDispatcher::_table() {
  static const Table table = [] {
    Table t;
    const Entries entries = build_entries();
    for (auto& [type, h] : entries.whole) t[type].handler = h;
    for (auto& [type, h] : entries.in_place) t[type].in_place = h;
    for (const char* type : CONNECTION_TYPES) t[type].connection = true;
    t["stats_update"].coalesce = MERGE_FIELDS;
    t["combat_stats"].coalesce = LAST_WINS;
    uint16_t slot = PARTS;
    for (auto& [type, entry] : t) entry.kept = slot++;
    return t;
  }();
  return table;
}

const NetDispatcher::Entry* NetDispatcher::_entry_of(std::string_view type) {
  return _entry_of(type, engine::json_line::KeyPrint(type));
}

const NetDispatcher::Entry* NetDispatcher::_entry_of(std::string_view type, const engine::json_line::KeyPrint& print) {
  using Print = engine::json_line::KeyPrint;
  // By the type's print (a few loads; whole for types of up to EXACT
  // letters), not a hash of every letter.
  const auto spread = [](const Print& p) {
    return static_cast<size_t>(((p.head ^ (p.tail * 0x9E3779B97F4A7C15ull) ^ p.size) * 0xBF58476D1CE4E5B9ull) >> 32);
  };
  // Half full at most, in slots of half a cache line: the table stays a
  // few kilobytes, beside the line's own data in the cache.
  struct Flat {
    struct Slot {
      Print print;
      const Table::value_type* typed = nullptr;  // its type and entry
    };
    std::vector<Slot> slots;
    size_t mask = 0;
  };
  static const Flat flat = [&spread] {
    Flat f;
    const Table& table = _table();
    size_t n = 16;
    while (n < table.size() * 2) n *= 2;
    f.slots.resize(n);
    f.mask = n - 1;
    for (const auto& typed : table) {
      const Print print(typed.first);
      size_t i = spread(print) & f.mask;
      while (f.slots[i].typed) i = (i + 1) & f.mask;
      f.slots[i] = {print, &typed};
    }
    return f;
  }();
  for (size_t i = spread(print) & flat.mask; flat.slots[i].typed; i = (i + 1) & flat.mask) {
    const auto& slot = flat.slots[i];
    if (slot.print == print && (print.size <= Print::EXACT || slot.typed->first == type)) return &slot.typed->second;
  }
  return nullptr;
}

std::vector<std::string> NetDispatcher::exact_types() {
  std::vector<std::string> out;
  for (auto& [type, h] : build_entries().whole) out.push_back(type);
  return out;
}

void NetDispatcher::dispatch(const std::string& type, const Dict& msg) {
  const MessageCheck check = check_message(msg);
  if (check.verdict == MessageVerdict::Clean) {
    _dispatch_checked(type, msg);
    return;
  }
  const std::string shown = log_safe(type, 64);
  if (check.verdict == MessageVerdict::Refused) {
    _warn_once(WarnKind::Refused, shown,
               fmt::format("[NetworkClient] {} recusada: posição fora do mundo em \"{}\"", shown,
                           log_safe(check.field, 64)));
    return;
  }
  if (!check.field.empty())
    _warn_once(WarnKind::Trimmed, shown,
               fmt::format("[NetworkClient] {}: texto longo demais em \"{}\", cortado", shown, log_safe(check.field, 64)));
  if (!check.list.empty())
    _warn_once(WarnKind::Capped, shown,
               fmt::format("[NetworkClient] {}: lista \"{}\" com {} itens, mantidos {}", shown, log_safe(check.list, 64),
                           check.list_size, array_cap(type, check.list)));
  _dispatch_checked(type, trimmed_message(msg));
}

NetDispatcher::LineRoute NetDispatcher::dispatch_line(std::string_view line, size_t spare) {
  // A listener may bring the next line in before this one is done with:
  // that one is parsed on its own, so this line's views stay whole.
  if (_reading_in_place) return LineRoute::Unread;
  const auto msg = _line_reader.read(line, spare);
  if (!msg || !msg->is_object()) return LineRoute::Unread;
  const uint64_t* const type_word = msg->value_words("type");
  if (!type_word || engine::json_line::letter(*type_word) != '"') return LineRoute::Unread;
  const std::string_view type = msg->line()->string_at(*type_word);
  // A text the reader hands out lies in its padded buffer.
  const Entry* entry = _entry_of(type, engine::json_line::KeyPrint::of_padded(type.data(), type.size()));
  // Clean here is clean in the record too: its check is not made again.
  const bool clean = clean_message(*msg, type, _line_reader.facts(), line.size());
  // A held update merges into its record. A line too long for its record
  // to be kept goes to a record too: a handler reading in place keeps what
  // it hands on.
  const bool holding = _coalescing && entry && entry->coalesce != NO_COALESCE;
  if (!entry || !entry->in_place || entry->connection || !clean || holding || line.size() > KEEP_MAX_TEXT) {
    const std::string type_text(type);
    // The record parse_json would build, from the same reading, refilled
    // in its type's kept one.
    Lent held(*this, entry ? entry->kept : NO_SLOT);
    engine::assign(*held, *msg);
    if (line.size() > KEEP_MAX_TEXT) held.keep_not();
    if (clean)
      _dispatch_entry(type_text, held, entry);
    else
      dispatch(type_text, held);
    return LineRoute::Record;
  }
  _reading_in_place = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{_reading_in_place};
  entry->in_place(*this, *msg);
  return LineRoute::InPlace;
}

namespace {
// What the closing line of a kind's budget calls its lines.
constexpr const char* WARN_KIND_NAMES[] = {"de tipo desconhecido", "recusadas", "cortadas", "com listas longas",
                                           "que não são JSON"};
}  // namespace

bool NetDispatcher::_warn_budget(WarnKind kind, std::string_view key) {
  Warned& w = _warned[static_cast<size_t>(kind)];
  if (w.closed) return false;
  if (!key.empty() && w.keys.contains(key)) return false;
  if (w.count == MAX_WARNED) {
    w.closed = true;
    w.keys.clear();
    engine::log_warning(fmt::format("[NetworkClient] Mensagens {} demais: as próximas não serão registradas.",
                                    WARN_KIND_NAMES[static_cast<size_t>(kind)]));
    return false;
  }
  ++w.count;
  if (!key.empty()) w.keys.emplace(key);
  return true;
}

void NetDispatcher::_warn_once(WarnKind kind, std::string_view key, const std::string& text) {
  if (_warn_budget(kind, key)) engine::log_warning(text);
}

void NetDispatcher::_dispatch_checked(const std::string& type, const Dict& msg) {
  _dispatch_entry(type, msg, _entry_of(type));
}

void NetDispatcher::end_coalescing() {
  _coalescing = false;
  // A handler may bring another frame's lines in: those are not held.
  std::vector<Held> held = std::move(_held);
  _held.clear();
  for (Held& h : held) h.entry->handler(*this, h.type, h.msg);
}

void NetDispatcher::_dispatch_entry(const std::string& type, const Dict& msg, const Entry* entry) {
  if (entry && entry->coalesce != NO_COALESCE && _coalescing && msg.is_object()) {
    for (Held& h : _held)
      if (h.entry == entry) {
        if (entry->coalesce == MERGE_FIELDS)
          for (const auto& [k, v] : msg.items()) h.msg[k] = v;
        else
          h.msg = msg;
        return;
      }
    _held.push_back({entry, type, msg});
    return;
  }
  if (entry) {
    if (entry->connection && _connection_message(type, msg)) return;
    if (entry->handler) entry->handler(*this, type, msg);
    if (entry->connection) _connection_message_handled(type);
    return;
  }
  if (type.starts_with("guild_")) {
    guild_message.emit(type, msg);
  } else if (type.starts_with("mail_") || type.starts_with("notif_")) {
    mail_message.emit(type, msg);
  } else if (type.starts_with("ranking_")) {
    ranking_message.emit(type, msg);
  } else if (type.starts_with("bestiary_")) {
    bestiary_message.emit(type, msg);
  } else {
    const std::string shown = log_safe(type, 64);
    _warn_once(WarnKind::Unknown, shown, fmt::format("[NetworkClient] Tipo desconhecido: {}", shown));
  }
}

void NetDispatcher::_set_own_staff(int64_t tag) {
  // The own name is asked only when the tag can change something.
  if (tag <= 0 && staff_tags.empty()) return;
  _set_staff(_own_username(), tag);
}

int NetDispatcher::staff_tag_of(const std::string& username) const {
  auto it = staff_tags.find(username);
  return it == staff_tags.end() ? 0 : it->second;
}

void NetDispatcher::_set_staff(const std::string& username, int64_t tag) {
  const int t = static_cast<int>(std::clamp<int64_t>(tag, 0, 3));
  // Most lines name a player without a tag while no staff is known.
  if (t == 0 && staff_tags.empty()) return;
  if (username.empty() || staff_tag_of(username) == t) return;
  // Only staff are held: a flood of players leaves nothing behind.
  if (t == 0) staff_tags.erase(username);
  else staff_tags[username] = t;
  staff_tag_changed.emit(username, t);
}

void NetDispatcher::_note_rift(const std::string& type, const Dict& msg) {
  const std::string id = engine::get_id_str(msg, "id");
  if (!id.empty()) {
    const Dict* x = engine::find(msg, "x");
    const Dict* y = engine::find(msg, "y");
    const bool placed = x && y && x->is_number() && y->is_number() && std::isfinite(x->get<double>()) &&
                        std::isfinite(y->get<double>());
    if (type == "rift_closed" || type == "rift_result") {
      open_rifts.erase(id);
    } else if (placed && (type == "rift_opened" || type == "rift_state") &&
               (open_rifts.size() < MAX_OPEN_RIFTS || open_rifts.contains(id))) {
      open_rifts[id] = Dict::array({x->get<double>(), y->get<double>()});
    }
  }
  _rifts_changed();
}

void NetDispatcher::remember_item_link(const std::string& id, const Dict& link) {
  auto [it, added] = item_links.insert_or_assign(id, link);
  if (!added) return;
  _item_link_order.push_back(id);
  while (_item_link_order.size() > MAX_ITEM_LINKS) {
    item_links.erase(_item_link_order.front());
    _item_link_order.pop_front();
  }
}

Dict NetDispatcher::_guild_info(const Dict& d) { return guild_info_of(d); }

void NetDispatcher::reset_world_load_progress() {
  item_defs_complete = false;
  item_defs_parts = 0;
  last_outdoor_npcs = Dict::object();
}

void NetDispatcher::_item_definitions(const Dict& m) {
  Dict items = engine::array_ref(m, "items");
  if (get_int(m, "part") == 0) {
    item_defs_parts = 0;
    item_defs_complete = false;
    _item_defs_acc = Dict::array();
  }
  // Parts that never say "last" pile up no further than the cap.
  for (auto& it : items) {
    if (_item_defs_acc.size() >= MAX_ITEM_DEFINITIONS) {
      _warn_once(WarnKind::Capped, "item_definitions:parts",
                 fmt::format("[NetworkClient] item_definitions: mais de {} itens nas partes, mantidos os primeiros",
                             MAX_ITEM_DEFINITIONS));
      break;
    }
    _item_defs_acc.push_back(std::move(it));
  }
  item_defs_parts = std::min(item_defs_parts + 1, std::numeric_limits<int>::max() - 1);
  if (get_bool(m, "last", true)) {
    item_defs_complete = true;
    item_definitions_received.emit(_item_defs_acc);
  }
}

}  // namespace client
