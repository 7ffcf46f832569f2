/*
 * Holds the choices of hair, beard, ears, nose, eyes and mouth, and turns one set of choices into
 * JSON text and back or draws one at random. The hair table feeds HAIR_STYLES(), which filters it
 * by sex and groups it by the length read from each id; random_for() then picks from that list and
 * its siblings. Saved text is parsed into a dictionary first, so both forms of input fill the
 * fields in one place. The tables are constant, and the random generator is the only state a
 * caller may share.
 */
#include "client/lpc/lpc_customization.h"

#include <algorithm>

#include "engine/io/dict.h"

namespace client {

using engine::Dict;
using S = LPCCustomization::Sex;

namespace {

using List = std::vector<std::string>;

// The array size is part of the type: 21 styles for either sex, 29 male and 34 female make 84.
// Change the number here and in the accessor together with the rows, since a missing row would
// leave an entry with an empty id.
constexpr std::array<LPCCustomization::HairStyle, 84> HAIR{{
    // Either sex.
    {"afro", S::Any}, {"bangs", S::Any}, {"bangsshort", S::Any}, {"curls_large", S::Any},
    {"curly_long", S::Any}, {"curly_short", S::Any}, {"curly_short2", S::Any}, {"curtains", S::Any},
    {"curtains_long", S::Any}, {"dreadlocks_long", S::Any}, {"jewfro", S::Any}, {"long", S::Any},
    {"longhawk", S::Any}, {"page", S::Any}, {"page2", S::Any}, {"parted_side_bangs", S::Any},
    {"parted_side_bangs2", S::Any}, {"single", S::Any}, {"swoop", S::Any}, {"swoop_side", S::Any},
    {"twists_straight", S::Any},
    // Male only.
    {"balding", S::Male}, {"bedhead", S::Male}, {"buzzcut", S::Male}, {"cornrows", S::Male},
    {"cowlick", S::Male}, {"cowlick_tall", S::Male}, {"dreadlocks_short", S::Male}, {"flat_top_fade", S::Male},
    {"flat_top_straight", S::Male}, {"high_and_tight", S::Male}, {"messy1", S::Male}, {"messy2", S::Male},
    {"messy3", S::Male}, {"mop", S::Male}, {"natural", S::Male}, {"parted", S::Male}, {"parted2", S::Male},
    {"parted3", S::Male}, {"plain", S::Male}, {"relm_short", S::Male}, {"shorthawk", S::Male},
    {"spiked", S::Male}, {"spiked2", S::Male}, {"spiked_beehive", S::Male}, {"spiked_liberty", S::Male},
    {"spiked_liberty2", S::Male}, {"spiked_porcupine", S::Male}, {"twists_fade", S::Male}, {"unkempt", S::Male},
    // Female only.
    {"bangs_bun", S::Female}, {"bangslong", S::Female}, {"bangslong2", S::Female}, {"bob", S::Female},
    {"bob_side_part", S::Female}, {"braid", S::Female}, {"braid2", S::Female}, {"bunches", S::Female},
    {"curls_large_xlong", S::Female}, {"half_up", S::Female}, {"halfmessy", S::Female},
    {"high_ponytail", S::Female}, {"idol", S::Female}, {"lob", S::Female}, {"long_band", S::Female},
    {"long_center_part", S::Female}, {"long_messy", S::Female}, {"long_messy2", S::Female},
    {"long_straight", S::Female}, {"long_tied", S::Female}, {"loose", S::Female}, {"pigtails", S::Female},
    {"pigtails_bangs", S::Female}, {"pixie", S::Female}, {"ponytail", S::Female}, {"ponytail2", S::Female},
    {"princess", S::Female}, {"relm_xlong", S::Female}, {"sara", S::Female}, {"shoulderl", S::Female},
    {"shoulderr", S::Female}, {"wavy", S::Female}, {"xlong", S::Female}, {"xlong_wavy", S::Female},
}};

// Tested in this order: a long marker wins over a short one.
constexpr std::string_view LONG_MARKS[] = {"long",   "ponytail", "braid",   "pigtails",    "wavy",
                                           "loose",  "shoulder", "princess", "sara",       "bunches",
                                           "half_up", "curls_large", "twists_straight", "single"};
// Reached only when no long marker matched. "short" also catches ids such as bangsshort and
// curly_short2; an id that meets neither list, such as bob, counts as medium.
constexpr std::string_view SHORT_MARKS[] = {"buzzcut", "balding",    "cornrows", "flat_top", "high_and_tight",
                                            "spiked",  "pixie",      "shorthawk", "relm_short", "short",
                                            "unkempt", "bedhead",    "cowlick",  "plain",    "natural",
                                            "afro",    "jewfro"};

// The first column holds the ids of EAR_STYLES(), the second the text shown to the player.
constexpr std::string_view EAR_LABELS[][2] = {
    {"none", "Padrão da raça"}, {"elven", "Pontuda pequena"}, {"medium", "Pontuda média"},
    {"long", "Pontuda longa"},  {"big", "Redonda grande"},    {"down", "Caída"},
};

// Members arrive as any JSON value; each field keeps its text form.
std::optional<std::string> member_text(const Dict& obj, std::string_view key) {
  // A missing key gives nullopt, which lets the caller keep its default; a number such as 3
  // becomes the text "3".
  const Dict* v = engine::find(obj, key);
  if (!v) return std::nullopt;
  if (v->is_string()) return v->get<std::string>();
  return engine::to_compact(*v);
}

// The list must not be empty, as its size is the divisor.
std::string pick(const List& list, engine::Rng& rng) { return list[rng.randi() % list.size()]; }

}  // namespace

const std::array<LPCCustomization::HairStyle, 84>& LPCCustomization::HAIR_STYLE_TABLE() { return HAIR; }

// An empty sex lets all 84 styles through, "male" gives 50 and "female" 55, each with "none" added
// in front. Any other text matches no sexed row and leaves the 21 shared styles.
std::vector<std::string> LPCCustomization::HAIR_STYLES(std::string_view sex) {
  List groups[3];
  for (const HairStyle& h : HAIR) {
    const bool allowed = sex.empty() || h.sex == S::Any || (h.sex == S::Male && sex == "male") ||
                         (h.sex == S::Female && sex == "female");
    // The length is used directly as the group's index, so the three length constants must stay
    // within 0 to 2; their values also set the order in which the groups are listed.
    if (allowed) groups[hair_length(h.id)].emplace_back(h.id);
  }
  List out{"none"};
  for (List& g : groups) {
    // Sorting happens inside each group, so the lengths stay together and "none" stays first.
    std::sort(g.begin(), g.end());  // byte order is code order for these ids
    out.insert(out.end(), g.begin(), g.end());
  }
  return out;
}

std::vector<std::string> LPCCustomization::HAIR_COLORS() {
  return {"blonde", "black",  "chestnut", "red",   "ginger", "gray",       "white",  "platinum",
          "dark_brown", "light_brown", "sandy", "carrot", "strawberry", "blue", "green", "pink",
          "purple", "orange", "navy",     "violet", "rose",   "ash",        "raven",  "gold"};
}
std::vector<std::string> LPCCustomization::NATURAL_HAIR_COLORS() {
  return {"blonde", "black", "chestnut", "dark_brown", "light_brown", "red", "ginger", "gray", "sandy"};
}
// "none" must stay first: random_for() drops the first entry to be sure of a real beard.
std::vector<std::string> LPCCustomization::BEARD_STYLES() {
  return {"none",           "beard_basic",    "beard_medium",       "beard_trimmed",
          "beard_winter_male", "mustache_basic", "mustache_handlebar", "mustache_french"};
}
std::vector<std::string> LPCCustomization::EAR_STYLES() { return {"none", "elven", "medium", "long", "big", "down"}; }
std::vector<std::string> LPCCustomization::NOSE_STYLES() {
  return {"none", "big", "button", "straight", "elderly", "large"};
}
std::vector<std::string> LPCCustomization::MOUTH_STYLES() {
  return {"neutral", "small", "wide", "smile", "frown", "open", "none"};
}
std::vector<std::string> LPCCustomization::MOUTH_COLORS() { return {"natural", "rose", "red", "dark", "purple"}; }
std::vector<std::string> LPCCustomization::EYE_COLORS() {
  return {"none", "blue", "brown", "gray", "green", "orange", "purple", "red"};
}
std::vector<std::string> LPCCustomization::EXPRESSIONS() { return {"none", "neutral", "happy", "sad", "anger"}; }

// Markers match anywhere in the id, so a new style is sorted by its name alone. longhawk is long
// through "long", while shorthawk passes the whole long list and becomes short.
int LPCCustomization::hair_length(std::string_view style) {
  for (std::string_view m : LONG_MARKS)
    if (style.find(m) != std::string_view::npos) return LONG;
  for (std::string_view m : SHORT_MARKS)
    if (style.find(m) != std::string_view::npos) return SHORT;
  return MEDIUM;
}

// An id without a label is shown as it is.
std::string LPCCustomization::ear_label(std::string_view id) {
  for (const auto& row : EAR_LABELS)
    if (row[0] == id) return std::string(row[1]);
  return std::string(id);
}

std::string LPCCustomization::default_hair_style(std::string_view sex) { return sex == "female" ? "long" : "parted"; }

// Mouth style, mouth colour and expression are not taken here and keep the struct's defaults.
LPCCustomization LPCCustomization::create(std::string hair, std::string hair_col, std::string beard,
                                          std::string ears, std::string nose, std::string eye_col) {
  LPCCustomization c;
  c.hair_style = std::move(hair);
  c.hair_color = std::move(hair_col);
  c.beard_style = std::move(beard);
  c.ears_style = std::move(ears);
  c.nose_style = std::move(nose);
  c.eye_color = std::move(eye_col);
  return c;
}

// The keys are the ones from_json() looks up, so a new field has to be added in both. They are
// written sorted, so equal choices give equal text.
std::string LPCCustomization::to_json() const {
  Dict d = Dict::object();
  d["hair_style"] = hair_style;
  d["hair_color"] = hair_color;
  d["beard_style"] = beard_style;
  d["ears_style"] = ears_style;
  d["nose_style"] = nose_style;
  d["eye_color"] = eye_color;
  d["mouth_style"] = mouth_style;
  d["mouth_color"] = mouth_color;
  d["face_expression"] = face_expression;
  return engine::to_sorted_compact(d);
}

std::optional<LPCCustomization> LPCCustomization::from_json(std::string_view text) {
  auto parsed = engine::parse_object(text);
  if (!parsed) return std::nullopt;
  return from_json(*parsed);
}

std::optional<LPCCustomization> LPCCustomization::from_json(const Dict& data) {
  // A dictionary value may itself be a string of JSON text. The explicit view selects the text
  // overload, which parses it and comes back here with the result.
  if (data.is_string()) return from_json(std::string_view(data.get_ref<const std::string&>()));
  // An empty object counts as no customization, so the caller gets nullopt and not a set of
  // defaults.
  if (!data.is_object() || data.empty()) return std::nullopt;
  LPCCustomization c;
  // The pointers aim into the local c, which therefore has to stay in place until the loop ends.
  // Keys outside this table are ignored, and {"hair_style":"bob"} changes the hair alone.
  const std::pair<const char*, std::string*> fields[] = {
      {"hair_style", &c.hair_style},       {"hair_color", &c.hair_color},   {"beard_style", &c.beard_style},
      {"ears_style", &c.ears_style},       {"nose_style", &c.nose_style},   {"eye_color", &c.eye_color},
      {"mouth_style", &c.mouth_style},     {"mouth_color", &c.mouth_color}, {"face_expression", &c.face_expression},
  };
  for (const auto& [key, field] : fields)
    if (auto v = member_text(data, key)) *field = std::move(*v);
  return c;
}

// With a caller's generator the result depends on the order and number of draws, so moving or
// adding one changes what a given seed yields. Ears and mouth colour are not drawn and keep their
// defaults.
LPCCustomization LPCCustomization::random_for(std::string_view sex, std::string_view race_name, engine::Rng* gen) {
  // Declared outside the branch because gen may point at it for the rest of the function.
  engine::Rng own(0);
  if (!gen) {
    own.randomize();
    gen = &own;
  }
  engine::Rng& rng = *gen;
  LPCCustomization c;
  List styles = HAIR_STYLES(sex);
  styles.erase(styles.begin());  // not "none"
  c.hair_style = pick(styles, rng);
  // The full list of 24 holds the 9 natural colours too, so a natural one comes up in about 0.9 +
  // 0.1 * 9 / 24, or 94%, of draws.
  c.hair_color = rng.randf() < 0.9 ? pick(NATURAL_HAIR_COLORS(), rng) : pick(HAIR_COLORS(), rng);
  // For "female" the test stops before randf(), so no number is used up and the later draws shift.
  // Otherwise each of the 7 beards has about a 5% chance.
  if (sex != "female" && rng.randf() < 0.35) {
    List beards = BEARD_STYLES();
    beards.erase(beards.begin());
    c.beard_style = pick(beards, rng);
  }
  c.nose_style = pick(NOSE_STYLES(), rng);
  c.eye_color = pick({"none", "blue", "brown", "gray", "green"}, rng);
  // "neutral" is listed twice to weigh it: 2 in 5, against 1 in 5 for each other mouth.
  c.mouth_style = pick({"neutral", "small", "smile", "wide", "neutral"}, rng);
  // Only the exact name "Human" draws here; each of the four expressions then comes up about one
  // time in ten, and other races keep the default.
  if (race_name == "Human" && rng.randf() < 0.4) c.face_expression = pick({"neutral", "happy", "sad", "anger"}, rng);
  return c;
}

}  // namespace client
