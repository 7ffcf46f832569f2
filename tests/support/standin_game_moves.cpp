// The hero's moves as the server sees them: it keeps the hero's position
// from each player_move and answers a move into blocked ground, or a jump
// farther than the time since the last move allows, with a pos_correct back
// to the last good position (the client smooths a small one and snaps a far
// one). After entering, the server's first position follows the entry. A
// leap skill echoes skill_used with the caster's points (the other skills
// are the casts feature's).
#include <cmath>
#include <memory>
#include <string>

#include "engine/io/dict.h"
#include "support/standin_game.h"

namespace engine::test {
namespace {

constexpr double MAX_SPEED = 150.0;   // px/s: the walking speed at its highest multiplier
constexpr double SLACK_PX = 64.0;     // what latency and one late message may add
constexpr double LEAP_PX = 160.0;

struct Moves {
  double since = 0;  // seconds since the last accepted move
  std::string dir = "down";
};

Dict correction(double x, double y) {
  Dict m = StandinGame::msg("pos_correct");
  m["x"] = x;
  m["y"] = y;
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
    if (skill.find("leap") == std::string::npos) return {};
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
  });
  g.every_tick([s](double dt) { s->since += dt; });
}

}  // namespace engine::test
