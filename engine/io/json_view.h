#pragma once
// Reading a line's fields in place, without building a record.
//
// A JsonLineReader parses a line once into its parser's buffers; the
// JsonViews it hands out look into them and read exactly as the record getters of
// dict.h read the record parse_json would have built from the same text
// (the same defaults, clamps and truncations, and a key given twice reads
// its last value). A view is valid only until the reader's next read or its
// end: whatever must outlive the line is copied out (get_str, to_dict).
#include <bit>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/dict_value.h"
#include "engine/core/rounding.h"

namespace engine {

class JsonView;
struct JsonLineFacts;

namespace json_line {
// The parser's tape (a documented format): one 64-bit word per value, its
// kind's letter in the top byte; numbers take a second word; an object or
// array's word holds the index just past its closing word (low 32 bits); a
// string's holds its place in the string buffer, a 32-bit length before its
// bytes. An object's fields are a key's word and the value's words in turn.
inline constexpr uint64_t PAYLOAD = 0x00FFFFFFFFFFFFFFull;
inline char letter(uint64_t word) { return static_cast<char>(word >> 56); }

// A key's length and two words of its bytes, which hold every byte of a
// key of up to EXACT (its first eight, and its last eight when longer): two
// such keys are equal exactly when their prints are, and a lookup compares
// three words, not the key's letters.
struct KeyPrint {
  uint64_t head = 0;
  uint64_t tail = 0;
  uint64_t size = 0;
  static constexpr size_t EXACT = 16;

  constexpr KeyPrint() = default;
  constexpr explicit KeyPrint(std::string_view k) : size(k.size()) {
    const size_t n = k.size();
    head = word(k, 0, n < 8 ? n : 8);
    if (n > 8) tail = word(k, n - 8, 8);
  }
  // The same print, of a key followed by at least eight readable bytes
  // (the parser's string buffer is padded so): loads and masks, no branch
  // on the key's length.
  static KeyPrint of_padded(const char* k, size_t n) {
    KeyPrint p;
    p.size = n;
    uint64_t first = 0;
    std::memcpy(&first, k, 8);
    if constexpr (std::endian::native == std::endian::little) {
      p.head = first & (n >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * n)) - 1);
      uint64_t last = 0;
      std::memcpy(&last, k + (n > 8 ? n - 8 : 0), 8);
      p.tail = n > 8 ? last : 0;
    } else {
      p = KeyPrint(std::string_view(k, n));
    }
    return p;
  }
  // `bytes` (up to eight) bytes from `at`, the first lowest.
  static constexpr uint64_t word(std::string_view k, size_t at, size_t bytes) {
    if (!std::is_constant_evaluated() && std::endian::native == std::endian::little && bytes == 8) {
      uint64_t v = 0;
      std::memcpy(&v, k.data() + at, 8);
      return v;
    }
    uint64_t v = 0;
    for (size_t b = 0; b < bytes; ++b) v |= uint64_t(uint8_t(k[at + b])) << (8 * b);
    return v;
  }
  constexpr bool operator==(const KeyPrint&) const = default;
};

// A bit of a key's print: a key whose bit is clear in a set of keys' bits
// is none of them. Mixed from the words a print holds, so a line's reader
// needs no second look at a key's letters.
// Its place among the 64 is also the bucket of the root's index that holds
// the key.
constexpr unsigned print_slot(const KeyPrint& p) {
  const uint64_t mix = (p.head ^ (p.tail * 0x9E3779B97F4A7C15ull) ^ (p.size << 56)) * 0xBF58476D1CE4E5B9ull;
  return static_cast<unsigned>(mix >> 58);
}
constexpr uint64_t print_bit(const KeyPrint& p) { return uint64_t{1} << print_slot(p); }
constexpr uint64_t key_bit(std::string_view k) { return print_bit(KeyPrint(k)); }

// The line a reader read last: its tape and strings, and what it learnt of
// its root while reading it.
struct Line {
  const uint64_t* tape = nullptr;
  const uint8_t* strings = nullptr;
  const uint64_t* root = nullptr;
  // A root object whose keys are all different has its fields listed by
  // their keys' prints, in buckets by their bits, and the bits or'ed: most
  // lookups of an absent key end at the bits, and the others compare the
  // prints of a bucket's few fields (mostly one), whatever the order asked.
  static constexpr size_t LISTED = 64;
  struct Field {
    KeyPrint print;
    const uint64_t* value = nullptr;  // its key's word is the one before
  };
  bool root_listed = false;
  size_t field_count = 0;
  uint64_t key_bits = 0;
  Field fields[LISTED];
  // A bucket's last field and each field's one before it in its bucket, as
  // an index + 1 (0 ends it); a bucket whose bit is clear holds anything.
  uint8_t head[64];
  uint8_t chain[LISTED];

  std::string_view string_at(uint64_t word) const {
    const uint8_t* at = strings + (word & PAYLOAD);
    uint32_t len = 0;
    std::memcpy(&len, at, sizeof(len));
    return {reinterpret_cast<const char*>(at + sizeof(len)), len};
  }
  static bool holds(uint64_t word) { return letter(word) == '{' || letter(word) == '['; }
  // The word past the value at `w`.
  const uint64_t* after(const uint64_t* w) const {
    switch (letter(*w)) {
      case '{':
      case '[': return tape + static_cast<uint32_t>(*w);
      case 'l':
      case 'u':
      case 'd': return w + 2;
      default: return w + 1;
    }
  }
  // A container's closing word.
  const uint64_t* close_of(const uint64_t* w) const { return tape + static_cast<uint32_t>(*w) - 1; }
};
}  // namespace json_line

// A key to find in a view, with its print: made at compile time for a
// literal, so a lookup compares a few words, not letters.
struct JsonKey {
  std::string_view text;
  json_line::KeyPrint print;
  unsigned slot = 0;
  uint64_t bit = 0;
  template <size_t N>
  consteval JsonKey(const char (&s)[N])
      : text(s, N - 1), print(text), slot(json_line::print_slot(print)), bit(uint64_t{1} << slot) {}
  JsonKey(std::string_view s) : text(s), print(s), slot(json_line::print_slot(print)), bit(uint64_t{1} << slot) {}
  JsonKey(const std::string& s) : JsonKey(std::string_view(s)) {}
};

class JsonView {
 public:
  enum class Kind : uint8_t { Null, Bool, Number, String, Array, Object };

  Kind kind() const { return _kind; }
  bool is_object() const { return kind() == Kind::Object; }
  bool is_array() const { return kind() == Kind::Array; }
  // Meaningful for their own kind only; the others read as empty / false / 0.
  std::string_view text() const { return kind() == Kind::String ? _line->string_at(*_w) : std::string_view(); }
  bool boolean() const { return kind() == Kind::Bool && json_line::letter(*_w) == 't'; }
  double number() const;

  // The value under `key` (the last of a key given twice), or nullopt when
  // absent or null, or this is no object.
  std::optional<JsonView> find(const JsonKey& key) const {
    const uint64_t* v = _value(key);
    if (!v) return std::nullopt;
    // The key as the line spells it: a view of the line names nothing else.
    return JsonView(v, _line, _line->string_at(v[-1]));
  }

  // Calls fn(key, value) for every field in the text's order (a key given
  // twice comes twice), or fn(value) for every item of an array.
  template <class F>
  void for_each_field(F&& fn) const {
    if (kind() != Kind::Object) return;
    const uint64_t* const end = _line->close_of(_w);
    for (const uint64_t* p = _w + 1; p < end; p = _line->after(p + 1)) {
      const std::string_view key = _line->string_at(*p);
      fn(key, JsonView(p + 1, _line, key));
    }
  }
  template <class F>
  void for_each_item(F&& fn) const {
    if (kind() != Kind::Array) return;
    const uint64_t* const end = _line->close_of(_w);
    for (const uint64_t* p = _w + 1; p < end; p = _line->after(p)) fn(JsonView(p, _line, _key));
  }
  // Calls fn(key, value, depth) for this value (depth 0, its own key) and
  // every value nested in it, in the text's order; an array's items come
  // under the array's key. Stops at the first call that returns false.
  template <class F>
  void walk(F&& fn) const {
    if (!_w) {
      fn(std::string_view(), *this, 0);
      return;
    }
    walk_from(*this, 0, fn);
  }

  JsonView() = default;

  // The words of the value under `key` in the line's tape (the last of a
  // key given twice), or null when absent or null. Inline for the listed
  // root, the handlers' every read: a literal's print and bucket are
  // constants, so a read is a bit test and a bucket's compare or two.
  [[gnu::always_inline]] const uint64_t* value_words(const JsonKey& key) const { return _value(key); }
  // The line this view reads (null for a default-made one).
  const json_line::Line* line() const { return _line; }

 private:
  friend class JsonLineReader;
  friend struct JsonViewAccess;
  friend struct JsonLineFacts;
  // value_words' answer, null values too.
  [[gnu::always_inline]] const uint64_t* _field(const JsonKey& key) const {
    if (_line && _w == _line->root && _line->root_listed) [[likely]] {
      const json_line::Line& line = *_line;
      if (!(line.key_bits & key.bit)) return nullptr;
      for (unsigned i = line.head[key.slot]; i; i = line.chain[i - 1]) {
        const json_line::Line::Field& f = line.fields[i - 1];
        if (f.print == key.print && (key.print.size <= json_line::KeyPrint::EXACT || _long_key_is(f.value, key)))
          return f.value;
      }
      return nullptr;
    }
    return _searched(key);
  }
  [[gnu::always_inline]] const uint64_t* _value(const JsonKey& key) const {
    const uint64_t* v = _field(key);
    return v && json_line::letter(*v) != 'n' ? v : nullptr;
  }
  // A key past a print's exact length, letter by letter.
  bool _long_key_is(const uint64_t* value, const JsonKey& key) const;
  // Any value but the listed root: searched whole, the last of a key given
  // twice winning.
  const uint64_t* _searched(const JsonKey& key) const;
  JsonView(const uint64_t* w, const json_line::Line* line, std::string_view key)
      : _w(w), _line(line), _key(key), _kind(kind_of(*w)) {}
  static Kind kind_of(uint64_t word) {
    switch (json_line::letter(word)) {
      case 't':
      case 'f': return Kind::Bool;
      case 'l':
      case 'u':
      case 'd': return Kind::Number;
      case '"': return Kind::String;
      case '[': return Kind::Array;
      case '{': return Kind::Object;
      default: return Kind::Null;
    }
  }
  template <class F>
  static bool walk_from(const JsonView& v, int depth, F& fn) {
    if (!fn(v._key, v, depth)) return false;
    if (v._kind == Kind::Object) {
      const uint64_t* const end = v._line->close_of(v._w);
      for (const uint64_t* p = v._w + 1; p < end; p = v._line->after(p + 1))
        if (!walk_from(JsonView(p + 1, v._line, v._line->string_at(*p)), depth + 1, fn)) return false;
    } else if (v._kind == Kind::Array) {
      const uint64_t* const end = v._line->close_of(v._w);
      for (const uint64_t* p = v._w + 1; p < end; p = v._line->after(p))
        if (!walk_from(JsonView(p, v._line, v._key), depth + 1, fn)) return false;
    }
    return true;
  }

  // The value's words in its reader's tape, the line they belong to, and
  // the key it was reached by (an array item's is its array's).
  const uint64_t* _w = nullptr;
  const json_line::Line* _line = nullptr;
  std::string_view _key;
  Kind _kind = Kind::Null;
};

namespace json_line {
inline int64_t int_at(const uint64_t* w) {
  int64_t v;
  std::memcpy(&v, w + 1, sizeof(v));
  return v;
}
inline double real_at(const uint64_t* w) {
  double v;
  std::memcpy(&v, w + 1, sizeof(v));
  return v;
}
// As lenient_int64 in dict.cpp: a whole number that is not negative reads as
// the record's unsigned one would.
inline std::optional<int64_t> lenient(const uint64_t* w) {
  switch (letter(*w)) {
    case 'l': return int_at(w);
    case 'u': return w[1] > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(w[1]);
    case 'd': {
      const double d = real_at(w);
      if (!std::isfinite(d)) return std::nullopt;
      return to_int64_clamped(d);
    }
    default: return std::nullopt;
  }
}
}  // namespace json_line

// The getters of dict.h, on a view: the same answers for the same text.
// The ones handlers call for every field are inline. Those and the reader
// are hot: placed together with the dispatcher's in-place road, a stream
// of lines of many kinds runs from fewer code lines.
[[gnu::hot]] inline std::optional<JsonView> find(const JsonView& d, const JsonKey& key) { return d.find(key); }
[[gnu::hot]] inline bool has(const JsonView& d, const JsonKey& key) { return d.value_words(key) != nullptr; }
[[gnu::hot]] inline int64_t get_int64(const JsonView& d, const JsonKey& key, int64_t def = 0) {
  const uint64_t* v = d.value_words(key);
  return v ? json_line::lenient(v).value_or(def) : def;
}
[[gnu::hot]] inline int get_int(const JsonView& d, const JsonKey& key, int def = 0) {
  const uint64_t* v = d.value_words(key);
  const auto n = v ? json_line::lenient(v) : std::nullopt;
  if (!n) return def;
  return *n > INT_MAX ? INT_MAX : *n < INT_MIN ? INT_MIN : static_cast<int>(*n);
}
[[gnu::hot]] inline double get_float(const JsonView& d, const JsonKey& key, double def = 0.0) {
  const uint64_t* v = d.value_words(key);
  if (!v) return def;
  double x = 0.0;
  switch (json_line::letter(*v)) {
    case 'l': x = static_cast<double>(json_line::int_at(v)); break;
    case 'u': x = static_cast<double>(v[1]); break;
    case 'd': x = json_line::real_at(v); break;
    default: return def;
  }
  return std::isfinite(x) ? x : def;
}
[[gnu::hot]] inline std::string get_str(const JsonView& d, const JsonKey& key, std::string_view def = "") {
  const uint64_t* v = d.value_words(key);
  return std::string(v && json_line::letter(*v) == '"' ? d.line()->string_at(*v) : def);
}
[[gnu::hot]] inline bool get_bool(const JsonView& d, const JsonKey& key, bool def = false) {
  const uint64_t* v = d.value_words(key);
  if (!v) return def;
  const char k = json_line::letter(*v);
  return k == 't' ? true : k == 'f' ? false : def;
}
std::string get_id_str(const JsonView& d, const JsonKey& key, std::string_view def = "");
std::optional<int64_t> value_int64(const JsonView& value);
// Owning copies, built as parse_json builds them.
Dict to_dict(const JsonView& value);
Dict dict_ref(const JsonView& d, const JsonKey& key);
Dict array_ref(const JsonView& d, const JsonKey& key);
// Makes `out` the record to_dict(value) builds, in the storage `out`
// already holds where the two agree in shape (texts, items, the same keys
// in the same order): a record refilled from line to line with messages of
// one shape allocates nothing.
void assign(Dict& out, const JsonView& value);
// The same for a text value (any other `out` becomes one).
void assign_text(Dict& out, std::string_view text);

// What a reader noticed of its last line while decoding it, so that a check
// reading only a few kinds of value needs no walk of them all: the lengths
// of its text values, and the scalar values under keys of one letter
// (coordinates, mostly; an array's items under their array's key), at any
// depth, in the text's order, the first SHORT_KEYED of them.
struct JsonLineFacts {
  static constexpr size_t SHORT_KEYED = 8;
  struct Keyed {
    std::string_view key;
    const uint64_t* word = nullptr;  // in the line's tape
  };
  // Every text value's length in bytes, or'ed together (keys are not
  // counted): below a power of two exactly when each of them is.
  size_t text_bits = 0;
  size_t short_keyed = 0;  // all of them: more than SHORT_KEYED when some are not listed
  Keyed listed[SHORT_KEYED];
  const json_line::Line* line = nullptr;
  JsonView value(size_t i) const;  // listed[i]'s value
};

class JsonLineReader {
 public:
  JsonLineReader();
  ~JsonLineReader();
  JsonLineReader(const JsonLineReader&) = delete;
  JsonLineReader& operator=(const JsonLineReader&) = delete;

  // The line's root, when parse_json would read it by this same parser
  // (short texts it accepts without the reference parser's second look);
  // otherwise nullopt, and parse_json gives the verdict. Invalidates every
  // view of the previous line. `spare` bytes after the text may be read
  // (whatever they hold: the answer is the text's alone); with at least
  // READ_SPARE of them the text is parsed where it lies, not copied first.
  static constexpr size_t READ_SPARE = 64;
  [[gnu::hot]] std::optional<JsonView> read(std::string_view text, size_t spare = 0);
  // The facts of the line read last (meaningful after a read that gave a view).
  const JsonLineFacts& facts() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
