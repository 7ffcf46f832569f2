#pragma once
// The rules of the basic-attack style chooser: the style buttons' texts and
// looks, the information line, the one-time hint, the unlock toasts one
// after another and the "NOVA" marks on bar slots with their retries.
// No widgets here.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/types.h"

namespace client {

class BasicAttackModel {
 public:
  static constexpr const char* TITLE = "Ataque básico";
  static constexpr const char* HINT =
      "Dica: segure o botão de ataque (sem alvo) para escolher o estilo do ataque básico.";
  static constexpr const char* UNLOCKED = "Nova habilidade liberada: %s";
  static constexpr double DEFAULT_SHARE = 9.99;

  struct Button {
    std::string id, text, tooltip, icon_skill;
    bool chosen = false;
    std::string variation;      // "GoldButton" or "PrimaryButton"
    std::string color_element;  // "" for gold-bright, else the palette's element key
  };

  // The element as the window names it; unknown ids as capitalised words.
  static std::string element_name(std::string_view element);
  // One button per style record, in order; entries that are not
  // dictionaries are skipped.
  static std::vector<Button> buttons(const engine::Dict& list);
  static std::string info_text(const engine::Dict& list);
  // The skill's Portuguese name by "id", else its "name".
  static std::string unlocked_text(const engine::Dict& skill);
};

// The unlock toasts: fade in 0.3 s, stay 3.0 s, fade out 0.5 s, then the next.
class UnlockToasts {
 public:
  static constexpr double FADE_IN = 0.3, STAY = 3.0, FADE_OUT = 0.5, LENGTH = FADE_IN + STAY + FADE_OUT;
  static constexpr float TOP_SHARE = 0.16f;

  void push(engine::Dict skill);
  // Called every frame: when nothing plays, the next queued skill starts
  // and is returned.
  std::optional<engine::Dict> step(double now);
  float opacity(double now) const;
  bool playing(double now) const { return started_ && now < started_at_ + LENGTH; }
  size_t queued() const { return queue_.size(); }

 private:
  std::deque<engine::Dict> queue_;
  bool started_ = false;
  double started_at_ = 0;
};

// "NOVA" marks: tried 0.7 s after the unlock and every 0.7 s after, five
// tries in all; one mark per slot, each living 10 s.
class NewMarks {
 public:
  static constexpr double RETRY = 0.7, MARK_S = 10.0;
  static constexpr int TRIES = 5;

  struct Mark {
    int slot;
    double placed_at;
  };
  // The slot position holding the skill id, or -1.
  using SlotOf = std::function<int(std::string_view)>;

  void unlock(std::string id, double now);
  // Tries that are due; returns the slots that get a new mark.
  std::vector<int> step(double now, const SlotOf& slot_of);
  // Marks past their life, removed from the list.
  std::vector<int> expire(double now);
  const std::vector<Mark>& marks() const { return marks_; }
  size_t pending() const { return pending_.size(); }

 private:
  struct Pending {
    std::string id;
    double next_at;
    int tries_left;
  };
  std::vector<Pending> pending_;
  std::vector<Mark> marks_;
};

}  // namespace client
