// The hero's moves as the server sees them: it keeps the hero's position
// from each player_move and answers a move into blocked ground, or a jump
// farther than the time since the last move allows, with a pos_correct back
// to the last good position (the client smooths a small one and snaps a far
// one). After entering, the server's first position follows the entry. A
// cast skill answers cast_start, then cast_end once its time has passed (or
// at once when cancelled); a leap skill echoes skill_used with the caster's
// points.
#include <cmath>
#include <memory>
#include <string>

#include "engine/io/dict.h"
#include "support/standin_game.h"

namespace engine::test {
namespace {

constexpr double MAX_SPEED = 150.0;   // px/s: the walking speed at its highest multiplier
constexpr double SLACK_PX = 64.0;     // what latency and one late message may add
constexpr int CAST_MS = 1200;
constexpr double LEAP_PX = 160.0;

struct Moves {
  double since = 0;  // seconds since the last accepted move
  std::string cast;  // the running cast's skill
  double cast_left = 0;
  std::string dir = "down";
};

Dict correction(double x, double y) {
  Dict m = StandinGame::msg("pos_correct");
  m["x"] = x;
  m["y"] = y;
  return m;
}

Dict cast_end(const std::string& skill, bool ok, const char* reason) {
  Dict m = StandinGame::msg("cast_end");
  m["skillId"] = skill;
  m["ok"] = ok;
  m["reason"] = reason;
  m["cooldownRemainingMs"] = 0;
  return m;
}

}  // namespace

bool StandinGame::blocked_at(double x, double y) const {
  for (const auto& r : blocked_ground) {
    if (!r.is_array() || r.size() != 4) continue;
    const double rx = as_float(r[0]), ry = as_float(r[1]), rw = as_float(r[2]), rh = as_float(r[3]);
    if (x >= rx && x < rx + rw && y >= ry && y < ry + rh) return true;
  }
  return false;
}

void install_moves(StandinGame& g) {
  auto s = std::make_shared<Moves>();
  g.on("select_character", [&g, s](const Dict&) -> std::vector<Dict> {
    s->since = 0;
    if (g.selected < 0) return {};
    return {correction(get_float(g.hero(), "x"), get_float(g.hero(), "y"))};
  });
  g.on("player_move", [&g, s](const Dict& req) -> std::vector<Dict> {
    Dict& hero = g.hero();
    if (g.selected < 0) return {};
    const double x = get_float(req, "x", NAN), y = get_float(req, "y", NAN);
    if (!std::isfinite(x) || !std::isfinite(y)) return {};
    const double hx = get_float(hero, "x"), hy = get_float(hero, "y");
    const double allowed = SLACK_PX + MAX_SPEED * s->since;
    ++g.moves_seen;
    if (g.blocked_at(x, y) || std::hypot(x - hx, y - hy) > allowed) return {correction(hx, hy)};
    hero["x"] = x;
    hero["y"] = y;
    hero["anim"] = get_str(req, "anim", "idle");
    hero["dir"] = get_str(req, "dir", "down");
    s->dir = get_str(hero, "dir");
    s->since = 0;
    return {};
  });
  g.on("use_skill", [&g, s](const Dict& req) -> std::vector<Dict> {
    const std::string skill = get_str(req, "skillId");
    if (skill.find("leap") != std::string::npos) {
      const double hx = get_float(g.hero(), "x"), hy = get_float(g.hero(), "y");
      double dx = 0, dy = LEAP_PX;
      if (s->dir == "up") dy = -LEAP_PX;
      if (s->dir == "left") dx = -LEAP_PX, dy = 0;
      if (s->dir == "right") dx = LEAP_PX, dy = 0;
      Dict m = StandinGame::msg("skill_used");
      m["skillId"] = skill;
      m["casterFromX"] = hx;
      m["casterFromY"] = hy;
      m["casterToX"] = hx + dx;
      m["casterToY"] = hy + dy;
      g.hero()["x"] = hx + dx;
      g.hero()["y"] = hy + dy;
      return {m};
    }
    s->cast = skill;
    s->cast_left = CAST_MS / 1000.0;
    Dict m = StandinGame::msg("cast_start");
    m["skillId"] = skill;
    m["castMs"] = CAST_MS;
    m["moveCancels"] = true;
    return {m};
  });
  g.on("cancel_cast", [s](const Dict&) -> std::vector<Dict> {
    if (s->cast.empty()) return {};
    const std::string skill = s->cast;
    s->cast.clear();
    return {cast_end(skill, false, "cancelled")};
  });
  g.every_tick([&g, s](double dt) {
    s->since += dt;
    if (s->cast.empty()) return;
    s->cast_left -= dt;
    if (s->cast_left > 0) return;
    g.send(cast_end(s->cast, true, ""));
    s->cast.clear();
  });
}

}  // namespace engine::test
