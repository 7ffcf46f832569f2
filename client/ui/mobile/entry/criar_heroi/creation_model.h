#pragma once
// The hero creation screen's rules without widgets: the two steps and the
// way back, race, class and sex (on the desktop creation's choice rules),
// the stat table against the maxima of every pair, the info card and the
// race lore, and the create request with its sequenced wait and answers.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "client/ui/creation/character_select_model.h"
#include "client/ui/mobile/entry/criar_heroi/appearance_model.h"

namespace client {

class GameSession;

class CreationModel {
 public:
  static constexpr double CREATE_WAIT_S = 8.0;
  static constexpr const char* LOST_MSG = "Conexão perdida. Tente de novo.";
  static constexpr const char* SLOW_MSG = "Servidor demorando. Tente de novo.";
  static constexpr const char* FAILED_MSG = "Não foi possível criar o herói.";
  static constexpr const char* TITLE = "CRIE SEU HERÓI";
  static constexpr const char* STEP_1 = "[1] Raça e classe  —  2 Aparência e nome";
  static constexpr const char* STEP_2 = "✓ Raça e classe  —  [2] Aparência e nome";
  static constexpr const char* RACE_HEAD = "RAÇA";
  static constexpr const char* CLASS_HEAD = "CLASSE";
  static constexpr const char* BODY_HEAD = "CORPO";
  static constexpr const char* MALE = "Masculino";
  static constexpr const char* FEMALE = "Feminino";
  static constexpr const char* BACK = "Voltar";
  static constexpr const char* NEXT = "Próximo: aparência";
  static constexpr const char* LORE_BUTTON = "Ler história da raça";
  static constexpr const char* CLOSE = "Fechar";
  static constexpr const char* BAD_AT = "− Ruim em: ";
  static constexpr int CLASS_COLUMNS = 4;
  static constexpr float LORE_PANEL_MIN_W = 340;

  struct Stat {
    const char* key;
    const char* label;
    double value;
    float share;         // clamp(value / max, 0.05, 1)
    std::string number;  // the whole part
  };
  enum class Tone { PLAIN, GOOD, BAD };
  struct Line {
    std::string text;
    Tone tone;
  };
  struct Lore {
    std::string nome, lore, bonus, bom_em, ruim_em, diferencial;
  };
  struct Paragraph {
    std::string head;  // "" for the lore itself
    std::string text;
  };
  struct Request {
    std::string name, race, klass, sex, appearance;
  };
  enum class Back { NONE, STEP_1, HEROES };

  CreationModel();

  // Reads the shipped lore file; missing or damaged leaves the table empty.
  void load_lore();
  // As load_lore from a document's text (tests).
  void load_lore_text(std::string_view text);
  static std::string lore_id(std::string_view race_name);

  const CharacterSelectModel& choice() const { return _choice; }
  size_t race_count() const { return _choice.races().size(); }
  size_t class_count() const { return _choice.classes().size(); }
  void choose_race(size_t i);
  void choose_class(size_t i);
  // Tab index: 0 "male", 1 "female".
  void choose_sex(int index);
  const LPCRace& race() const { return _choice.race(); }
  const LPCClass& klass() const { return _choice.klass(); }
  const std::string& sex() const { return _choice.sex(); }
  bool body_shown() const { return race().has_gender; }

  // The info card.
  std::string heading() const;
  std::vector<Line> lines() const;
  std::vector<Stat> stats() const;
  double maximum(std::string_view key) const;
  // The current race's record, or null.
  const Lore* lore() const;
  static std::vector<Paragraph> paragraphs(const Lore& lore);

  // Steps. Entering step 2 writes the choice into the holder (when given)
  // and rolls the look when the race-and-sex key changed.
  int step() const { return _step; }
  void to_step_2(GameSession* session, engine::Rng* gen = nullptr);
  Back back();
  const char* step_label() const { return _step == 1 ? STEP_1 : STEP_2; }
  std::string tag_line() const { return heading(); }
  AppearanceModel& look() { return _look; }
  const AppearanceModel& look() const { return _look; }

  // The create request for the field's text: the sequence number of the
  // request to send and wait for, or 0 when none goes (the submit message
  // is then in name_message()).
  int create(std::string_view field_text, GameSession* session);
  const Request& request() const { return _request; }
  void timed_out(int seq);
  void connection_changed(bool online);
  // True when the screen goes to the hero list.
  bool create_result(bool ok, const std::string& reason);
  bool creating() const { return _creating; }
  bool done() const { return _done; }
  int sequence() const { return _seq; }
  const std::string& error() const { return _error; }
  // The field's text changed: the message while typing.
  void typed(std::string_view field_text);
  const std::string& name_message() const { return _name_message; }
  bool primary_enabled(std::string_view field_text) const;
  const char* primary_text() const;

 private:
  void _fail(std::string text);

  CharacterSelectModel _choice;
  AppearanceModel _look;
  std::map<std::string, Lore> _lore;
  std::map<std::string, double, std::less<>> _max;
  int _step = 1;
  bool _creating = false, _done = false;
  int _seq = 0;
  std::string _error, _name_message;
  Request _request;
};

}  // namespace client
