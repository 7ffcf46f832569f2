#include "engine/io/json_view.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/core/rounding.h"
#include "engine/io/json_simd.h"

namespace engine {

using Element = simdjson::dom::element;
using T = simdjson::dom::element_type;

static_assert(std::is_trivially_copyable_v<Element>);
static_assert(sizeof(Element) <= 16 && alignof(Element) <= 8);

struct JsonViewAccess {
  static Element element(const JsonView& v) {
    Element e;
    std::memcpy(static_cast<void*>(&e), v._raw, sizeof(Element));
    return e;
  }
  static JsonView view(const Element& e, const void* fields = nullptr) {
    JsonView v;
    std::memcpy(v._raw, static_cast<const void*>(&e), sizeof(Element));
    v._kind = kind_of(e.type());
    v._fields = fields;
    return v;
  }
  static JsonView::Kind kind_of(T t) {
    using K = JsonView::Kind;
    switch (t) {
      case T::OBJECT: return K::Object;
      case T::ARRAY: return K::Array;
      case T::STRING: return K::String;
      case T::BOOL: return K::Bool;
      case T::INT64:
      case T::UINT64:
      case T::DOUBLE: return K::Number;
      case T::NULL_VALUE: break;
    }
    return K::Null;
  }
  static const void* fields(const JsonView& v) { return v._fields; }
};

namespace {

Element el(const JsonView& v) { return JsonViewAccess::element(v); }
JsonView view_of(const Element& e) { return JsonViewAccess::view(e); }

// A default-made view reads as null, and names no document.
bool empty_view(const JsonView& v) { return v.kind() == JsonView::Kind::Null; }

// As lenient_int64 in dict.cpp, on the parser's own types: a whole number
// that is not negative reads as the record's unsigned one would.
std::optional<int64_t> lenient(const Element& e) {
  switch (e.type()) {
    case T::INT64: return e.get_int64().value_unsafe();
    case T::UINT64: {
      const uint64_t u = e.get_uint64().value_unsafe();
      return u > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(u);
    }
    case T::DOUBLE: {
      const double d = e.get_double().value_unsafe();
      if (!std::isfinite(d)) return std::nullopt;
      return to_int64_clamped(d);
    }
    default: return std::nullopt;
  }
}

double as_double(const Element& e) {
  switch (e.type()) {
    case T::INT64: return static_cast<double>(e.get_int64().value_unsafe());
    case T::UINT64: return static_cast<double>(e.get_uint64().value_unsafe());
    case T::DOUBLE: return e.get_double().value_unsafe();
    default: return 0.0;
  }
}

int clamp_int(int64_t v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

std::string_view JsonView::text() const {
  if (kind() != Kind::String) return {};
  return el(*this).get_string().value_unsafe();
}

bool JsonView::boolean() const { return kind() == Kind::Bool && el(*this).get_bool().value_unsafe(); }

double JsonView::number() const { return kind() == Kind::Number ? as_double(el(*this)) : 0.0; }

namespace {
struct Field {
  std::string_view key;
  Element value;
};
using FieldTable = std::vector<Field>;
}  // namespace

std::optional<JsonView> JsonView::find(std::string_view key) const {
  if (_fields) {
    // The last of a key given twice, as the record keeps it.
    const auto& table = *static_cast<const FieldTable*>(_fields);
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
      // Most keys differ in length or first letter: no call to compare them.
      if (it->key.size() != key.size() || (!key.empty() && it->key[0] != key[0]) || it->key != key) continue;
      if (it->value.type() == T::NULL_VALUE) return std::nullopt;
      return view_of(it->value);
    }
    return std::nullopt;
  }
  if (kind() != Kind::Object) return std::nullopt;
  std::optional<Element> last;
  const simdjson::dom::object o = el(*this).get_object().value_unsafe();
  for (const auto field : o)
    if (field.key == key) last = field.value;
  if (!last || last->type() == T::NULL_VALUE) return std::nullopt;
  return view_of(*last);
}

void JsonView::_visit_fields(FieldFn fn, void* ctx) const {
  if (kind() != Kind::Object) return;
  const simdjson::dom::object o = el(*this).get_object().value_unsafe();
  for (const auto field : o) fn(ctx, field.key, view_of(field.value));
}

void JsonView::_visit_items(ItemFn fn, void* ctx) const {
  if (kind() != Kind::Array) return;
  const simdjson::dom::array a = el(*this).get_array().value_unsafe();
  for (const auto item : a) fn(ctx, view_of(item));
}

std::optional<JsonView> find(const JsonView& d, std::string_view key) { return d.find(key); }

bool has(const JsonView& d, std::string_view key) { return d.find(key).has_value(); }

std::optional<int64_t> value_int64(const JsonView& value) {
  if (value.kind() != JsonView::Kind::Number) return std::nullopt;
  return lenient(el(value));
}

int get_int(const JsonView& d, std::string_view key, int def) {
  const auto v = d.find(key);
  const auto n = v ? value_int64(*v) : std::nullopt;
  return n ? clamp_int(*n) : def;
}

int64_t get_int64(const JsonView& d, std::string_view key, int64_t def) {
  const auto v = d.find(key);
  return v ? value_int64(*v).value_or(def) : def;
}

double get_float(const JsonView& d, std::string_view key, double def) {
  const auto v = d.find(key);
  if (!v || v->kind() != JsonView::Kind::Number) return def;
  const double x = v->number();
  return std::isfinite(x) ? x : def;
}

std::string get_str(const JsonView& d, std::string_view key, std::string_view def) {
  const auto v = d.find(key);
  return std::string(v && v->kind() == JsonView::Kind::String ? v->text() : def);
}

bool get_bool(const JsonView& d, std::string_view key, bool def) {
  const auto v = d.find(key);
  return v && v->kind() == JsonView::Kind::Bool ? v->boolean() : def;
}

std::string get_id_str(const JsonView& d, std::string_view key, std::string_view def) {
  const auto v = d.find(key);
  if (!v) return std::string(def);
  const Element e = el(*v);
  switch (e.type()) {
    case T::STRING: return std::string(e.get_string().value_unsafe());
    case T::INT64: return std::to_string(e.get_int64().value_unsafe());
    case T::UINT64: return std::to_string(e.get_uint64().value_unsafe());
    case T::DOUBLE: {
      const double f = e.get_double().value_unsafe();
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
  if (!empty_view(value)) json_simd::fill(el(value), out);
  return out;
}

Dict dict_ref(const JsonView& d, std::string_view key) {
  const auto v = d.find(key);
  return v && v->is_object() ? to_dict(*v) : Dict::object();
}

Dict array_ref(const JsonView& d, std::string_view key) {
  const auto v = d.find(key);
  return v && v->is_array() ? to_dict(*v) : Dict::array();
}

struct JsonLineReader::Impl {
  simdjson::dom::parser parser;
  FieldTable root_fields;
};

JsonLineReader::JsonLineReader() : _impl(std::make_unique<Impl>()) {}
JsonLineReader::~JsonLineReader() = default;

std::optional<JsonView> JsonLineReader::read(std::string_view text) {
  if (!json_simd::may_read(text)) return std::nullopt;
  Element root;
  if (_impl->parser.parse(text.data(), text.size(), true).get(root) != simdjson::SUCCESS) return std::nullopt;
  if (root.type() != T::OBJECT) return view_of(root);
  auto& table = _impl->root_fields;
  table.clear();
  const simdjson::dom::object o = root.get_object().value_unsafe();
  for (const auto field : o) table.push_back({field.key, field.value});
  return JsonViewAccess::view(root, &table);
}

}  // namespace engine
