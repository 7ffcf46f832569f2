/*
 * Builds the style chooser's texts and buttons from server-style dictionaries and runs the timing
 * of unlock toasts and slot marks. The toast queue and the mark list read no clock: the caller
 * passes the time in seconds, and one steadily growing clock has to serve all calls on an object.
 * An unlocked skill waits in each of them separately, and step moves it on when its time has come.
 */
#include "client/hud/bars/basic_attack_model.h"

#include <algorithm>
#include <cmath>

#include "client/util/i18n_pt.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client {

std::string BasicAttackModel::element_name(std::string_view element) {
  struct Name {
    std::string_view id, shown;
  };
  static constexpr Name NAMES[] = {
      {"", "Neutro"},        {"fire", "Fogo"},         {"water", "Água"},       {"ice", "Gelo"},
      {"wind", "Vento"},     {"earth", "Terra"},       {"lightning", "Elétrico"}, {"holy", "Sagrado"},
      {"shadow", "Sombra"},  {"poison", "Veneno"},     {"bleed", "Sangramento"}, {"arcane", "Arcano"},
  };
  for (const Name& n : NAMES)
    if (n.id == element) return std::string(n.shown);
  // Only the empty id reads "Neutro"; an id outside the table, "none" included, comes through
  // here.
  return engine::title_case(element);
}

std::vector<BasicAttackModel::Button> BasicAttackModel::buttons(const engine::Dict& list) {
  std::vector<Button> out;
  const std::string selected = engine::get_str(list, "selected");
  for (const engine::Dict& style : engine::array_ref(list, "styles")) {
    if (!style.is_object()) continue;
    Button b;
    b.id = engine::get_str(style, "id");
    b.chosen = b.id == selected;
    const std::string element = engine::get_str(style, "element");
    b.text = std::string(b.chosen ? "> " : "") + engine::get_str(style, "name") + "  -  " + element_name(element);
    b.tooltip = engine::get_str(style, "desc");
    b.icon_skill = engine::get_str(style, "iconSkill");
    b.variation = b.chosen ? "GoldButton" : "PrimaryButton";
    // An element-less style needs the key "none", because an empty string here already stands for
    // the chosen button's gold.
    b.color_element = b.chosen ? "" : (element.empty() ? "none" : element);
    out.push_back(std::move(b));
  }
  return out;
}

std::string BasicAttackModel::info_text(const engine::Dict& list) {
  const double share = engine::get_float(list, "share", DEFAULT_SHARE);
  // A missing share takes the default 9.99 and so lands here; the negated test sends NaN the same
  // way, keeping it away from llround.
  if (!(share < 9.0))
    return "Nos primeiros níveis o ataque básico é sua principal fonte de dano. O estilo só muda elemento e efeito.";
  return engine::format(
      "O ataque básico rende até %d%% do dano de uma rotação de habilidades neste nível. O estilo só muda elemento e "
      "efeito.",
      {static_cast<int64_t>(std::llround(share * 100))});
}

std::string BasicAttackModel::unlocked_text(const engine::Dict& skill) {
  const std::string name = I18nPt::skill(engine::get_str(skill, "id"), engine::get_str(skill, "name"));
  return engine::format(UNLOCKED, {name});
}

void UnlockToasts::push(engine::Dict skill) { queue_.push_back(std::move(skill)); }

std::optional<engine::Dict> UnlockToasts::step(double now) {
  if (playing(now) || queue_.empty()) return std::nullopt;
  engine::Dict next = std::move(queue_.front());
  queue_.pop_front();
  // Without this flag the initial start time of 0 would count as a playing toast during the first
  // 3.8 s of the clock.
  started_ = true;
  started_at_ = now;
  return next;
}

float UnlockToasts::opacity(double now) const {
  if (!playing(now)) return 0;
  const double t = now - started_at_;
  // At 0.15 s the opacity is 0.5; at 3.55 s, halfway through the fade out, it is 0.5 again.
  if (t < FADE_IN) return static_cast<float>(t / FADE_IN);
  if (t < FADE_IN + STAY) return 1;
  return static_cast<float>(1 - (t - FADE_IN - STAY) / FADE_OUT);
}

void NewMarks::unlock(std::string id, double now) { pending_.push_back({std::move(id), now + RETRY, TRIES}); }

std::vector<int> NewMarks::step(double now, const SlotOf& slot_of) {
  std::vector<int> placed;
  // The index advances only when an entry stays, since erasing moves the next one into its place.
  for (size_t i = 0; i < pending_.size();) {
    Pending& p = pending_[i];
    // The tiny tolerance lets a try run on time when summed frame times fall just short of it.
    if (now + 1e-9 < p.next_at) {
      ++i;
      continue;
    }
    const int slot = slot_of ? slot_of(p.id) : -1;
    if (slot >= 0) {
      // A slot that already has a mark settles the unlock without a second mark, and the first
      // keeps its original end time.
      const bool marked = std::any_of(marks_.begin(), marks_.end(), [&](const Mark& m) { return m.slot == slot; });
      if (!marked) {
        marks_.push_back({slot, now});
        placed.push_back(slot);
      }
      pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (--p.tries_left <= 0) {
      pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Counting from the due time rather than from now keeps the 0.7 s rhythm; after a long frame,
    // overdue tries catch up one per call.
    p.next_at += RETRY;
    ++i;
  }
  return placed;
}

std::vector<int> NewMarks::expire(double now) {
  std::vector<int> gone;
  std::erase_if(marks_, [&](const Mark& m) {
    if (now + 1e-9 < m.placed_at + MARK_S) return false;
    gone.push_back(m.slot);
    return true;
  });
  return gone;
}

}  // namespace client
