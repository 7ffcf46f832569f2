#include "engine/io/json_view.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>

#include "engine/core/rounding.h"
#include "engine/io/json_simd.h"

namespace engine {

using json_line::letter;
using json_line::Line;
using Word = const uint64_t*;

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

// Whether the key `k` of a line (in the parser's padded string buffer) is `key`.
[[gnu::always_inline]] inline bool is_key(std::string_view k, const JsonKey& key) {
  if (k.size() != key.text.size()) return false;
  if (k.size() <= json_line::KeyPrint::EXACT) return json_line::KeyPrint::of_padded(k.data(), k.size()) == key.print;
  return same_key(k, key.text);
}

// A key of the line's padded string buffer: its bit from its print.
uint64_t padded_key_bit(std::string_view k) {
  return json_line::print_bit(json_line::KeyPrint::of_padded(k.data(), k.size()));
}

int64_t int_at(Word w) {
  int64_t v;
  std::memcpy(&v, w + 1, sizeof(v));
  return v;
}
uint64_t uint_at(Word w) { return w[1]; }
double real_at(Word w) {
  double v;
  std::memcpy(&v, w + 1, sizeof(v));
  return v;
}

}  // namespace

struct JsonViewAccess {
  static Word word(const JsonView& v) { return v._w; }
  static const Line* line(const JsonView& v) { return v._line; }
  static JsonView view(Word w, const Line* line, std::string_view key) { return JsonView(w, line, key); }
};

namespace {

Word word_of(const JsonView& v) { return JsonViewAccess::word(v); }

// As lenient_int64 in dict.cpp: a whole number that is not negative reads as
// the record's unsigned one would.
std::optional<int64_t> lenient(Word w) {
  switch (letter(*w)) {
    case 'l': return int_at(w);
    case 'u': return uint_at(w) > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(uint_at(w));
    case 'd': {
      const double d = real_at(w);
      if (!std::isfinite(d)) return std::nullopt;
      return to_int64_clamped(d);
    }
    default: return std::nullopt;
  }
}

bool is_number(Word w) {
  const char k = letter(*w);
  return k == 'l' || k == 'u' || k == 'd';
}

double as_double(Word w) {
  switch (letter(*w)) {
    case 'l': return static_cast<double>(int_at(w));
    case 'u': return static_cast<double>(uint_at(w));
    case 'd': return real_at(w);
    default: return 0.0;
  }
}

int clamp_int(int64_t v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// The field under `key` of a root whose keys are all different: the
// first found is the one. Handlers ask mostly in the order the server
// writes, or in its reverse (a call's arguments are read last first), so
// the fields after and before the one found last are tried first.
[[gnu::always_inline]] inline Word listed_field_of(const Line& line, const JsonKey& key) {
  if (!(line.key_bits & key.bit)) return nullptr;
  const auto hit = [&line, &key](size_t i) {
    const Line::Field& f = line.fields[i];
    return f.print == key.print &&
           (key.print.size <= json_line::KeyPrint::EXACT || same_key(line.string_at(f.value[-1]), key.text));
  };
  const size_t n = line.field_count;
  const size_t next = line.cursor;  // just past the field found last
  if (next < n && hit(next)) {
    line.cursor = next + 1;
    return line.fields[next].value;
  }
  if (next >= 2 && next - 2 < n && hit(next - 2)) {
    line.cursor = next - 1;
    return line.fields[next - 2].value;
  }
  for (size_t i = 0; i < n; ++i)
    if (hit(i)) {
      line.cursor = i + 1;
      return line.fields[i].value;
    }
  return nullptr;
}

// Any other object: searched whole, and the last of a key given twice wins.
[[gnu::noinline]] Word searched_field_of(const Line& line, Word w, const JsonKey& key) {
  if (letter(*w) != '{') return nullptr;
  Word const end = line.close_of(w);
  Word hit = nullptr;
  for (Word p = w + 1; p < end; p = line.after(p + 1))
    if (is_key(line.string_at(*p), key)) hit = p + 1;
  return hit;
}

// The field under `key` (the last of a key given twice), null ones too.
[[gnu::always_inline]] inline Word field_of(const JsonView& d, const JsonKey& key) {
  Word w = word_of(d);
  if (!w) return nullptr;
  const Line& line = *JsonViewAccess::line(d);
  if (w == line.root && line.root_listed) [[likely]]
    return listed_field_of(line, key);
  return searched_field_of(line, w, key);
}

// The value under `key`; none when missing or null.
[[gnu::always_inline]] inline const uint64_t* value_of(const JsonView& d, const JsonKey& key) {
  Word v = field_of(d, key);
  return v && letter(*v) != 'n' ? v : nullptr;
}

std::string_view text_of(const Line& line, Word w) { return line.string_at(*w); }

// The record parse_json builds from the same text (json_simd::fill's
// rules): a whole number that is not negative is unsigned, and a key given
// twice keeps its first place and its last value.
void fill(const Line& line, Word w, Dict& out) {
  switch (letter(*w)) {
    case '{': {
      out = Dict::object();
      auto& fields = *out.get_ptr<Dict::object_t*>();
      fields.reserve((*w >> 32) & 0xFFFFFF);
      uint64_t seen = 0;
      Word const end = line.close_of(w);
      for (Word p = w + 1; p < end; p = line.after(p + 1)) {
        const std::string_view key = line.string_at(*p);
        const uint64_t bit = padded_key_bit(key);
        auto at = fields.end();
        if (seen & bit)
          at = std::find_if(fields.begin(), fields.end(), [key](const auto& kv) { return kv.first == key; });
        seen |= bit;
        Dict* slot = nullptr;
        if (at == fields.end()) {
          fields.emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple());
          slot = &fields.back().second;
        } else {
          slot = &at->second;
        }
        fill(line, p + 1, *slot);
      }
      return;
    }
    case '[': {
      out = Dict::array();
      auto& items = *out.get_ptr<Dict::array_t*>();
      items.reserve((*w >> 32) & 0xFFFFFF);
      Word const end = line.close_of(w);
      for (Word p = w + 1; p < end; p = line.after(p)) fill(line, p, items.emplace_back());
      return;
    }
    case 'l': {
      const int64_t i = int_at(w);
      out = i >= 0 ? Dict(static_cast<uint64_t>(i)) : Dict(i);
      return;
    }
    case 'u': out = uint_at(w); return;
    case 'd': out = real_at(w); return;
    case '"': out = text_of(line, w); return;
    case 't': out = true; return;
    case 'f': out = false; return;
    default: break;
  }
  out = nullptr;
}

// fill's record, reusing what `out` holds where the shapes agree.
void refill(const Line& line, Word w, Dict& out) {
  switch (letter(*w)) {
    case '{': {
      if (!out.is_object()) break;
      auto& fields = *out.get_ptr<Dict::object_t*>();
      // A record's keys are all different: the same keys in the same
      // order are a text that gives none twice. Where they differ the
      // record is built anew, whatever was refilled before.
      Word const end = line.close_of(w);
      Word p = w + 1;
      for (auto& kv : fields) {
        if (p >= end || !same_key(kv.first, line.string_at(*p))) {
          p = nullptr;
          break;
        }
        refill(line, p + 1, kv.second);
        p = line.after(p + 1);
      }
      if (p != end) break;
      return;
    }
    case '[': {
      if (!out.is_array()) break;
      auto& items = *out.get_ptr<Dict::array_t*>();
      Word const end = line.close_of(w);
      // The tape counts a container's members, up to a bound.
      size_t count = (*w >> 32) & 0xFFFFFF;
      if (count == 0xFFFFFF) {
        count = 0;
        for (Word p = w + 1; p < end; p = line.after(p)) ++count;
      }
      if (items.size() > count) items.resize(count);
      size_t i = 0;
      for (Word p = w + 1; p < end; p = line.after(p), ++i) {
        if (i == items.size()) items.emplace_back();
        refill(line, p, items[i]);
      }
      return;
    }
    case '"':
      if (!out.is_string()) break;
      out.get_ref<std::string&>().assign(text_of(line, w));
      return;
    // A number or flag of the same type is written where it is: no new
    // value made and the old one freed.
    case 'l': {
      const int64_t i = int_at(w);
      if (i >= 0 ? out.type() != Dict::value_t::number_unsigned : out.type() != Dict::value_t::number_integer) break;
      if (i >= 0)
        *out.get_ptr<Dict::number_unsigned_t*>() = static_cast<uint64_t>(i);
      else
        *out.get_ptr<Dict::number_integer_t*>() = i;
      return;
    }
    case 'u':
      if (out.type() != Dict::value_t::number_unsigned) break;
      *out.get_ptr<Dict::number_unsigned_t*>() = uint_at(w);
      return;
    case 'd':
      if (out.type() != Dict::value_t::number_float) break;
      *out.get_ptr<Dict::number_float_t*>() = real_at(w);
      return;
    case 't':
    case 'f':
      if (out.type() != Dict::value_t::boolean) break;
      *out.get_ptr<Dict::boolean_t*>() = letter(*w) == 't';
      return;
    default: break;
  }
  fill(line, w, out);
}

}  // namespace

void assign(Dict& out, const JsonView& value) {
  if (Word w = word_of(value))
    refill(*JsonViewAccess::line(value), w, out);
  else
    out = nullptr;
}

void assign_text(Dict& out, std::string_view text) {
  if (out.is_string())
    out.get_ref<std::string&>().assign(text);
  else
    out = text;
}

double JsonView::number() const { return kind() == Kind::Number ? as_double(_w) : 0.0; }

std::optional<JsonView> JsonView::find(const JsonKey& key) const {
  Word v = value_of(*this, key);
  if (!v) return std::nullopt;
  // The key as the line spells it: a view of the line names nothing else.
  return JsonView(v, _line, _line->string_at(v[-1]));
}

std::optional<JsonView> find(const JsonView& d, const JsonKey& key) { return d.find(key); }

bool has(const JsonView& d, const JsonKey& key) { return value_of(d, key) != nullptr; }

std::optional<int64_t> value_int64(const JsonView& value) {
  Word w = word_of(value);
  return w ? lenient(w) : std::nullopt;
}

int get_int(const JsonView& d, const JsonKey& key, int def) {
  Word v = value_of(d, key);
  const auto n = v ? lenient(v) : std::nullopt;
  return n ? clamp_int(*n) : def;
}

int64_t get_int64(const JsonView& d, const JsonKey& key, int64_t def) {
  Word v = value_of(d, key);
  return v ? lenient(v).value_or(def) : def;
}

double get_float(const JsonView& d, const JsonKey& key, double def) {
  Word v = value_of(d, key);
  if (!v || !is_number(v)) return def;
  const double x = as_double(v);
  return std::isfinite(x) ? x : def;
}

std::string get_str(const JsonView& d, const JsonKey& key, std::string_view def) {
  Word v = value_of(d, key);
  return std::string(v && letter(*v) == '"' ? JsonViewAccess::line(d)->string_at(*v) : def);
}

bool get_bool(const JsonView& d, const JsonKey& key, bool def) {
  Word v = value_of(d, key);
  if (!v) return def;
  const char k = letter(*v);
  return k == 't' ? true : k == 'f' ? false : def;
}

std::string get_id_str(const JsonView& d, const JsonKey& key, std::string_view def) {
  Word v = value_of(d, key);
  if (!v) return std::string(def);
  switch (letter(*v)) {
    case '"': return std::string(JsonViewAccess::line(d)->string_at(*v));
    case 'l': return std::to_string(int_at(v));
    case 'u': return std::to_string(uint_at(v));
    case 'd': {
      const double f = real_at(v);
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
  if (Word w = word_of(value)) fill(*JsonViewAccess::line(value), w, out);
  return out;
}

Dict dict_ref(const JsonView& d, const JsonKey& key) {
  Word v = value_of(d, key);
  if (!v || letter(*v) != '{') return Dict::object();
  Dict out;
  fill(*JsonViewAccess::line(d), v, out);
  return out;
}

Dict array_ref(const JsonView& d, const JsonKey& key) {
  Word v = value_of(d, key);
  if (!v || letter(*v) != '[') return Dict::array();
  Dict out;
  fill(*JsonViewAccess::line(d), v, out);
  return out;
}

namespace {

// One look at every value of a line, writing nothing but what it notes:
// the facts, whether an integer reads 0, and whether the root gives a key
// twice.
struct Survey {
  const Line& line;
  JsonLineFacts& facts;
  bool zero_int = false;  // some integer reads 0: the text may spell it "-0"
  size_t text_bits = 0;

  void note_short(std::string_view key, Word w) {
    if (facts.short_keyed < JsonLineFacts::SHORT_KEYED) facts.listed[facts.short_keyed] = {key, w};
    ++facts.short_keyed;
  }
  // The value at `w`, under `key`.
  void value(Word w, std::string_view key) {
    switch (letter(*w)) {
      case '{': {
        Word const end = line.close_of(w);
        for (Word p = w + 1; p < end; p = line.after(p + 1)) value(p + 1, line.string_at(*p));
        return;
      }
      case '[': {
        Word const end = line.close_of(w);
        for (Word p = w + 1; p < end; p = line.after(p)) value(p, key);
        return;
      }
      case '"': text_bits |= line.string_at(*w).size(); break;
      case 'l': zero_int |= w[1] == 0; break;
      default: break;
    }
    if (key.size() == 1) [[unlikely]] note_short(key, w);
  }

  // The root at `w`, its fields listed in the line unless it gives a key
  // twice or has more than the list holds (it is searched whole then).
  void root(Line& out, Word w) {
    out.root_listed = false;
    out.field_count = 0;
    out.key_bits = 0;
    out.cursor = 0;
    if (letter(*w) != '{') {
      value(w, {});
      return;
    }
    Word const end = line.close_of(w);
    size_t n = 0;
    uint64_t seen = 0;
    bool listed = true;
    for (Word p = w + 1; p < end; ++n) {
      const std::string_view k = line.string_at(*p);
      Word const v = p + 1;
      // Most of a root's values are texts and numbers: those are noted
      // here, without a call.
      switch (letter(*v)) {
        case '"':
          text_bits |= line.string_at(*v).size();
          p = v + 1;
          break;
        case 'l':
          zero_int |= v[1] == 0;
          p = v + 2;
          break;
        case 'u':
        case 'd': p = v + 2; break;
        case '{':
        case '[': p = line.after(v); break;
        default: p = v + 1; break;
      }
      if (Line::holds(*v)) [[unlikely]]
        value(v, k);
      else if (k.size() == 1) [[unlikely]]
        note_short(k, v);
      if (!listed) continue;
      if (n == Line::LISTED) {
        listed = false;
        continue;
      }
      const json_line::KeyPrint print = json_line::KeyPrint::of_padded(k.data(), k.size());
      const uint64_t bit = json_line::print_bit(print);
      // Only a key whose bit was met is looked for among the earlier ones.
      if (seen & bit) [[unlikely]]
        for (size_t i = 0; i < n; ++i)
          if (out.fields[i].print == print &&
              (print.size <= json_line::KeyPrint::EXACT || same_key(line.string_at(out.fields[i].value[-1]), k)))
            listed = false;
      seen |= bit;
      out.fields[n] = {print, v};
    }
    if (!listed) return;
    out.field_count = n;
    out.key_bits = seen;
    out.root_listed = true;
  }
};

}  // namespace

struct JsonLineReader::Impl {
  simdjson::dom::parser parser;
  Line line;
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
  const simdjson::dom::document& doc = _impl->parser.doc;
  Line& line = _impl->line;
  line.tape = doc.tape.get();
  line.strings = doc.string_buf.get();
  // The root's word follows the tape's opening one.
  line.root = line.tape + 1;
  JsonLineFacts& facts = _impl->facts;
  facts.short_keyed = 0;
  facts.line = &line;
  Survey survey{line, facts};
  survey.root(line, line.root);
  if (survey.zero_int && json_simd::spells_negative_zero(text)) return std::nullopt;
  facts.text_bits = survey.text_bits;
  return JsonView(line.root, &line, {});
}

const JsonLineFacts& JsonLineReader::facts() const { return _impl->facts; }

JsonView JsonLineFacts::value(size_t i) const { return JsonView(listed[i].word, line, listed[i].key); }

}  // namespace engine
