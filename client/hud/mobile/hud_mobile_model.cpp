/*
 * Turns design-frame numbers and the current HUD size into the places, rectangles, looks and texts
 * of the phone layout. HudCleanMobile asks for them and applies them to the widgets. Nearly all of
 * it is plain calculation from the arguments; ChatCover alone remembers the previous pass, to
 * notice when the chat closes.
 */
#include "client/hud/mobile/hud_mobile_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "client/hud/hud_format.h"
#include "client/tokens/ui_tokens.h"

namespace client {

using engine::Vector2;

// Only the width is tested, so an empty viewport becomes DEFAULT_HUD.
HudMobileModel::Frame::Frame(Vector2 viewport) : _v(viewport.x > 1 ? viewport : DEFAULT_HUD) {}

int HudMobileModel::Frame::font(float l) const { return std::max(7, int(std::lround(ms(l)))); }

int HudMobileModel::Frame::round(float l) const { return int(std::lround(ms(l))); }

std::vector<HudMobileModel::Place> HudMobileModel::places(bool party) {
  // In a party the buff bar moves beside the profile, 24 + 300 + 8 = 332, and the party frames
  // take the hidden tracker's room.
  std::vector<Place> out = {
      {"PlayerProfile", {24, 20}, {300, 76}, 1, false},
      {"BuffBar", party ? Vector2(332, 24) : Vector2(24, 102), {}, 0.4f, false},
      {"QuestTracker", {24, 148}, {}, 1, party},
  };
  if (party) out.push_back({"PartyFrames", {24, 120}, {}, 0.7f, false});
  out.push_back({"ChatFeed", party ? Vector2(24, 340) : Vector2(24, 316), {360, 62}, 1, false});
  out.push_back({"QuickUseBar", {560, 512}, {}, 1, false});
  out.push_back({"PotionSlots", {676, 512}, {}, 1, false});
  out.push_back({"AbilityBar", {}, {}, 1, true});
  return out;
}

HudMobileModel::Centred HudMobileModel::target(const Frame& f, float content_min_h) {
  const float w = f.ms(320), top = f.m(0, 20).y;
  const float cx = f.hud().x / 2;
  return {cx - w / 2, cx + w / 2, top, top + std::max(content_min_h, f.ms(60))};
}

HudMobileModel::ChatFit HudMobileModel::chat(const Frame& f, int keyboard_px, int window_h_px) {
  ChatFit c;
  c.at = f.m(24, 20);
  c.right = c.at.x + f.ms(470);
  c.keyboard = keyboard_px > 0 ? float(keyboard_px) * f.hud().y / float(std::max(1, window_h_px)) : 0;
  c.bottom = c.at.y + f.ms(560);
  if (c.keyboard > 0) {
    c.bottom = std::min(c.bottom, f.hud().y - c.keyboard - f.ms(6));
    // The floor comes after the keyboard limit and so wins. With frame and window both 600 high, a
    // 300 px keyboard gives a bottom of 294; a 450 px one gives 144, raised to 170.
    c.bottom = std::max(c.bottom, c.at.y + f.ms(150));
    // The full 560 as minimum would push the window back under the keyboard.
    c.min_height = f.ms(150);
  } else {
    c.min_height = f.ms(560);
  }
  return c;
}

const std::vector<std::pair<std::string, std::string>>& HudMobileModel::tabs() {
  static const std::vector<std::pair<std::string, std::string>> t = {
      {"all", "Geral"},     {"local", "Local"},    {"party", "Grupo"},
      {"guild", "Guilda"},  {"system", "Sistema"}, {"battle", "Combate"},
  };
  return t;
}

std::string HudMobileModel::placeholder(std::string_view tab, const std::vector<std::pair<std::string, std::string>>& table) {
  for (const auto& [id, label] : table)
    if (id == tab) return "Escreva no " + label + "…";
  return "Escreva…";
}

std::string HudMobileModel::exp_label(double value, double maximum) {
  // A zero maximum gives 0,0%; 1234 of 5000 gives 24,7%.
  const double pct = maximum > 0 ? value / maximum * 100.0 : 0.0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", pct);
  std::string p(buf);
  std::replace(p.begin(), p.end(), '.', ',');
  return "EXP " + HudFormat::grouped(int64_t(std::llround(value))) + " / " +
         HudFormat::grouped(int64_t(std::llround(maximum))) + " · " + p + "%";
}

int HudMobileModel::exp_font(const Frame& f) { return std::max(8, int(f.ms(10))); }

HudMobileModel::TabLook HudMobileModel::tab_look(bool on) {
  if (on) return {true, UITokens::GOLD_500, UITokens::GOLD_500, UITokens::ON_GOLD};
  return {false, engine::Color(0, 0, 0, 0), engine::Color(1, 1, 1, 0.14f), UITokens::TEXT_200};
}

HudMobileModel::ChatCover::Step HudMobileModel::ChatCover::layout(bool chat_open, bool tracker_shown) {
  Step s;
  s.joy_hidden = chat_open;
  if (chat_open) {
    s.hide_group = true;
    if (tracker_shown) {
      s.hide_tracker = true;
      // Kept until the chat closes, because on later passes the tracker is already hidden and
      // tracker_shown is false.
      _marked = true;
    }
  } else if (_open) {
    s.restore_group = true;
    s.restore_tracker = _marked;
    _marked = false;
  }
  // Updated last: the branch above needs the previous value to catch the one pass on which the
  // chat closes.
  _open = chat_open;
  return s;
}

}  // namespace client
