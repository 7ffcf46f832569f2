#include "client/windows/skills/skill_icons.h"

#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "client/windows/skills/skill_icon_frame.h"
#include "engine/core/color.h"
#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/io/vfs.h"
#include "engine/render/texture.h"

namespace client {

namespace {

struct HueRow {
  std::string_view class_id;
  float hue;
};
constexpr HueRow CLASS_HUE[] = {{"cleric", 0.13f}, {"paladin", 0.12f},  {"mage", 0.62f},  {"warrior", 0.0f},
                                {"archer", 0.33f}, {"rogue", 0.78f},    {"barbarian", 0.05f}, {"lancer", 0.5f},
                                {"bard", 0.9f},    {"alchemist", 0.25f}};
constexpr std::string_view MOVES[] = {"step", "dash", "leap", "charge", "retreat", "jump", "vault", "dive", "lunge"};
constexpr std::string_view LEFTWARD[] = {"retreat", "back", "savage", "tactical"};

// State of the tree: the run's icons.
struct Cache {
  std::unordered_map<std::string, SkillIcons::TexturePtr> images;  // null: a known miss
  int loads = 0;
};
Cache& cache() { return engine::services::state<Cache>(); }

bool contains_any(std::string_view text, std::span<const std::string_view> words) {
  for (std::string_view w : words)
    if (text.find(w) != std::string_view::npos) return true;
  return false;
}

SkillIcons::TexturePtr load(const std::string& key) {
  Cache& c = cache();
  ++c.loads;
  const std::string path = std::string(SkillIcons::DIR) + key + ".png";
  // The game's data and its packs only; never a loose file elsewhere.
  auto bytes = engine::vfs::exists(path) ? engine::vfs::read(path) : std::nullopt;
  if (!bytes) return nullptr;
  auto img = engine::Image::decode(*bytes, path);
  if (!img) {
    engine::log_warning_once("SkillIcons:" + key, "[SkillIcons] imagem ilegível: " + path);
    return nullptr;
  }
  engine::Image cleaned = SkillIcons::clean(*img);
  cleaned.set_identity(path);
  auto tex = engine::Texture::create_from_image(std::move(cleaned), engine::TextureFilter::Nearest);
  if (tex) tex->set_path(path);
  return tex;
}

// The cached image of a key, loading it once; null for a miss.
SkillIcons::TexturePtr lookup(std::string_view key) {
  Cache& c = cache();
  const std::string k(key);
  if (auto it = c.images.find(k); it != c.images.end()) return it->second;
  SkillIcons::TexturePtr tex = SkillIcons::plain_key(key) ? load(k) : nullptr;
  c.images.emplace(k, tex);
  return tex;
}

}  // namespace

bool SkillIcons::plain_key(std::string_view key) {
  if (key.empty() || key.find("..") != std::string_view::npos) return false;
  for (char ch : key) {
    const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                    ch == '-' || ch == '.';
    if (!ok) return false;
  }
  return true;
}

uint32_t SkillIcons::hash(std::string_view id) { return engine::fnv1a_32(id); }

int SkillIcons::loads() { return cache().loads; }

SkillIcons::TexturePtr SkillIcons::get_texture(std::string_view id, std::string_view icon_key) {
  for (std::string_view key : {id, icon_key}) {
    if (key.empty()) continue;
    if (TexturePtr tex = lookup(key)) return tex;
  }
  return id.empty() ? nullptr : fallback(id);
}

SkillIcons::TexturePtr SkillIcons::fallback(std::string_view id) {
  Cache& c = cache();
  const std::string key = std::string(FALLBACK_PREFIX) + std::string(id);
  if (auto it = c.images.find(key); it != c.images.end() && it->second) return it->second;
  engine::Image img = placeholder(id);
  img.set_identity(key);
  TexturePtr tex = engine::Texture::create_from_image(std::move(img), engine::TextureFilter::Nearest);
  c.images[key] = tex;
  return tex;
}

bool SkillIcons::is_fallback(const engine::Texture& tex) {
  return tex.identity().rfind(FALLBACK_PREFIX, 0) == 0;
}

engine::Image SkillIcons::clean(const engine::Image& img) {
  if (img.width() != SIDE || img.height() != SIDE) return img;
  const uint32_t line = img.get_pixel(3, 36), edge = img.get_pixel(2, 36);
  const auto r = [](uint32_t p) { return int(p >> 24); };
  const auto g = [](uint32_t p) { return int((p >> 16) & 0xff); };
  const bool framed = r(line) >= 250 && g(line) >= 250 && std::abs(r(edge) - 200) <= 6 && std::abs(g(edge) - 168) <= 6;
  if (!framed) return img;
  engine::Image out = img;
  for (int y = 50; y < SIDE; ++y)
    for (int x = 50; x < SIDE; ++x) {
      const double dx = x - 60.5, dy = y - 60.5;
      if (dx * dx + dy * dy <= 110.25) out.set_pixel(x, y, img.get_pixel(71 - x, y));
    }
  return out.sub_image(4, 4, CLEAN, CLEAN);
}

float SkillIcons::base_hue(std::string_view class_id, uint32_t h) {
  for (const HueRow& row : CLASS_HUE)
    if (row.class_id == class_id) return row.hue;
  return float(h % 100) / 100.0f;
}

engine::Image SkillIcons::placeholder(std::string_view id) {
  const std::string_view class_id = id.substr(0, id.find('_'));
  const uint32_t h = hash(id);
  const float hue = std::fmod(base_hue(class_id, h) + float((h / 16) % 5) * 0.035f, 1.0f);
  const engine::Color main = engine::Color::from_hsv(hue, 0.55f, 0.95f);
  const engine::Color dark = engine::Color::from_hsv(hue, 0.5f, 0.18f);
  const engine::Color rim = main.darkened(0.45f);
  const bool arrow = contains_any(id, MOVES);
  const bool left = contains_any(id, LEFTWARD);
  const int shape = arrow ? 4 : int(h % 4);
  const int decoration = int((h / 4) % 4);
  engine::Image img(SIDE, SIDE);
  for (int y = 0; y < SIDE; ++y)
    for (int x = 0; x < SIDE; ++x) {
      const float px = float(x) - 35.5f, py = float(y) - 35.5f;
      const float len = std::sqrt(px * px + py * py);
      bool inside = false;
      switch (shape) {
        case 4: {
          const float qx = left ? -px : px, qy = py;
          inside = (std::abs(qy) < 5 && qx > -22 && qx < 6) || (qx >= 6 && qx < 24 && std::abs(qy) < (24 - qx) * 0.9f);
          switch (decoration) {
            case 0: inside = inside || (std::abs(py) < 2 && px > -34 && px < -22 && int(px) % 8 == 0); break;
            case 1: inside = inside || (std::abs(len - 28) < 1.5f && px < 0); break;
            case 2: inside = inside || (std::abs(std::abs(py) - 14) < 1.5f && px > -20 && px < 4); break;
            default: inside = inside || (px > -34 && px < -26 && std::abs(py) < (px + 34) * 0.9f); break;
          }
          break;
        }
        case 0: inside = std::abs(px) < 18 - std::max(0.0f, py - 4) * 0.5f && py > -20 && py < 26; break;
        case 1: inside = std::abs(px) * std::abs(py) < 90 && len < 26; break;
        case 2: inside = std::abs(px) + std::abs(py) < 24; break;
        default: inside = len > 8 && len < 20; break;
      }
      const bool border = x < 2 || y < 2 || x > 69 || y > 69;
      img.set_color(x, y, inside ? main : border ? rim : dark);
    }
  return img;
}

std::string SkillIcons::kind_of(std::string_view id, std::string_view type, double cooldown_ms) const {
  return SkillIconFrame::kind_of(id, type, cooldown_ms);
}

void SkillIcons::draw_frame(engine::DrawList& list, engine::Rect2 rect, const FrameState& state) const {
  FrameInput in;
  in.element = state.element;
  in.kind = state.kind;
  in.no_mana = state.no_mana;
  in.selected = state.selected;
  in.size = rect.size;
  SkillIconFrame::paint(list, rect.position, frame_look(in), in);
}

}  // namespace client
