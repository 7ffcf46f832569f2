/*
 * Turns well-formed sample messages into broken lines, one for each call of next(). The sample
 * index advances on each call and the round number whenever the samples run out; together they
 * select the spoil. The round also picks variants within some spoils, while the generator decides
 * which lines become non-JSON and which field is singled out. Each call advances this state, so
 * replaying a line means repeating the calls before it with the same seed and filter.
 */
#include "support/flood_lines.h"

#include <string>
#include <vector>

#include "engine/io/dict.h"
#include "support/message_samples.h"

namespace engine::test {

namespace {

// Indexed by the value of Spoil, so both lists must keep the same order. NotJson has to stay last
// before COUNT, because next() leaves it out of the rotation by taking the remainder by COUNT - 1.
const char* const SPOIL_NAMES[] = {"NoFields",     "OtherKinds",  "Nulls",           "OneHugeField",
                                   "AllHugeTexts", "DeepArray",   "OddUnicode",      "ExtraFields",
                                   "OneFieldMissing", "Negative", "NotJson"};

// A value of another kind than `v`: a text for a number, an object for a
// text, a number for a record, and so on.
Dict other_kind(const Dict& v, uint32_t round) {
  if (v.is_string()) return (round & 1) ? Dict(Dict::object({{"x", 1}})) : Dict(12345);
  // The text "1e999" looks like a number but lies beyond the range of a double.
  if (v.is_number()) return (round & 1) ? Dict(Dict::array({1, 2})) : Dict("1e999");
  if (v.is_boolean()) return Dict("verdadeiro");
  if (v.is_array()) return (round & 1) ? Dict("lista") : Dict(Dict::object({{"0", "a"}}));
  if (v.is_object()) return (round & 1) ? Dict(7) : Dict(Dict::array({Dict::object()}));
  // A null field ends up here.
  return Dict(false);
}

std::string odd_text(uint32_t round) {
  // C0 and C1 controls, a newline, bidi overrides, joiners, a BOM, the
  // replacement character and a private-use one, combining marks, astral
  // characters.
  static const char* const TEXTS[] = {
      "a\nb\r\x1b[31mvermelho\x07", "\xe2\x80\xae" "abc\xe2\x80\xac", "\xef\xbb\xbf\xe2\x80\x8d\xe2\x80\x8c",
      "\xef\xbf\xbd\xee\x80\x80", "e\xcc\x81\xcc\x81\xcc\x81\xcc\x81", "\xf0\x9f\x98\x80\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa9",
      "\xc2\x85\xc2\x9b" "c1"};
  // The index wraps around the table: with seven texts, round 9 takes index 2.
  return TEXTS[round % (sizeof TEXTS / sizeof *TEXTS)];
}

Dict negated(const Dict& v, uint32_t round) {
  // Integers are tested first because is_number() accepts them too. The extra -1 makes zero
  // negative as well: 0 becomes -1 and 5 becomes -6.
  if (v.is_number_integer()) return (round & 1) ? Dict(INT64_MIN) : Dict(-v.get<int64_t>() - 1);
  if (v.is_number()) return (round & 1) ? Dict(-1.7e308) : Dict(-v.get<double>());
  if (v.is_array()) {
    Dict out = Dict::array();
    for (const auto& e : v) out.push_back(negated(e, round));
    return out;
  }
  if (v.is_object()) {
    Dict out = Dict::object();
    for (const auto& [k, e] : v.items()) out[k] = negated(e, round);
    return out;
  }
  // Texts, booleans and nulls come back unchanged, so a message without numbers keeps its values.
  return v;
}

void huge_texts(Dict& v, const std::string& huge) {
  if (v.is_string()) {
    v = huge;
  } else if (v.is_array() || v.is_object()) {
    for (auto& e : v) huge_texts(e, huge);
  }
}

}  // namespace

MalformedFlood::MalformedFlood(uint64_t seed) : MalformedFlood(seed, [](const std::string&) { return true; }) {}

// Stores pointers to the entries of message_samples(), so that list must stay in place. `keep`
// must accept at least one type, since next() indexes the samples without a check.
MalformedFlood::MalformedFlood(uint64_t seed, const std::function<bool(const std::string& type)>& keep) : _rng(seed) {
  for (const auto& sample : message_samples())
    if (keep(sample.first)) _samples.push_back(&sample);
}

// Outside the non-JSON share, the spoil is the sum of round and type index modulo 10: round 2 with
// type 9 gives 11 % 10 = 1, OtherKinds. The next round moves that type on to Nulls.
std::string MalformedFlood::next() {
  const auto& [type, line] = *_samples[_type];
  // About 3 % of the lines are no JSON at all; the rest go through the
  // other spoils in turn, each type meeting each of them.
  const Spoil how = _rng() % 100 < 3 ? Spoil::NotJson
                                     : static_cast<Spoil>((_round + _type) % (static_cast<size_t>(Spoil::COUNT) - 1));
  _last_kind = type + "/" + SPOIL_NAMES[static_cast<size_t>(how)];
  std::string out = spoil(line, how);
  // Advanced only after spoil() has run, since that reads `_round`; all samples of one pass share
  // the same number.
  if (++_type == _samples.size()) {
    _type = 0;
    ++_round;
  }
  return out;
}

std::string MalformedFlood::spoil(std::string_view line, Spoil how) {
  // The result is dereferenced unchecked, so each sample must be valid JSON.
  Dict msg = *parse_json(line);
  const std::string type = get_str(msg, "type");
  std::vector<std::string> keys;
  // `type` is kept out of the list, so the spoils that change fields still leave a line naming its
  // message.
  for (const auto& [k, v] : msg.items())
    if (k != "type") keys.push_back(k);
  // Without other fields the made-up name is used, and OneHugeField and DeepArray then add it as a
  // new field. No random number is drawn in that case.
  const std::string pick = keys.empty() ? std::string("campo") : keys[_rng() % keys.size()];
  switch (how) {
    case Spoil::NoFields:
      msg = Dict{{"type", type}};
      break;
    case Spoil::OtherKinds:
      for (const auto& k : keys) msg[k] = other_kind(msg[k], _round);
      break;
    case Spoil::Nulls:
      for (const auto& k : keys) msg[k] = nullptr;
      break;
    case Spoil::OneHugeField:
      msg[pick] = std::string(HUGE_TEXT, static_cast<char>('a' + _round % 26));
      break;
    case Spoil::AllHugeTexts: {
      const std::string huge(HUGE_TEXT, 'z');
      for (const auto& k : keys) huge_texts(msg[k], huge);
      break;
    }
    case Spoil::DeepArray: {
      Dict deep = Dict::array({1});
      // Starts from one level and wraps it 255 times, which makes DEEP levels in all.
      for (int i = 1; i < DEEP; ++i) deep = Dict::array({std::move(deep)});
      msg[pick] = std::move(deep);
      break;
    }
    case Spoil::OddUnicode:
      // Only top-level texts are replaced. Adding the key length lets fields of one message get
      // different texts.
      for (const auto& k : keys)
        if (msg[k].is_string()) msg[k] = odd_text(_round + static_cast<uint32_t>(k.size()));
      break;
    case Spoil::ExtraFields:
      for (int i = 0; i < EXTRA_FIELDS; ++i) msg["extra_" + std::to_string(i)] = odd_text(static_cast<uint32_t>(i));
      break;
    case Spoil::OneFieldMissing:
      if (!keys.empty()) msg.erase(pick);
      break;
    case Spoil::Negative:
      for (const auto& k : keys) msg[k] = negated(msg[k], _round);
      break;
    case Spoil::NotJson: {
      // An odd round returns the first half, so 80 bytes become 40 and the closing brace is lost.
      // An even round overwrites each opening brace and quote.
      std::string text = msg.dump();
      // Cut short, or with its braces garbled.
      if (_round & 1) return text.substr(0, text.size() / 2);
      for (char& c : text)
        if (c == '{' || c == '"') c = '\x01';
      return text;
    }
    case Spoil::COUNT:
      break;
  }
  // dump() escapes control characters inside texts, so a newline in a value does not split the
  // line.
  return msg.dump();
}

}  // namespace engine::test
