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

using json_line::int_at;
using json_line::real_at;
uint64_t uint_at(Word w) { return w[1]; }

}  // namespace

struct JsonViewAccess {
  static Word word(const JsonView& v) { return v._w; }
  static const Line* line(const JsonView& v) { return v._line; }
  static JsonView view(Word w, const Line* line, std::string_view key) { return JsonView(w, line, key); }
};

namespace {

Word word_of(const JsonView& v) { return JsonViewAccess::word(v); }

using json_line::lenient;

double as_double(Word w) {
  switch (letter(*w)) {
    case 'l': return static_cast<double>(int_at(w));
    case 'u': return static_cast<double>(uint_at(w));
    case 'd': return real_at(w);
    default: return 0.0;
  }
}

// The value under `key`; none when missing or null.
[[gnu::always_inline]] inline const uint64_t* value_of(const JsonView& d, const JsonKey& key) {
  return d.value_words(key);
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
[[gnu::hot]] void refill(const Line& line, Word w, Dict& out) {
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
        // Most fields are numbers of the type they held: written here.
        Word const v = p + 1;
        const Dict::value_t held = kv.second.type();
        const char kind = letter(*v);
        if (kind == 'd' && held == Dict::value_t::number_float) {
          *kv.second.get_ptr<Dict::number_float_t*>() = real_at(v);
          p = v + 2;
          continue;
        }
        if (kind == 'l' && held == Dict::value_t::number_unsigned && int_at(v) >= 0) {
          *kv.second.get_ptr<Dict::number_unsigned_t*>() = static_cast<uint64_t>(int_at(v));
          p = v + 2;
          continue;
        }
        refill(line, v, kv.second);
        p = line.after(v);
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

bool JsonView::_long_key_is(const uint64_t* value, const JsonKey& key) const {
  return same_key(_line->string_at(value[-1]), key.text);
}

const uint64_t* JsonView::_searched(const JsonKey& key) const {
  if (!_w || letter(*_w) != '{') return nullptr;
  Word const end = _line->close_of(_w);
  Word hit = nullptr;
  for (Word p = _w + 1; p < end; p = _line->after(p + 1))
    if (is_key(_line->string_at(*p), key)) hit = p + 1;
  return hit;
}

double JsonView::number() const { return kind() == Kind::Number ? as_double(_w) : 0.0; }

std::optional<int64_t> value_int64(const JsonView& value) {
  Word w = word_of(value);
  return w ? lenient(w) : std::nullopt;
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
// twice. Its walks are calls of their own: inlined in read(), the root's
// loop kept its state on the stack.
struct Survey {
  const Line& line;
  JsonLineFacts& facts;
  bool zero_int = false;  // some integer reads 0: the text may spell it "-0"
  size_t text_bits = 0;

  [[gnu::noinline]] void note_short(std::string_view key, Word w) {
    if (facts.short_keyed < JsonLineFacts::SHORT_KEYED) facts.listed[facts.short_keyed] = {key, w};
    ++facts.short_keyed;
  }
  // The value at `w`, under `key`.
  [[gnu::noinline, gnu::hot]] void value(Word w, std::string_view key) {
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
  [[gnu::noinline, gnu::hot]] void root(Line& out, Word w) {
    out.root_listed = false;
    out.field_count = 0;
    out.key_bits = 0;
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
      const unsigned slot = json_line::print_slot(print);
      const uint64_t bit = uint64_t{1} << slot;
      // Only a key whose bit was met is looked for, in its bucket.
      uint8_t before = 0;
      if (seen & bit) [[unlikely]] {
        before = out.head[slot];
        for (unsigned i = before; i; i = out.chain[i - 1])
          if (out.fields[i - 1].print == print &&
              (print.size <= json_line::KeyPrint::EXACT || same_key(line.string_at(out.fields[i - 1].value[-1]), k)))
            listed = false;
      }
      seen |= bit;
      out.fields[n] = {print, v};
      out.chain[n] = before;
      out.head[slot] = static_cast<uint8_t>(n + 1);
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
