#pragma once
// Reading a line's fields in place, without building a record.
//
// A JsonLineReader parses a line once into its own buffers; the JsonViews it
// hands out look into them and read exactly as the record getters of
// dict.h read the record parse_json would have built from the same text
// (the same defaults, clamps and truncations, and a key given twice reads
// its last value). A view is valid only until the reader's next read or its
// end: whatever must outlive the line is copied out (get_str, to_dict).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/dict_value.h"

namespace engine {

class JsonView {
 public:
  enum class Kind : uint8_t { Null, Bool, Number, String, Array, Object };

  Kind kind() const { return _kind; }
  bool is_object() const { return kind() == Kind::Object; }
  bool is_array() const { return kind() == Kind::Array; }
  // Meaningful for their own kind only; the others read as empty / false / 0.
  std::string_view text() const;
  bool boolean() const;
  double number() const;

  // The value under `key` (the last of a key given twice), or nullopt when
  // absent or null, or this is no object.
  std::optional<JsonView> find(std::string_view key) const;

  // Calls fn(key, value) for every field in the text's order (a key given
  // twice comes twice), or fn(value) for every item of an array.
  template <class F>
  void for_each_field(F&& fn) const {
    _visit_fields([](void* f, std::string_view k, const JsonView& v) { (*static_cast<std::remove_reference_t<F>*>(f))(k, v); }, &fn);
  }
  template <class F>
  void for_each_item(F&& fn) const {
    _visit_items([](void* f, const JsonView& v) { (*static_cast<std::remove_reference_t<F>*>(f))(v); }, &fn);
  }

 private:
  friend class JsonLineReader;
  friend struct JsonViewAccess;
  using FieldFn = void (*)(void*, std::string_view, const JsonView&);
  using ItemFn = void (*)(void*, const JsonView&);
  void _visit_fields(FieldFn fn, void* ctx) const;
  void _visit_items(ItemFn fn, void* ctx) const;

  // The parser's element, held as bytes so its header stays with the
  // record parser's units.
  alignas(8) unsigned char _raw[16] = {};
  Kind _kind = Kind::Null;  // read once, when the view is made
  // A line's root carries its reader's table of its fields, which finds
  // a key without walking the parsed text again.
  const void* _fields = nullptr;
};

// The getters of dict.h, on a view: the same answers for the same text.
std::optional<JsonView> find(const JsonView& d, std::string_view key);
bool has(const JsonView& d, std::string_view key);
int get_int(const JsonView& d, std::string_view key, int def = 0);
int64_t get_int64(const JsonView& d, std::string_view key, int64_t def = 0);
double get_float(const JsonView& d, std::string_view key, double def = 0.0);
std::string get_str(const JsonView& d, std::string_view key, std::string_view def = "");
bool get_bool(const JsonView& d, std::string_view key, bool def = false);
std::string get_id_str(const JsonView& d, std::string_view key, std::string_view def = "");
std::optional<int64_t> value_int64(const JsonView& value);
// Owning copies, built as parse_json builds them.
Dict to_dict(const JsonView& value);
Dict dict_ref(const JsonView& d, std::string_view key);
Dict array_ref(const JsonView& d, std::string_view key);

class JsonLineReader {
 public:
  JsonLineReader();
  ~JsonLineReader();
  JsonLineReader(const JsonLineReader&) = delete;
  JsonLineReader& operator=(const JsonLineReader&) = delete;

  // The line's root, when parse_json would read it by this same parser
  // (short texts it accepts without the reference parser's second look);
  // otherwise nullopt, and parse_json gives the verdict. Invalidates every
  // view of the previous line.
  std::optional<JsonView> read(std::string_view text);

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
