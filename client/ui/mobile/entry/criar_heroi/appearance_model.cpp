/*
 * Keeps the look being edited and the tabs that edit it. enter must come first, since it stores
 * the race and sex that roll reuses and builds the tabs that the other methods read. Each field
 * carries a pointer to a string member of the customization, so current, choose, step and head
 * work on any feature without knowing which it is. Indexes outside the lists are ignored or
 * reported as -1.
 */
#include "client/ui/mobile/entry/criar_heroi/appearance_model.h"

#include <algorithm>

#include "client/ui/creation/create_texts.h"
#include "engine/core/format.h"

namespace client {

using C = LPCCustomization;

std::vector<AppearanceModel::Tab> AppearanceModel::tabs_for(std::string_view sex, std::string_view race_name) {
  // Each row gives the label, the member it edits, the allowed ids and the context for their
  // labels. Only the hair styles depend on the sex.
  std::vector<Tab> t = {
      {"Cabelo", {{"ESTILO", &C::hair_style, C::HAIR_STYLES(sex), "hair"}, {"COR", &C::hair_color, C::HAIR_COLORS(), ""}}},
      {"Barba", {{"BARBA", &C::beard_style, C::BEARD_STYLES(), "beard"}}},
      {"Olhos", {{"COR DOS OLHOS", &C::eye_color, C::EYE_COLORS(), "eye"}}},
      {"Nariz", {{"NARIZ", &C::nose_style, C::NOSE_STYLES(), "nose"}}},
      {"Boca",
       {{"FORMATO", &C::mouth_style, C::MOUTH_STYLES(), ""}, {"COR", &C::mouth_color, C::MOUTH_COLORS(), "mouthc"}}},
      {"Orelhas", {{"ORELHAS", &C::ears_style, C::EAR_STYLES(), "ears"}}},
  };
  if (race_name == "Human") t.push_back({"Expressão", {{"EXPRESSÃO", &C::face_expression, C::EXPRESSIONS(), ""}}});
  return t;
}

std::string AppearanceModel::option_label(std::string_view context, std::string_view id) {
  if (context == "ears") return C::ear_label(id);
  return CreateTexts::option(id, context);
}

std::string AppearanceModel::key_for(std::string_view race_name, std::string_view sex) {
  return engine::format("%s|%s", {std::string(race_name), std::string(sex)});
}

bool AppearanceModel::enter(std::string_view race_name, std::string_view sex, engine::Rng* gen) {
  _race = std::string(race_name);
  _sex = std::string(sex);
  const std::string key = key_for(race_name, sex);
  // Returning with the same race and sex keeps the player's edits; a different pair replaces the
  // whole look.
  const bool rolled = !_look || key != _key;
  if (rolled) {
    _look = C::random_for(sex, race_name, gen);
    _key = key;
  }
  _tabs = tabs_for(sex, race_name);
  // Leaving a human on the seventh tab, index 6, for another race leaves six tabs, so the index
  // drops to 5. There are always at least six, so the upper bound is never negative.
  _tab = std::clamp(_tab, 0, int(_tabs.size()) - 1);
  return rolled;
}

void AppearanceModel::roll(engine::Rng* gen) { _look = C::random_for(_sex, _race, gen); }

void AppearanceModel::set_tab(int index) {
  if (index >= 0 && index < int(_tabs.size())) _tab = index;
}

const std::vector<AppearanceModel::Field>& AppearanceModel::fields() const {
  // Static, so the returned reference stays valid when no tabs exist yet.
  static const std::vector<Field> none;
  return _tabs.empty() ? none : _tabs[size_t(_tab)].fields;
}

int AppearanceModel::current(size_t field) const {
  const auto& f = fields();
  if (field >= f.size() || !_look) return -1;
  const auto& opts = f[field].options;
  const auto it = std::find(opts.begin(), opts.end(), (*_look).*(f[field].key));
  return it == opts.end() ? -1 : int(it - opts.begin());
}

void AppearanceModel::choose(size_t field, size_t option) {
  const auto& f = fields();
  if (field >= f.size() || option >= f[field].options.size() || !_look) return;
  (*_look).*(f[field].key) = f[field].options[option];
}

void AppearanceModel::step(size_t field, int by) {
  const auto& f = fields();
  if (field >= f.size() || f[field].options.empty()) return;
  const int n = int(f[field].options.size());
  // A value not in the list steps from before its first entry.
  const int at = current(field);
  // With five options, an unlisted value goes to 0 on +1 (from -1) and to 4 on -1 (from 0);
  // starting at -1 both ways would give 3.
  const int from = at < 0 ? (by > 0 ? -1 : 0) : at;
  // The remainder can be negative in C++, so n is added before the second one: from 0 by -1 with
  // five options, -1 becomes 4.
  choose(field, size_t(((from + by) % n + n) % n));
}

std::string AppearanceModel::head(size_t field) const {
  const auto& f = fields();
  if (field >= f.size() || !_look) return {};
  return engine::format("%s · %s",
                        {std::string(f[field].label), option_label(f[field].context, (*_look).*(f[field].key))});
}

}  // namespace client
