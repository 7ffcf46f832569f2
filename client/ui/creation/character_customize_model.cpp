/*
 * Turns the race, class and sex stored in GameSession into a list of appearance rows and a random
 * starting look, then keeps that look and the typed name until confirmation. Each row carries a
 * pointer to the look's field it edits, so reading and choosing work for every option without a
 * switch. The constructor builds the rows before drawing the look. The name is trimmed on entry,
 * judged by one rule, and finally written back to the session together with the look.
 */
#include "client/ui/creation/character_customize_model.h"

#include <algorithm>

#include "client/session/game_session.h"
#include "client/ui/creation/create_texts.h"
#include "client/util/i18n_pt.h"
#include "engine/core/format.h"
#include "engine/core/utf8.h"

namespace client {

// _race_name reads _race, which works because _race is declared earlier in the class and so is
// initialised first. Without a race it becomes "Human", and a sex other than "female" becomes
// "male".
CharacterCustomizeModel::CharacterCustomizeModel(const GameSession& session, engine::Rng* gen)
    : _race(session.selected_race),
      _class(session.selected_class),
      _sex(session.selected_sex == "female" ? "female" : "male"),
      _race_name(_race ? _race->race_name : "Human") {
  // _build_rows() reads _sex and _race_name, so both have to be settled before this call.
  _build_rows();
  randomize(gen);
}

void CharacterCustomizeModel::_build_rows() {
  using C = LPCCustomization;
  // Captions are made in the order of the ids, so one entry index fits both vectors.
  auto row = [this](std::string label, std::string C::*field, std::vector<std::string> ids, auto caption) {
    Row r{std::move(label), field, std::move(ids), {}};
    for (const std::string& id : r.ids) r.captions.push_back(caption(id));
    _rows.push_back(std::move(r));
  };
  auto in = [](const char* context) { return [context](const std::string& id) { return CreateTexts::option(id, context); }; };
  row("Cabelo:", &C::hair_style, C::HAIR_STYLES(_sex),
      [](const std::string& id) { return id == "none" ? std::string("Careca") : CreateTexts::option(id, "hair"); });
  row("Cor do cabelo:", &C::hair_color, C::HAIR_COLORS(), in(""));
  row("Barba:", &C::beard_style, C::BEARD_STYLES(), in("beard"));
  row("Orelhas:", &C::ears_style, C::EAR_STYLES(), [](const std::string& id) { return C::ear_label(id); });
  row("Nariz:", &C::nose_style, C::NOSE_STYLES(), in("nose"));
  row("Boca:", &C::mouth_style, C::MOUTH_STYLES(), in(""));
  row("Cor da boca:", &C::mouth_color, C::MOUTH_COLORS(), in("mouthc"));
  row("Cor dos olhos:", &C::eye_color, C::EYE_COLORS(), in("eye"));
  // Being the last row, this one can be left out for other races without moving the indexes of the
  // rows before it.
  if (_race_name == "Human") row("Expressão:", &C::face_expression, C::EXPRESSIONS(), in(""));
}

int CharacterCustomizeModel::entry_of(size_t row) const {
  if (row >= _rows.size()) return -1;
  const Row& r = _rows[row];
  // Looks up the value that the row's field pointer selects in the current look. With ids {"a",
  // "b"} and a stored "b" the result is 1.
  const auto it = std::find(r.ids.begin(), r.ids.end(), _look.*r.field);
  return it == r.ids.end() ? -1 : static_cast<int>(it - r.ids.begin());
}

void CharacterCustomizeModel::choose(size_t row, size_t entry) {
  // An index out of range leaves the look as it was.
  if (row >= _rows.size() || entry >= _rows[row].ids.size()) return;
  _look.*_rows[row].field = _rows[row].ids[entry];
}

void CharacterCustomizeModel::randomize(engine::Rng* gen) {
  // Replaces the whole look, so earlier choices made through choose() are lost.
  _look = LPCCustomization::random_for(_sex, _race_name, gen);
  if (_race_name != "Human") _look.face_expression = "none";  // no expression row for it
}

std::string CharacterCustomizeModel::trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

bool CharacterCustomizeModel::name_follows_rule(std::string_view name) {
  if (!engine::is_valid_utf8(name)) return false;
  // Length is counted in code points, not bytes: "José" is 4 long although it takes 5 bytes.
  const std::u32string cps = engine::utf8_decode(name);
  if (cps.size() < size_t(SHORTEST_NAME) || cps.size() > size_t(LONGEST_NAME)) return false;
  // Starting as if after a blank rejects a leading blank, and the same flag rejects doubled ones.
  // "Ana 2" passes, while "Ana  B" fails at its second blank.
  bool after_blank = true;  // a word must start here
  for (char32_t c : cps) {
    if (c == U' ') {
      if (after_blank) return false;
      after_blank = true;
    } else if (engine::is_alnum(c)) {
      after_blank = false;
    } else {
      return false;
    }
  }
  // A flag still set here means the name ended in a blank.
  return !after_blank;
}

// The name is stored even when it breaks the rule, so that name_error() can describe it.
void CharacterCustomizeModel::set_name(std::string_view field_text) { _name = trimmed(field_text); }

std::string CharacterCustomizeModel::name_error() const {
  if (name_ok()) return {};
  // Only the upper limit is filled in; the 3 is written out in both texts and has to match
  // SHORTEST_NAME.
  return engine::format(_name.empty() ? "Digite um nome: 3 a %d letras ou números, sem símbolos."
                                      : "3 a %d letras ou números, sem símbolos.",
                        {LONGEST_NAME});
}

std::string CharacterCustomizeModel::info_text() const {
  if (!can_preview()) return {};
  return (_name.empty() ? std::string(NO_NAME) : _name) + ", " + I18nPt::race(_race->race_name) + " " +
         I18nPt::klass(_class->display_name);
}

CharacterCustomizeModel::Request CharacterCustomizeModel::confirm(GameSession& session) const {
  session.selected_customization = _look;
  session.player_name = _name;
  // A missing race sends the fallback name and a missing class an empty string, so neither pointer
  // is followed when null.
  return {_name, _race ? _race->race_name : _race_name, _class ? _class->display_name : std::string(), _sex,
          _look.to_json()};
}

std::string CharacterCustomizeModel::failure_text(std::string_view reason) {
  return reason.empty() ? std::string(EMPTY_REASON) : std::string(reason);
}

}  // namespace client
