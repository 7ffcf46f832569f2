#pragma once
// The lines of a broken or hostile server, made from one well-formed line of
// every message type the dispatcher handles (message_samples): each line a
// sample spoiled one way, in a fixed order from a seed, so a failing run
// can be replayed.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::test {

class MalformedFlood {
 public:
  // The ways a line is spoiled, one a line in turn with the types.
  enum class Spoil : uint8_t {
    NoFields,         // only the type
    OtherKinds,       // every field a value of another kind
    Nulls,            // every field null
    OneHugeField,     // one field of HUGE_TEXT characters
    AllHugeTexts,     // every text field of HUGE_TEXT characters
    DeepArray,        // one field an array nested DEEP levels
    OddUnicode,       // texts of controls, lone surrogates' escapes, joiners, bidi marks
    ExtraFields,      // EXTRA_FIELDS fields nobody reads
    OneFieldMissing,  // one field left out
    Negative,         // every number negated (and the largest of its kind)
    NotJson,          // a cut or garbled line (about 3 %)
    COUNT
  };
  static constexpr size_t HUGE_TEXT = 65536;
  static constexpr int DEEP = 256;
  static constexpr int EXTRA_FIELDS = 50;

  explicit MalformedFlood(uint64_t seed = 1);
  // Over the types `keep` accepts only (to find which family holds on to
  // what the flood sends).
  MalformedFlood(uint64_t seed, const std::function<bool(const std::string& type)>& keep);
  // The next line, without its newline.
  std::string next();
  // How the last line was made ("player_move/OneHugeField").
  const std::string& last_kind() const { return _last_kind; }
  // The number of message types the flood goes over.
  size_t types() const { return _samples.size(); }

 private:
  std::string spoil(std::string_view line, Spoil how);
  std::vector<const std::pair<std::string, std::string>*> _samples;
  std::mt19937_64 _rng;
  size_t _type = 0;
  uint32_t _round = 0;
  std::string _last_kind;
};

}  // namespace engine::test
