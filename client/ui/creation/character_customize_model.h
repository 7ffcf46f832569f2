#pragma once
// The rules and texts of the second hero-creation screen (appearance and
// name), without widgets: the option rows with their captions, the random
// face, the name rule and its messages, the info text, and what confirm and
// the creation result do.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/lpc/lpc_class.h"
#include "client/lpc/lpc_customization.h"
#include "client/lpc/lpc_race.h"
#include "engine/core/random.h"

namespace client {

class GameSession;

class CharacterCustomizeModel {
 public:
  static constexpr const char* SCENE = "scenes/ui/character_customize";
  static constexpr const char* SUCCESS_SCENE = "scenes/hud/char_select_screen";
  static constexpr const char* BACK_SCENE = "scenes/ui/character_select";
  static constexpr const char* RANDOM_CAPTION = "Rosto aleatório";
  static constexpr const char* NO_NAME = "Sem nome";
  static constexpr const char* EMPTY_REASON = "Não foi possível criar o personagem.";
  static constexpr int SHORTEST_NAME = 3, LONGEST_NAME = 12;  // code points
  static constexpr int COMPACT_BELOW = 600;          // visible height

  struct Row {
    std::string label;  // "Cabelo:" …
    std::string LPCCustomization::*field;
    std::vector<std::string> ids;       // what is stored
    std::vector<std::string> captions;  // what is shown, same order
  };

  // Race, class and sex from the hero holder; a random look for them.
  explicit CharacterCustomizeModel(const GameSession& session, engine::Rng* gen = nullptr);

  const std::vector<Row>& rows() const { return _rows; }
  // The row's entry holding the look's value; -1 when its list lacks it.
  int entry_of(size_t row) const;
  void choose(size_t row, size_t entry);
  // A new random look for the same race and sex; the name stays.
  void randomize(engine::Rng* gen = nullptr);
  const LPCCustomization& customization() const { return _look; }
  bool can_preview() const { return _race && _class; }
  const std::shared_ptr<const LPCRace>& race() const { return _race; }
  const std::shared_ptr<const LPCClass>& klass() const { return _class; }
  const std::string& sex() const { return _sex; }

  // Letters or digits of any script in words parted by single blanks,
  // SHORTEST_NAME to LONGEST_NAME code points.
  static bool name_follows_rule(std::string_view name);
  static std::string trimmed(std::string_view text);
  // The field changed: the trimmed text becomes the name.
  void set_name(std::string_view field_text);
  const std::string& name() const { return _name; }
  bool name_ok() const { return name_follows_rule(_name); }
  // "" while the name follows the rule, else the message for it.
  std::string name_error() const;
  // "%s, %s %s": the name (or "Sem nome"), the race and the class captions;
  // "" while race or class is missing.
  std::string info_text() const;

  // Confirm: the look and the name go into the hero holder; the request's
  // race is the race's name and its class the class's display name.
  struct Request {
    std::string name, race, klass, sex, appearance;
  };
  Request confirm(GameSession& session) const;
  // A refused creation's text to show.
  static std::string failure_text(std::string_view reason);

 private:
  void _build_rows();

  std::shared_ptr<const LPCRace> _race;
  std::shared_ptr<const LPCClass> _class;
  std::string _sex, _race_name;
  LPCCustomization _look;
  std::vector<Row> _rows;
  std::string _name;
};

}  // namespace client
