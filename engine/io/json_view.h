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
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/dict_value.h"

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
constexpr uint64_t print_bit(const KeyPrint& p) {
  const uint64_t mix = (p.head ^ (p.tail * 0x9E3779B97F4A7C15ull) ^ (p.size << 56)) * 0xBF58476D1CE4E5B9ull;
  return uint64_t{1} << (mix >> 58);
}
constexpr uint64_t key_bit(std::string_view k) { return print_bit(KeyPrint(k)); }

// The line a reader read last: its tape and strings, and what it learnt of
// its root while reading it.
struct Line {
  const uint64_t* tape = nullptr;
  const uint8_t* strings = nullptr;
  const uint64_t* root = nullptr;
  // A root object whose keys are all different has its fields listed by
  // their keys' prints, and their bits or'ed: most lookups of an absent key
  // end at the bits, and the others compare a few words a field.
  static constexpr size_t LISTED = 64;
  struct Field {
    KeyPrint print;
    const uint64_t* value = nullptr;  // its key's word is the one before
  };
  bool root_listed = false;
  size_t field_count = 0;
  uint64_t key_bits = 0;
  Field fields[LISTED];
  // The field after the one found last: handlers ask for fields mostly in
  // the order the server writes them.
  mutable size_t cursor = 0;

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
  uint64_t bit = 0;
  template <size_t N>
  consteval JsonKey(const char (&s)[N]) : text(s, N - 1), print(text), bit(json_line::print_bit(print)) {}
  JsonKey(std::string_view s) : text(s), print(s), bit(json_line::print_bit(print)) {}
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
  std::optional<JsonView> find(const JsonKey& key) const;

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

 private:
  friend class JsonLineReader;
  friend struct JsonViewAccess;
  friend struct JsonLineFacts;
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

// The getters of dict.h, on a view: the same answers for the same text.
std::optional<JsonView> find(const JsonView& d, const JsonKey& key);
bool has(const JsonView& d, const JsonKey& key);
int get_int(const JsonView& d, const JsonKey& key, int def = 0);
int64_t get_int64(const JsonView& d, const JsonKey& key, int64_t def = 0);
double get_float(const JsonView& d, const JsonKey& key, double def = 0.0);
std::string get_str(const JsonView& d, const JsonKey& key, std::string_view def = "");
bool get_bool(const JsonView& d, const JsonKey& key, bool def = false);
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
  std::optional<JsonView> read(std::string_view text, size_t spare = 0);
  // The facts of the line read last (meaningful after a read that gave a view).
  const JsonLineFacts& facts() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
