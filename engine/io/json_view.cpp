#include "engine/io/json_view.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <type_traits>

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
  // A default-made view reads as null: its bytes name no document.
  static bool empty(const JsonView& v) {
    static constexpr unsigned char none[sizeof(v._raw)] = {};
    return std::memcmp(v._raw, none, sizeof(none)) == 0;
  }
  static JsonView view(const Element& e) {
    JsonView v;
    std::memcpy(v._raw, static_cast<const void*>(&e), sizeof(Element));
    return v;
  }
};

namespace {

Element el(const JsonView& v) { return JsonViewAccess::element(v); }
JsonView view_of(const Element& e) { return JsonViewAccess::view(e); }

bool empty_view(const JsonView& v) { return JsonViewAccess::empty(v); }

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

JsonView::Kind JsonView::kind() const {
  if (empty_view(*this)) return Kind::Null;
  switch (el(*this).type()) {
    case T::OBJECT: return Kind::Object;
    case T::ARRAY: return Kind::Array;
    case T::STRING: return Kind::String;
    case T::BOOL: return Kind::Bool;
    case T::INT64:
    case T::UINT64:
    case T::DOUBLE: return Kind::Number;
    case T::NULL_VALUE: break;
  }
  return Kind::Null;
}

std::string_view JsonView::text() const {
  if (kind() != Kind::String) return {};
  return el(*this).get_string().value_unsafe();
}

bool JsonView::boolean() const { return kind() == Kind::Bool && el(*this).get_bool().value_unsafe(); }

double JsonView::number() const { return kind() == Kind::Number ? as_double(el(*this)) : 0.0; }

std::optional<JsonView> JsonView::find(std::string_view key) const {
  if (kind() != Kind::Object) return std::nullopt;
  // The last of a key given twice, as the record keeps it.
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
};

JsonLineReader::JsonLineReader() : _impl(std::make_unique<Impl>()) {}
JsonLineReader::~JsonLineReader() = default;

std::optional<JsonView> JsonLineReader::read(std::string_view text) {
  if (!json_simd::may_read(text)) return std::nullopt;
  Element root;
  if (_impl->parser.parse(text.data(), text.size(), true).get(root) != simdjson::SUCCESS) return std::nullopt;
  return view_of(root);
}

}  // namespace engine
