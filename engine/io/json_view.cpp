#include "engine/io/json_view.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/rounding.h"
#include "engine/io/json_simd.h"

namespace engine {

using json_line::Form;
using json_line::Node;

namespace {
uint64_t load8(const char* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}
uint32_t load4(const char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

[[gnu::always_inline]] inline bool same_key(std::string_view a, std::string_view b) {
  // Keys are short: two overlapping words from each end cover most of
  // them, without a byte loop's unpredictable exit or a call.
  const size_t n = a.size();
  if (n != b.size()) return false;
  const char* x = a.data();
  const char* y = b.data();
  if (n >= 8) {
    for (size_t i = 0; i + 8 < n; i += 8)
      if (load8(x + i) != load8(y + i)) return false;
    return load8(x + n - 8) == load8(y + n - 8);
  }
  if (n >= 4) return load4(x) == load4(y) && load4(x + n - 4) == load4(y + n - 4);
  for (size_t i = 0; i < n; ++i)
    if (x[i] != y[i]) return false;
  return true;
}

}  // namespace

namespace json_line {
// Open addressing on the key's print, a quarter full at most (few keys
// share a first slot); a root with more fields, or a key given twice, is
// walked instead.
// A slot is taken only when it carries the line's stamp: no clearing
// between lines.
struct RootIndex {
  static constexpr size_t SLOTS = KeyPrint::HOME_SLOTS;
  static constexpr size_t FIELDS = SLOTS / 4;
  struct Slot {
    KeyPrint print;
    uint32_t node = 0;
    uint32_t stamp = 0;
  };
  Slot slots[SLOTS] = {};
  uint32_t stamp = 0;
  bool usable = false;

  static size_t home(const KeyPrint& k) { return k.home(); }
  // Starts the next line's index: every slot free, and unusable until its root says otherwise.
  void start() {
    usable = false;
    if (++stamp == 0) {  // once in 2^32 lines: no old stamp may match
      for (auto& slot : slots) slot.stamp = 0;
      stamp = 1;
    }
  }
  // Adds the field at `node` (counted from `root`), unless its key is
  // there already: false then, and a key is given twice.
  // `key` lies in the parser's padded string buffer.
  bool put(std::string_view key, uint32_t node, const Node* root) {
    const KeyPrint print = KeyPrint::of_padded(key.data(), key.size());
    size_t i = home(print);
    for (; slots[i].stamp == stamp; i = (i + 1) % SLOTS)
      if (slots[i].print == print && (print.size <= KeyPrint::EXACT || same_key(root[slots[i].node].key, key)))
        return false;
    slots[i] = {print, node, stamp};
    return true;
  }
};
}  // namespace json_line

struct JsonViewAccess {
  static const Node* node(const JsonView& v) { return v._node; }
  static const json_line::RootIndex* index(const JsonView& v) { return v._index; }
  static JsonView view(const Node* n) { return JsonView(n); }
  static JsonView root(const Node* n, const json_line::RootIndex* index) {
    JsonView v(n);
    v._index = index;
    return v;
  }
};

namespace {

const Node* node_of(const JsonView& v) { return JsonViewAccess::node(v); }
JsonView view_of(const Node* n) { return JsonViewAccess::view(n); }

// As lenient_int64 in dict.cpp: a whole number that is not negative reads as
// the record's unsigned one would.
std::optional<int64_t> lenient(const Node& n) {
  switch (n.form) {
    case Form::Int: return n.i;
    case Form::Uint: return n.u > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(n.u);
    case Form::Real:
      if (!std::isfinite(n.d)) return std::nullopt;
      return to_int64_clamped(n.d);
    default: return std::nullopt;
  }
}

bool is_number(const Node& n) { return n.form == Form::Int || n.form == Form::Uint || n.form == Form::Real; }

double as_double(const Node& n) {
  switch (n.form) {
    case Form::Int: return static_cast<double>(n.i);
    case Form::Uint: return static_cast<double>(n.u);
    case Form::Real: return n.d;
    default: return 0.0;
  }
}

int clamp_int(int64_t v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// The field under `key` (the last of a key given twice), null ones too.
[[gnu::always_inline]] inline const Node* field_of(const Node* n, const json_line::RootIndex* index, const JsonKey& key) {
  if (index && index->usable) {
    const json_line::KeyPrint& print = key.print;
    for (size_t i = key.home;; i = (i + 1) % json_line::RootIndex::SLOTS) {
      const auto& slot = index->slots[i];
      if (slot.stamp != index->stamp) return nullptr;
      if (slot.print == print && (print.size <= json_line::KeyPrint::EXACT || same_key(n[slot.node].key, key.text)))
        return &n[slot.node];
    }
  }
  if (!n || n->form != Form::Object) return nullptr;
  const Node* hit = nullptr;
  const Node* const stop = n + n->size;
  for (const Node* c = n + 1; c < stop; c += c->size) {
    if (!same_key(c->key, key.text)) continue;
    hit = c;
    if (!n->repeats_key) break;
  }
  return hit;
}

// The value under `key`; none when missing or null.
const Node* value_of(const JsonView& d, const JsonKey& key) {
  const Node* v = field_of(node_of(d), JsonViewAccess::index(d), key);
  return v && v->form != Form::Null ? v : nullptr;
}

// A bit per key length and first letter: a key whose bit is still clear was
// not given before in its object.
uint64_t key_bit(std::string_view k) {
  // Its middle and last letters too: keys alike but for one (maxHp, maxMp)
  // mostly take other bits.
  const size_t n = k.size();
  const size_t mix = n == 0 ? 0 : n * 7 + uint8_t(k[0]) + uint8_t(k[n / 2]) * 3 + uint8_t(k[n - 1]) * 5;
  return uint64_t{1} << (mix & 63);
}

// The record parse_json builds from the same text (json_simd::fill's
// rules): a whole number that is not negative is unsigned, and a key given
// twice keeps its first place and its last value.
void fill(const Node& n, Dict& out) {
  switch (n.form) {
    case Form::Object: {
      out = Dict::object();
      auto& fields = *out.get_ptr<Dict::object_t*>();
      fields.reserve(n.count);
      uint64_t seen = 0;
      for (const Node* c = &n + 1; c < &n + n.size; c += c->size) {
        const uint64_t bit = key_bit(c->key);
        auto at = fields.end();
        if (n.repeats_key && (seen & bit))
          at = std::find_if(fields.begin(), fields.end(), [c](const auto& kv) { return kv.first == c->key; });
        seen |= bit;
        Dict* slot = nullptr;
        if (at == fields.end()) {
          fields.emplace_back(std::piecewise_construct, std::forward_as_tuple(c->key), std::forward_as_tuple());
          slot = &fields.back().second;
        } else {
          slot = &at->second;
        }
        fill(*c, *slot);
      }
      return;
    }
    case Form::Array: {
      out = Dict::array();
      auto& items = *out.get_ptr<Dict::array_t*>();
      items.reserve(n.count);
      for (const Node* c = &n + 1; c < &n + n.size; c += c->size) fill(*c, items.emplace_back());
      return;
    }
    case Form::Int: out = n.i >= 0 ? Dict(static_cast<uint64_t>(n.i)) : Dict(n.i); return;
    case Form::Uint: out = n.u; return;
    case Form::Real: out = n.d; return;
    case Form::String: out = n.text; return;
    case Form::Bool: out = n.b; return;
    case Form::Null: break;
  }
  out = nullptr;
}

// fill's record, reusing what `out` holds where the shapes agree.
void refill(const Node& n, Dict& out) {
  switch (n.form) {
    case Form::Object: {
      if (!out.is_object() || n.repeats_key) break;
      auto& fields = *out.get_ptr<Dict::object_t*>();
      if (fields.size() != n.count) break;
      const Node* c = &n + 1;
      for (const auto& kv : fields) {
        if (!same_key(kv.first, c->key)) break;
        c += c->size;
      }
      if (c != &n + n.size) break;  // the keys differ somewhere
      c = &n + 1;
      for (auto& kv : fields) {
        refill(*c, kv.second);
        c += c->size;
      }
      return;
    }
    case Form::Array: {
      if (!out.is_array()) break;
      auto& items = *out.get_ptr<Dict::array_t*>();
      if (items.size() > n.count) items.resize(n.count);
      size_t i = 0;
      for (const Node* c = &n + 1; c < &n + n.size; c += c->size, ++i) {
        if (i == items.size()) items.emplace_back();
        refill(*c, items[i]);
      }
      return;
    }
    case Form::String:
      if (!out.is_string()) break;
      out.get_ref<std::string&>().assign(n.text);
      return;
    // A number or flag of the same type is written where it is: no new
    // value made and the old one freed.
    case Form::Int:
      if (n.i >= 0 ? out.type() != Dict::value_t::number_unsigned : out.type() != Dict::value_t::number_integer) break;
      if (n.i >= 0)
        *out.get_ptr<Dict::number_unsigned_t*>() = static_cast<uint64_t>(n.i);
      else
        *out.get_ptr<Dict::number_integer_t*>() = n.i;
      return;
    case Form::Uint:
      if (out.type() != Dict::value_t::number_unsigned) break;
      *out.get_ptr<Dict::number_unsigned_t*>() = n.u;
      return;
    case Form::Real:
      if (out.type() != Dict::value_t::number_float) break;
      *out.get_ptr<Dict::number_float_t*>() = n.d;
      return;
    case Form::Bool:
      if (out.type() != Dict::value_t::boolean) break;
      *out.get_ptr<Dict::boolean_t*>() = n.b;
      return;
    default: break;
  }
  fill(n, out);
}

}  // namespace

void assign(Dict& out, const JsonView& value) {
  if (const Node* n = node_of(value))
    refill(*n, out);
  else
    out = nullptr;
}

void assign_text(Dict& out, std::string_view text) {
  if (out.is_string())
    out.get_ref<std::string&>().assign(text);
  else
    out = text;
}

double JsonView::number() const { return kind() == Kind::Number ? as_double(*_node) : 0.0; }

std::optional<JsonView> JsonView::find(const JsonKey& key) const {
  const Node* v = value_of(*this, key);
  if (!v) return std::nullopt;
  return view_of(v);
}

std::optional<JsonView> find(const JsonView& d, const JsonKey& key) { return d.find(key); }

bool has(const JsonView& d, const JsonKey& key) { return value_of(d, key) != nullptr; }

std::optional<int64_t> value_int64(const JsonView& value) {
  const Node* n = node_of(value);
  return n ? lenient(*n) : std::nullopt;
}

int get_int(const JsonView& d, const JsonKey& key, int def) {
  const Node* v = value_of(d, key);
  const auto n = v ? lenient(*v) : std::nullopt;
  return n ? clamp_int(*n) : def;
}

int64_t get_int64(const JsonView& d, const JsonKey& key, int64_t def) {
  const Node* v = value_of(d, key);
  return v ? lenient(*v).value_or(def) : def;
}

double get_float(const JsonView& d, const JsonKey& key, double def) {
  const Node* v = value_of(d, key);
  if (!v || !is_number(*v)) return def;
  const double x = as_double(*v);
  return std::isfinite(x) ? x : def;
}

std::string get_str(const JsonView& d, const JsonKey& key, std::string_view def) {
  const Node* v = value_of(d, key);
  return std::string(v && v->form == Form::String ? v->text : def);
}

bool get_bool(const JsonView& d, const JsonKey& key, bool def) {
  const Node* v = value_of(d, key);
  return v && v->form == Form::Bool ? v->b : def;
}

std::string get_id_str(const JsonView& d, const JsonKey& key, std::string_view def) {
  const Node* v = value_of(d, key);
  if (!v) return std::string(def);
  switch (v->form) {
    case Form::String: return std::string(v->text);
    case Form::Int: return std::to_string(v->i);
    case Form::Uint: return std::to_string(v->u);
    case Form::Real: {
      const double f = v->d;
      if (!std::isfinite(f)) return std::string(def);
      // A whole real in the int64 range reads as the integer it holds.
      if (f == std::trunc(f) && f < 9223372036854775808.0 && f >= -9223372036854775808.0)
        return std::to_string(static_cast<int64_t>(f));
      return fmt::format("{}", f);
    }
    default: return std::string(def);
  }
}

Dict to_dict(const JsonView& value) {
  Dict out;
  // A default-made view reads as null, and names no line.
  if (const Node* n = node_of(value)) fill(*n, out);
  return out;
}

Dict dict_ref(const JsonView& d, const JsonKey& key) {
  const Node* v = value_of(d, key);
  if (!v || v->form != Form::Object) return Dict::object();
  Dict out;
  fill(*v, out);
  return out;
}

Dict array_ref(const JsonView& d, const JsonKey& key) {
  const Node* v = value_of(d, key);
  if (!v || v->form != Form::Array) return Dict::array();
  Dict out;
  fill(*v, out);
  return out;
}

namespace {

// The parser's tape (a documented format): one 64-bit word per value, its
// kind in the top byte; numbers take a second word; an object or array's
// word holds the index just past its closing word (low 32 bits); a string's
// holds its place in the string buffer, a 32-bit length before the bytes.
constexpr uint64_t PAYLOAD = 0x00FFFFFFFFFFFFFFull;

struct TapeReader {
  const uint64_t* tape;
  const uint8_t* strings;
  Node* nodes;  // room for one per tape word
  json_line::RootIndex* index = nullptr;  // filled with the root's fields as they come
  JsonLineFacts* facts = nullptr;
  size_t count = 0;
  bool zero_int = false;  // some integer reads 0: the text may spell it "-0"
  // Every text value's length or'ed: under a power of two when all are.
  size_t text_bits = 0;

  std::string_view string_at(uint64_t word) const {
    const uint8_t* at = strings + (word & PAYLOAD);
    uint32_t len = 0;
    std::memcpy(&len, at, sizeof(len));
    return {reinterpret_cast<const char*>(at + sizeof(len)), len};
  }

  static bool holds(uint64_t word) {
    const char kind = static_cast<char>(word >> 56);
    return kind == '{' || kind == '[';
  }

  // Adds the value at tape[i], one that holds none; the index past it.
  // Most values are such: they are added in their container's loop, not
  // by a call of their own.
  [[gnu::always_inline]] inline size_t add_scalar(size_t i, uint64_t word, std::string_view key, uint16_t depth) {
    Node& n = nodes[count++];
    n.key = key;
    n.depth = depth;
    n.repeats_key = false;
    n.size = 1;
    if (key.size() == 1) [[unlikely]] note_short(key, n);
    switch (static_cast<char>(word >> 56)) {
      case '"':
        n.form = Form::String;
        n.text = string_at(word);
        text_bits |= n.text.size();
        return i + 1;
      case 'l':
        n.form = Form::Int;
        std::memcpy(&n.i, &tape[i + 1], sizeof(n.i));
        zero_int |= n.i == 0;
        return i + 2;
      case 'u':
        n.form = Form::Uint;
        std::memcpy(&n.u, &tape[i + 1], sizeof(n.u));
        return i + 2;
      case 'd':
        n.form = Form::Real;
        std::memcpy(&n.d, &tape[i + 1], sizeof(n.d));
        return i + 2;
      case 't':
      case 'f':
        n.form = Form::Bool;
        n.b = static_cast<char>(word >> 56) == 't';
        return i + 1;
      default: n.form = Form::Null; return i + 1;  // 'n'
    }
  }

  void note_short(std::string_view key, const Node& n) {
    if (facts->short_keyed < JsonLineFacts::SHORT_KEYED) facts->listed[facts->short_keyed] = {key, &n};
    ++facts->short_keyed;
  }

  // Adds the value at tape[i] (and all it holds); the index past it.
  size_t add(size_t i, std::string_view key, uint16_t depth) {
    const uint64_t word = tape[i];
    if (!holds(word)) return add_scalar(i, word, key, depth);
    const size_t at = count++;
    {
      Node& n = nodes[at];
      n.key = key;
      n.depth = depth;
      n.repeats_key = false;
    }
    const size_t end = static_cast<uint32_t>(word);  // past the closing word
    const auto inner = static_cast<uint16_t>(depth + 1);
    uint32_t members = 0;
    if (static_cast<char>(word >> 56) == '{') {
      uint64_t seen = 0;
      bool repeats = false;
      // The root's first fields find a key given twice through its index;
      // the others, and every nested object's, through a bit per key.
      json_line::RootIndex* const filled = depth == 0 ? index : nullptr;
      constexpr uint32_t INDEXED = json_line::RootIndex::FIELDS;
      for (size_t j = i + 1; j + 1 < end; ++members) {
        const std::string_view k = string_at(tape[j]);
        if (filled && members < INDEXED) {
          if (!repeats && !filled->put(k, static_cast<uint32_t>(count - at), &nodes[at])) repeats = true;
          if (members + 1 == INDEXED) {
            // Past the index: the bits of the keys so far.
            seen |= key_bit(k);
            for (const Node* c = &nodes[at] + 1; c < &nodes[count]; c += c->size) seen |= key_bit(c->key);
          }
        } else {
          const uint64_t bit = key_bit(k);
          // Only a key whose bit was met is looked for among the earlier ones.
          if ((seen & bit) && !repeats)
            for (const Node* c = &nodes[at] + 1; c < &nodes[count]; c += c->size)
              if (same_key(c->key, k)) {
                repeats = true;
                break;
              }
          seen |= bit;
        }
        const uint64_t value = tape[j + 1];
        j = holds(value) ? add(j + 1, k, inner) : add_scalar(j + 1, value, k, inner);
      }
      Node& n = nodes[at];
      n.form = Form::Object;
      n.repeats_key = repeats;
      if (filled) filled->usable = !repeats && members <= INDEXED;
    } else {
      for (size_t j = i + 1; j + 1 < end; ++members) {
        const uint64_t value = tape[j];
        j = holds(value) ? add(j, key, inner) : add_scalar(j, value, key, inner);
      }
      nodes[at].form = Form::Array;
    }
    Node& n = nodes[at];
    n.count = members;
    n.size = static_cast<uint32_t>(count - at);
    return end;
  }
};

}  // namespace

struct JsonLineReader::Impl {
  simdjson::dom::parser parser;
  std::vector<Node> nodes;  // kept between lines; the line's come first
  json_line::RootIndex root_index;
  JsonLineFacts facts;
};

JsonLineReader::JsonLineReader() : _impl(std::make_unique<Impl>()) {}
JsonLineReader::~JsonLineReader() = default;

std::optional<JsonView> JsonLineReader::read(std::string_view text, size_t spare) {
  // may_read's rule without its search for NUL bytes: the parser refuses
  // every one itself, in a text or out of it. The text is searched for "-0"
  // only when its tape holds an integer 0.
  if (!json_simd::may_take_checked(text) || !json_simd::nesting_within_limit(text)) return std::nullopt;
  simdjson::dom::element parsed;
  const bool copy = spare < READ_SPARE;
  if (_impl->parser.parse(text.data(), text.size(), copy).get(parsed) != simdjson::SUCCESS) return std::nullopt;
  // The root's word follows the tape's opening one.
  const simdjson::dom::document& doc = _impl->parser.doc;
  // The opening word holds the index of the closing one: the tape's length.
  const size_t words = static_cast<size_t>(doc.tape[0] & PAYLOAD) + 1;
  auto& nodes = _impl->nodes;
  if (nodes.size() < words) nodes.resize(words);
  auto& index = _impl->root_index;
  index.start();
  _impl->facts.short_keyed = 0;
  TapeReader reader{doc.tape.get(), doc.string_buf.get(), nodes.data(), &index, &_impl->facts};
  reader.add(1, {}, 0);
  if (reader.zero_int && json_simd::spells_negative_zero(text)) return std::nullopt;
  _impl->facts.text_bits = reader.text_bits;
  const Node* root = nodes.data();
  if (!index.usable) return view_of(root);
  return JsonViewAccess::root(root, &index);
}

const JsonLineFacts& JsonLineReader::facts() const { return _impl->facts; }

JsonView JsonLineFacts::value(size_t i) const { return JsonView(listed[i].node); }

}  // namespace engine
