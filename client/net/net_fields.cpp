/*
 * Prepares text for the log and holds incoming messages to limits on text length, list size and
 * coordinates. check_message walks a message, as a Dict or as a view of the line, and returns a
 * verdict with the field or list at fault; the faster yes-or-no test tries to settle it from the
 * reader's facts and otherwise falls back on that walk. trimmed_message builds a shortened copy.
 * The checks and the trimming take their caps from the same functions, and they must go on doing
 * so, or a message could be trimmed differently from what was judged.
 */
#include "client/net/net_fields.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/utf8.h"

namespace client::netf {

// The limit applies to the input, before escaping, so the result can be longer: three characters
// a, newline, b come out as four.
std::string log_safe(std::string_view text, size_t max_chars) {
  const std::string head = engine::utf8_cut(text, max_chars);
  std::string out;
  out.reserve(head.size());
  size_t pos = 0;
  while (pos < head.size()) {
    const char32_t cp = engine::utf8_next(head, pos);
    if (cp == '\n')
      out += "\\n";
    else if (cp == '\r')
      out += "\\r";
    else if (cp == '\t')
      out += "\\t";
    else if (cp < 0x20 || cp == 0x7F)
      out += fmt::format("\\x{:02X}", static_cast<unsigned>(cp));
    else if (cp >= 0x80 && cp <= 0x9F)
      out += fmt::format("\\u{:04X}", static_cast<unsigned>(cp));
    else
      engine::utf8_append(out, cp);
  }
  return out;
}

namespace {

bool secret_key(std::string_view key) {
  std::string k(key);
  // The lambda takes unsigned char because tolower is undefined for negative values, which plain
  // char can give for bytes from 0x80 on.
  std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // A match anywhere in the key counts, so "accessToken" is caught through "token".
  for (const char* word : {"token", "password", "passwd", "senha", "secret"})
    if (k.find(word) != std::string::npos) return true;
  return false;
}

// The index just past the string that opens at `open` (a '"'), or the end.
size_t string_end(std::string_view s, size_t open) {
  for (size_t i = open + 1; i < s.size(); ++i) {
    // The byte after a backslash is stepped over, so an escaped quote does not end the string: for
    // "a\"b" opened at 0 the result is 6.
    if (s[i] == '\\')
      ++i;
    else if (s[i] == '"')
      return i + 1;
  }
  // An unclosed string runs to the end, so callers can slice up to the result without a check.
  return s.size();
}

size_t skip_blanks(std::string_view s, size_t i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r')) ++i;
  return i;
}

}  // namespace

// Scans for quoted strings instead of parsing, so it also copes with a line that is not valid
// JSON. {"token":"abc"} comes out as {"token":"***"}, and the mask has the same length whatever
// the value.
std::string mask_secrets(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] != '"') {
      out += line[i++];
      continue;
    }
    const size_t key_end = string_end(line, i);
    // The first test keeps a lone quote at the end of the line from counting as its own closing
    // quote, which would make the key length below wrap around zero.
    const bool closed = key_end > i + 1 && line[key_end - 1] == '"';
    const std::string_view key = line.substr(i + 1, key_end - i - 1 - (closed ? 1 : 0));
    out.append(line.substr(i, key_end - i));
    i = key_end;
    // This only looks ahead. If no colon follows, the string was a value and i still stands at the
    // blanks, which the loop then copies.
    size_t colon = skip_blanks(line, i);
    if (colon >= line.size() || line[colon] != ':' || !secret_key(key)) continue;
    size_t value = skip_blanks(line, colon + 1);
    out.append(line.substr(i, value - i));
    i = value;
    if (i < line.size() && line[i] == '"') {
      out += "\"***\"";
      // Jumps over the whole value, so nothing inside it is copied or taken for a key.
      i = string_end(line, i);
    }
  }
  return out;
}

namespace {
// Deeper records are not walked (the parser refuses far less deep ones).
constexpr int MAX_DEPTH = 64;

size_t text_cap(std::string_view key) { return is_name_key(key) ? NAME_MAX_CHARS : TEXT_MAX_CHARS; }

bool over_cap(std::string_view text, size_t cap) {
  // Bytes bound code points from above: most texts need no count.
  return text.size() > cap && engine::utf8_length(text) > cap;
}

// Whether `text` under `key` is too long; no text within the smaller cap
// needs its key looked at.
bool over_cap_for(std::string_view key, std::string_view text) {
  return text.size() > std::min(NAME_MAX_CHARS, TEXT_MAX_CHARS) && over_cap(text, text_cap(key));
}

bool is_position_key(std::string_view key) { return key == "x" || key == "y"; }

bool position_out_of_reach(const Dict& v) {
  double value = 0.0;
  if (v.is_number()) {
    value = v.get<double>();
  } else if (v.is_string()) {
    // Some readers take numeric strings too.
    const auto& text = v.get_ref<const std::string&>();
    const char* end = text.data() + text.size();
    if (std::from_chars(text.data(), end, value).ec != std::errc()) return false;
  } else {
    return false;
  }
  // Finiteness is tested on its own because a comparison with NaN is false and would let it
  // through.
  return !std::isfinite(value) || std::abs(value) > POSITION_LIMIT;
}

// Only the first list over its cap is recorded, and a verdict is raised only from Clean, so a
// stronger one is never lowered.
void note_list(std::string_view key, size_t size, MessageCheck& out) {
  if (out.verdict == MessageVerdict::Clean) out.verdict = MessageVerdict::Trimmed;
  if (out.list.empty()) {
    out.list = std::string(key);
    out.list_size = size;
  }
}

// Walks depth first and collects faults in one result. Texts and lists that are too long only mark
// it and the walk goes on, while a coordinate out of reach refuses the message and ends it.
void check_value(std::string_view type, std::string_view key, const Dict& v, int depth, MessageCheck& out) {
  if (out.verdict == MessageVerdict::Refused || depth > MAX_DEPTH) return;
  if (is_position_key(key) && position_out_of_reach(v)) {
    // Assigning the whole struct also drops any list noted before, so a refusal names just the
    // coordinate.
    out = {MessageVerdict::Refused, std::string(key)};
    return;
  }
  if (v.is_string()) {
    // Once a field is recorded, later texts are not measured at all.
    if (out.field.empty() && over_cap_for(key, v.get_ref<const std::string&>())) {
      if (out.verdict == MessageVerdict::Clean) out.verdict = MessageVerdict::Trimmed;
      out.field = std::string(key);
    }
  } else if (v.is_object()) {
    for (const auto& [k, child] : v.items()) check_value(type, k, child, depth + 1, out);
  } else if (v.is_array()) {
    const size_t cap = array_cap(type, key);
    if (v.size() > cap) note_list(key, v.size(), out);
    // An array's elements are read under the array's own key; those past
    // the cap are never kept, so not looked at either.
    size_t i = 0;
    for (const auto& child : v) {
      // With a cap of 3 the elements 0, 1 and 2 are checked and the loop stops at the fourth.
      if (i++ == cap) break;
      check_value(type, key, child, depth + 1, out);
    }
  }
}

// The same test for a value still in the line; it must agree with the Dict form above, or the two
// checks would differ on one message.
bool position_out_of_reach(const engine::JsonView& v) {
  using K = engine::JsonView::Kind;
  double value = 0.0;
  if (v.kind() == K::Number) {
    value = v.number();
  } else if (v.kind() == K::String) {
    const std::string_view text = v.text();
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) return false;
  } else {
    return false;
  }
  return !std::isfinite(value) || std::abs(value) > POSITION_LIMIT;
}

// position_out_of_reach of a value the reader's facts list (its key has
// one letter), read from its words: a coordinate is mostly a number.
bool listed_out_of_reach(const engine::JsonLineFacts& facts, size_t i) {
  const char key = facts.listed[i].key[0];
  if (key != 'x' && key != 'y') return false;
  const uint64_t* w = facts.listed[i].word;
  double value = 0.0;
  // The letter tells how the number is stored, so each kind is read its own way before the common
  // limit test. Text goes to the full test, and other kinds are no coordinates.
  switch (engine::json_line::letter(*w)) {
    case 'd': value = engine::json_line::real_at(w); break;
    case 'l': value = static_cast<double>(engine::json_line::int_at(w)); break;
    case 'u': value = static_cast<double>(w[1]); break;
    case '"': return position_out_of_reach(facts.value(i));
    default: return false;
  }
  return !std::isfinite(value) || std::abs(value) > POSITION_LIMIT;
}

// Rebuilds the value with the keys and caps that check_value uses, array elements again under the
// array's key. Coordinates are not looked at here, and what lies too deep is copied unchanged.
Dict trimmed_value(std::string_view type, std::string_view key, const Dict& v, int depth) {
  if (depth > MAX_DEPTH) return v;
  if (v.is_string()) {
    const auto& text = v.get_ref<const std::string&>();
    const size_t cap = text_cap(key);
    return over_cap(text, cap) ? Dict(engine::utf8_cut(text, cap)) : v;
  }
  if (v.is_object()) {
    Dict out = Dict::object();
    for (const auto& [k, child] : v.items()) out[k] = trimmed_value(type, k, child, depth + 1);
    return out;
  }
  if (v.is_array()) {
    Dict out = Dict::array();
    const size_t kept = std::min(v.size(), array_cap(type, key));
    out.get_ref<Dict::array_t&>().reserve(kept);
    for (size_t i = 0; i < kept; ++i) out.push_back(trimmed_value(type, key, v[i], depth + 1));
    return out;
  }
  return v;
}

// The result points into the message, which must outlive it. Without a text "type" it is empty,
// and the general list cap applies.
std::string_view type_of(const Dict& msg) {
  const Dict* t = msg.is_object() ? engine::find(msg, "type") : nullptr;
  return t && t->is_string() ? std::string_view(t->get_ref<const std::string&>()) : std::string_view();
}
}  // namespace

bool is_name_key(std::string_view key) {
  static constexpr std::string_view EXACT[] = {"name", "username", "leader", "newLeader", "member", "attacker",
                                               "target", "to"};
  if (std::find(std::begin(EXACT), std::end(EXACT), key) != std::end(EXACT)) return true;
  // "fromCharName" matches the first suffix; "fromUsername" needs the second, because its "name"
  // has a small n.
  return key.ends_with("Name") || key.ends_with("Username");
}

// Type and key must both match: "items" in a stash_update gets the general cap, not the bag's.
size_t array_cap(std::string_view type, std::string_view key) {
  if ((type == "inventory_update" && key == "items") || (type == "equip_update" && key == "equipped"))
    return BAG_MAX_ITEMS;
  if (type == "party_update" && key == "members") return PARTY_MAX_MEMBERS;
  return LIST_MAX_ITEMS;
}

namespace {
// Other arrays of these types fall under LIST_MAX_ITEMS, so the result is the smallest only while
// the special caps do not exceed it. A new case in array_cap needs its counterpart here.
size_t smallest_cap(std::string_view type) {
  if (type == "inventory_update" || type == "equip_update") return BAG_MAX_ITEMS;
  if (type == "party_update") return PARTY_MAX_MEMBERS;
  return LIST_MAX_ITEMS;
}
}  // namespace

// The message itself is checked under an empty key, which is neither a name nor a coordinate.
MessageCheck check_message(const Dict& msg) {
  MessageCheck out;
  check_value(type_of(msg), "", msg, 0, out);
  return out;
}

// Unlike the Dict form it stops at the first fault, so Trimmed means only that something was too
// long; a coordinate further on may still call for a refusal.
MessageCheck check_message(const engine::JsonView& msg) {
  // The record's walk, in the same order, up to the first fault.
  MessageCheck out;
  const auto type_view = engine::find(msg, "type");
  const std::string_view type = type_view ? type_view->text() : std::string_view();
  msg.walk([&out, type](std::string_view key, const engine::JsonView& v, int depth) {
    // Returning true passes over this value but keeps the walk going; false ends it.
    if (depth > MAX_DEPTH) return true;
    if (is_position_key(key) && position_out_of_reach(v)) {
      out.verdict = MessageVerdict::Refused;
      out.field = std::string(key);
      return false;
    }
    if (v.kind() == engine::JsonView::Kind::String && over_cap_for(key, v.text())) {
      out = {MessageVerdict::Trimmed, std::string(key)};
      return false;
    }
    if (v.is_array()) {
      size_t n = 0;
      v.for_each_item([&n](const engine::JsonView&) { ++n; });
      if (n > array_cap(type, key)) {
        note_list(key, n, out);
        return false;
      }
    }
    return true;
  });
  return out;
}

// The facts and the length must belong to the same line as the view. The shortcuts answer true
// only when the limits cannot have been broken; in other cases the walk decides. With a smallest
// cap of 100, an array of 101 needs at least 201 bytes, so a line of 200 cannot hold one.
bool clean_message(const engine::JsonView& msg, std::string_view type, const engine::JsonLineFacts& facts,
                   size_t line_bytes) {
  // An array of n elements takes at least 2n - 1 bytes: a shorter line
  // holds none over the smallest cap its type has.
  if (line_bytes > 2 * smallest_cap(type))
    return check_message(msg).verdict == MessageVerdict::Clean;
  // Texts within the smaller cap are never cut; every value a one-letter key
  // holds is listed, so none other can be a coordinate.
  static_assert(std::min(NAME_MAX_CHARS, TEXT_MAX_CHARS) == 64, "the bits below stand for texts of up to 63 bytes");
  // The count of short keys may exceed what the list has room for. Then some coordinates would go
  // unseen, so the shortcut is not taken.
  if (facts.text_bits < 64 && facts.short_keyed <= engine::JsonLineFacts::SHORT_KEYED) {
    bool near = true;
    for (size_t i = 0; i < facts.short_keyed; ++i) near &= !listed_out_of_reach(facts, i);
    // One out of reach may lie deeper than the walk looks: the walk decides.
    if (near) return true;
  }
  return check_message(msg).verdict == MessageVerdict::Clean;
}

// Returns a new record and leaves the message as it was. It shortens but never refuses, so the
// verdict has to come from check_message.
Dict trimmed_message(const Dict& msg) { return trimmed_value(type_of(msg), "", msg, 0); }

}  // namespace client::netf
