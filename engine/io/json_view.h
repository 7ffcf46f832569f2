#pragma once
// Reading a line's fields in place, without building a record.
//
// A JsonLineReader parses a line once into its own buffers; the JsonViews it
// hands out look into them and read exactly as the record getters of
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
// One value of a line, decoded once as the line is read. A value's nested
// values follow it, depth first in the text's order: `size` entries in all
// with itself.
enum class Form : uint8_t { Null, Bool, Int, Uint, Real, String, Array, Object };
struct Node {
  std::string_view key;  // an object field's key; an array item's is its array's
  union {
    std::string_view text;  // String
    int64_t i;              // Int
    uint64_t u;             // Uint
    double d;               // Real
    bool b;                 // Bool
    uint32_t count;         // Array, Object: direct members
  };
  uint32_t size = 1;
  uint16_t depth = 0;
  Form form = Form::Null;
  bool repeats_key = false;  // Object: some key is given twice
  Node() : text() {}
};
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
  // The key's first slot in a root's index of HOME_SLOTS: one multiply.
  static constexpr size_t HOME_SLOTS = 128;
  constexpr size_t home() const {
    return static_cast<size_t>(((head ^ (tail << 23 | tail >> 41) ^ (size << 58)) * 0x9E3779B97F4A7C15ull) >> 57);
  }
};
// The root object's fields, each by its key's print, for finding a key
// without walking the nodes.
struct RootIndex;
}  // namespace json_line

// A key to find in a view, with its print: made at compile time for a
// literal, so a handler's lookups start at the index slot.
struct JsonKey {
  std::string_view text;
  json_line::KeyPrint print;
  size_t home = 0;
  template <size_t N>
  consteval JsonKey(const char (&s)[N]) : text(s, N - 1), print(text), home(print.home()) {}
  JsonKey(std::string_view s) : text(s), print(s), home(print.home()) {}
  JsonKey(const std::string& s) : JsonKey(std::string_view(s)) {}
};

class JsonView {
 public:
  enum class Kind : uint8_t { Null, Bool, Number, String, Array, Object };

  Kind kind() const { return _kind; }
  bool is_object() const { return kind() == Kind::Object; }
  bool is_array() const { return kind() == Kind::Array; }
  // Meaningful for their own kind only; the others read as empty / false / 0.
  std::string_view text() const { return kind() == Kind::String ? _node->text : std::string_view(); }
  bool boolean() const { return kind() == Kind::Bool && _node->b; }
  double number() const;

  // The value under `key` (the last of a key given twice), or nullopt when
  // absent or null, or this is no object.
  std::optional<JsonView> find(const JsonKey& key) const;

  // Calls fn(key, value) for every field in the text's order (a key given
  // twice comes twice), or fn(value) for every item of an array.
  template <class F>
  void for_each_field(F&& fn) const {
    if (kind() != Kind::Object) return;
    for (const json_line::Node* c = _node + 1; c < _node + _node->size; c += c->size) fn(c->key, JsonView(c));
  }
  template <class F>
  void for_each_item(F&& fn) const {
    if (kind() != Kind::Array) return;
    for (const json_line::Node* c = _node + 1; c < _node + _node->size; c += c->size) fn(JsonView(c));
  }
  // Calls fn(key, value, depth) for this value (depth 0, its own key) and
  // every value nested in it, in the text's order; an array's items come
  // under the array's key. Stops at the first call that returns false.
  template <class F>
  void walk(F&& fn) const {
    if (!_node) {
      fn(std::string_view(), *this, 0);
      return;
    }
    for (const json_line::Node* c = _node; c < _node + _node->size; ++c)
      if (!fn(c->key, JsonView(c), int(c->depth) - int(_node->depth))) return;
  }

  JsonView() = default;

 private:
  friend class JsonLineReader;
  friend struct JsonViewAccess;
  friend struct JsonLineFacts;
  explicit JsonView(const json_line::Node* node) : _node(node), _kind(kind_of(node->form)) {}
  static Kind kind_of(json_line::Form f) {
    using F = json_line::Form;
    switch (f) {
      case F::Bool: return Kind::Bool;
      case F::Int:
      case F::Uint:
      case F::Real: return Kind::Number;
      case F::String: return Kind::String;
      case F::Array: return Kind::Array;
      case F::Object: return Kind::Object;
      case F::Null: break;
    }
    return Kind::Null;
  }

  // The value's entry in its reader's table of the line; a line's root
  // carries its reader's index of its fields too.
  const json_line::Node* _node = nullptr;
  const json_line::RootIndex* _index = nullptr;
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
    const json_line::Node* node = nullptr;
  };
  // Every text value's length in bytes, or'ed together (keys are not
  // counted): below a power of two exactly when each of them is.
  size_t text_bits = 0;
  size_t short_keyed = 0;  // all of them: more than SHORT_KEYED when some are not listed
  Keyed listed[SHORT_KEYED];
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
