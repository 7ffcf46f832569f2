// The dispatcher's handler table is written in several files so none of
// them compiles for long; this is what they share. Internal to client/net.
#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "client/net/net_dispatch.h"
#include "client/net/net_fields.h"

namespace client::net_forms {
using namespace netf;
using engine::Dict;
using engine::JsonView;

// The handlers that only read fields are written once for both forms of a
// message: its record, and its line read in place. These few helpers are
// what the two forms spell differently.
inline const Dict& owned(const Dict& v) { return v; }
inline Dict owned(const JsonView& v) { return engine::to_dict(v); }
inline bool is_text(const Dict& v) { return v.is_string(); }
inline std::string_view text_of(const Dict& v) { return v.get_ref<const std::string&>(); }
inline std::string_view text_of(const JsonView& v) { return v.text(); }
inline bool is_text(const JsonView& v) { return v.kind() == JsonView::Kind::String; }
inline bool is_scalar(const Dict& v) { return v.is_number() || v.is_boolean(); }
inline bool is_scalar(const JsonView& v) { return v.kind() == JsonView::Kind::Number || v.kind() == JsonView::Kind::Bool; }
template <class F>
inline void each_item(const Dict& v, F&& fn) {
  if (v.is_array())
    for (const auto& item : v) fn(item);
}
template <class F>
inline void each_item(const JsonView& v, F&& fn) {
  v.for_each_item(fn);
}

// The kept records' slots (NetDispatcher::_lend_record): the parts handed
// on first, then one per type of the table.
enum Part : size_t { MONSTER_EFFECTS, PLAYER_LOOK, GUILD_INFO, MEMBER_BUFFS, OWN_STATS, OWN_EFFECTS, CHAT_TEXT, PARTS };
inline constexpr size_t NO_SLOT = SIZE_MAX;
// A longer line's record is not kept: a type's rare large message does not
// stay in memory.
inline constexpr size_t KEEP_MAX_TEXT = 4096;

// A record refilled in place: the dispatcher's kept one for its slot, or
// its own (freed leaf-first) while that one is lent or there is none.
class Lent {
 public:
  Lent(NetDispatcher& n, size_t slot)
      : _n(n), _slot(slot), _kept(slot == NO_SLOT ? nullptr : n._lend_record(slot)) {}
  template <class Fill>
  Lent(NetDispatcher& n, size_t slot, Fill&& fill) : Lent(n, slot) {
    fill(**this);
  }
  Lent(const Lent&) = delete;
  Lent& operator=(const Lent&) = delete;
  ~Lent() {
    if (_kept)
      _n._return_record(_slot, _keep);
    else
      engine::release(_own);
  }
  Dict& operator*() { return _kept ? *_kept : _own; }
  operator const Dict&() const { return _kept ? *_kept : _own; }
  void keep_not() { _keep = false; }

 private:
  NetDispatcher& _n;
  size_t _slot;
  Dict* _kept;
  Dict _own;
  bool _keep = true;
};

inline void assign_value(Dict& out, const Dict& v) { out = v; }
inline void assign_value(Dict& out, const JsonView& v) { engine::assign(out, v); }

// A key as each form looks it up: a record by its text, a view by its
// print too (made at compile time for a literal).
inline std::string_view key_for(const Dict&, const engine::JsonKey& key) { return key.text; }
inline const engine::JsonKey& key_for(const JsonView&, const engine::JsonKey& key) { return key; }

// get_str's answer, as a view into the message.
inline std::string_view text_or(const Dict& m, std::string_view key, std::string_view def = "") {
  const Dict* v = engine::find(m, key);
  return v && v->is_string() ? std::string_view(v->get_ref<const std::string&>()) : def;
}
inline std::string_view text_or(const JsonView& m, const engine::JsonKey& key, std::string_view def = "") {
  const uint64_t* v = m.value_words(key);
  return v && engine::json_line::letter(*v) == '"' ? m.line()->string_at(*v) : def;
}

// get_str's answer, refilled in `held`, a kept text: a chat line's text
// is mostly longer than a string holds without the heap. A text too long
// for its record to be kept is not kept either.
template <class M>
inline const std::string& text_into(Lent& held, const M& m, const engine::JsonKey& key) {
  const std::string_view t = text_or(m, key_for(m, key));
  engine::assign_text(*held, t);
  if (t.size() > KEEP_MAX_TEXT) held.keep_not();
  return (*held).get_ref<const std::string&>();
}

// dict_ref's / array_ref's answer, into `out`.
template <class M>
inline void assign_part(Dict& out, const M& m, const engine::JsonKey& key, bool array) {
  const auto v = engine::find(m, key_for(m, key));
  if (v && (array ? v->is_array() : v->is_object())) {
    assign_value(out, *v);
  } else if (array ? out.is_array() : out.is_object()) {
    out.clear();
  } else {
    out = array ? Dict::array() : Dict::object();
  }
}

// The array under `key` as the handler hands it on: a reference into a
// record, or a view's refilled into the part's kept record.
inline const Dict& part_array(NetDispatcher&, const Dict& m, std::string_view key, size_t) { return engine::array_ref(m, key); }
inline Lent part_array(NetDispatcher& n, const JsonView& m, const engine::JsonKey& key, size_t slot) {
  return Lent(n, slot, [&m, &key](Dict& out) { assign_part(out, m, key, true); });
}

// The message itself as the handler hands it on whole: the record, or a
// view's refilled into the kept record of `slot`.
inline const Dict& whole_record(NetDispatcher&, const Dict& m, size_t) { return m; }
inline Lent whole_record(NetDispatcher& n, const JsonView& m, size_t slot) {
  return Lent(n, slot, [&m](Dict& out) { engine::assign(out, m); });
}

// Writes an object's fields in order, in the fields already there while
// their keys agree; the rest are dropped at the end.
class FieldWriter {
 public:
  explicit FieldWriter(Dict& d) {
    if (!d.is_object()) d = Dict::object();
    _fields = d.get_ptr<Dict::object_t*>();
  }
  FieldWriter(const FieldWriter&) = delete;
  FieldWriter& operator=(const FieldWriter&) = delete;
  ~FieldWriter() { drop_from(_at); }
  Dict& next(std::string_view key) {
    if (_at < _fields->size() && _fields->data()[_at].first == key) return _fields->data()[_at++].second;
    drop_from(_at);
    _fields->emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple());
    return _fields->data()[_at++].second;
  }

 private:
  void drop_from(size_t at) {
    while (_fields->size() > at) _fields->pop_back();
  }
  Dict::object_t* _fields;
  size_t _at = 0;
};

// The guild and party fields of a player message, each as text, into `info`.
inline constexpr engine::JsonKey GUILD_INFO_KEYS[] = {"guildName", "guildEmblem", "guildRank", "partyName",
                                                     "partyRole"};
inline void guild_info_into(Dict& info, const Dict& d) {
  FieldWriter fields(info);
  for (const engine::JsonKey& key : GUILD_INFO_KEYS) {
    const Dict* v = engine::find(d, key.text);
    if (!v) continue;
    Dict& slot = fields.next(key.text);
    if (v->is_string())
      engine::assign_text(slot, v->get_ref<const std::string&>());
    else if (is_scalar(*v))
      engine::assign_text(slot, to_compact(*v));
    else
      engine::assign_text(slot, "");
  }
}
// The same fields read from the line's words: most are texts, or absent.
inline void guild_info_into(Dict& info, const JsonView& d) {
  FieldWriter fields(info);
  for (const engine::JsonKey& key : GUILD_INFO_KEYS) {
    const uint64_t* v = d.value_words(key);
    if (!v) continue;
    Dict& slot = fields.next(key.text);
    const char kind = engine::json_line::letter(*v);
    if (kind == '"')
      engine::assign_text(slot, d.line()->string_at(*v));
    else if (kind == '{' || kind == '[')
      engine::assign_text(slot, "");
    else
      engine::assign_text(slot, to_compact(engine::to_dict(*d.find(key))));
  }
}
template <class M>
inline Dict guild_info_of(const M& d) {
  Dict info = Dict::object();
  guild_info_into(info, d);
  return info;
}

// A map id names its map by the part before the first "#".
template <class M>
inline std::string map_id_of(const M& d) {
  std::string id = get_str(d, "mapId", "world");
  auto hash = id.find('#');
  if (hash != std::string::npos) id.resize(hash);
  return id;
}

// Null counts as empty, whatever the field's default elsewhere.
template <class M>
inline std::string str_or_empty(const M& d, const engine::JsonKey& key) {
  return get_str(d, key_for(d, key), "");
}

inline ChestCell cell_of(const Dict& d) {
  const Dict* c = field(d, "cell");
  if (!c || !c->is_array() || c->size() < 2) return {};
  const auto x = engine::value_int64((*c)[0]);
  const auto y = engine::value_int64((*c)[1]);
  if (!x || !y) return {};
  return {engine::clamp_to_int(*x), engine::clamp_to_int(*y)};
}

using H = void (*)(NetDispatcher&, const std::string&, const Dict&);
using InPlace = void (*)(NetDispatcher&, const JsonView&);

// The types the link reads first (NetworkClient::_connection_message).
inline constexpr const char* CONNECTION_TYPES[] = {"pong", "login_response", "register_response", "world_selected",
                                            "select_character_response", "character_list", "session_kicked",
                                            "update_required", "update_available"};

// Relays a whole message with its type through one family signal.
#define FAMILY(sig) [](NetDispatcher& n, const std::string& t, const Dict& m) { n.sig.emit(t, m); }
// Relays the whole message.
#define WHOLE(sig) [](NetDispatcher& n, const std::string&, const Dict& m) { n.sig.emit(m); }
// One string field.
#define STR1(sig, key) [](NetDispatcher& n, const std::string&, const Dict& m) { n.sig.emit(get_str(m, key)); }
// One array field.
#define ARR1(sig, key) [](NetDispatcher& n, const std::string&, const Dict& m) { n.sig.emit(engine::array_ref(m, key)); }

// `id` is the message's "monsterId", as its handler read it.
template <class M>
inline void monster_shield(NetDispatcher& n, const M& m, const std::string& id) {
  if (has(m, "shieldHp")) n.monster_shield_changed.emit(id, get_int(m, "shieldHp"));
}

struct Entries {
  std::vector<std::pair<std::string, H>> whole;
  // The handlers that only read fields, for the lines read in place.
  std::vector<std::pair<std::string, InPlace>> in_place;
};

// Adds the handlers of one family, in the table's order.
class EntryTable {
 public:
  explicit EntryTable(Entries& e) : _e(e) {}
  void add(const char* type, H h) { _e.whole.emplace_back(type, h); }
  // `fn` is a captureless generic lambda: one body for both forms.
  template <class Fn>
  void add_read(const char* type, Fn) {
    _e.whole.emplace_back(type, [](NetDispatcher& n, const std::string&, const Dict& m) { Fn{}(n, m); });
    _e.in_place.emplace_back(type, [](NetDispatcher& n, const JsonView& m) __attribute__((hot)) { Fn{}(n, m); });
  }

 private:
  Entries& _e;
};

// Accounts, players, the own character, monsters, combat and skills.
void add_world_entries(EntryTable& table);
// Items, chat, party, friends, trade, shops, crafting, pets, quests, rifts, places and notices.
void add_social_entries(EntryTable& table);

}  // namespace client::net_forms
