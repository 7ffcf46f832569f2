// Other players near the hero: when a hero enters (or comes back after a
// resumed session) three players are announced around it. Marta, of a
// guild, walks a square and Tavo, a staff member, walks a circle, each
// sending moves at uneven intervals as a real link does; Bruno, a lancer,
// stands by, javelin-leaps back and forth, and dies and rises again now
// and then. The chat line "/multidao" (a client measured under load,
// tools/soak) brings 100 more, each walking a small circle and sending its
// move every 0.2 s.
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/dict.h"
#include "support/standin_game.h"

namespace engine::test {
namespace {

constexpr double WALK_SPEED = 90.0;  // px/s
constexpr std::array<double, 6> SEND_GAPS{0.09, 0.14, 0.1, 0.22, 0.12, 0.16};
constexpr double DEATH_EVERY = 20.0;  // s: Bruno falls at 12 s of each period and rises at 18 s
constexpr double DIES_AT = 12.0, RISES_AT = 18.0;
constexpr double LEAP_AT = 5.0;   // s of each period: Bruno leaps, and back at twice it
constexpr double LEAP_PX = 160.0;

struct Other {
  std::string user, name, klass, race, sex;
  int level;
  double ox, oy;     // offset of the path's centre from the hero's entry point
  char path;         // 's' square, 'c' circle, '-' standing
  double size;       // side or radius, px
  double along = 0;  // distance walked along the path
  double next_send = 0;
  size_t gap = 0;
  double x = 0, y = 0;
  std::string dir = "down";
};

struct Players {
  std::vector<Other> others;
  double cx = 0, cy = 0;  // the hero's entry point
  bool in_world = false;
  double clock = 0;
  bool bruno_dead = false;
};

void place(Other& o, double cx, double cy) {
  const double bx = cx + o.ox, by = cy + o.oy;
  if (o.path == 's') {
    const double side = o.size, d = std::fmod(o.along, 4 * side);
    const int leg = int(d / side);
    const double t = d - leg * side;
    const double pts[4][2] = {{0, 0}, {side, 0}, {side, side}, {0, side}};
    const double dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
    o.x = bx + pts[leg][0] + dx[leg] * t;
    o.y = by + pts[leg][1] + dy[leg] * t;
    o.dir = leg == 0 ? "right" : leg == 1 ? "down" : leg == 2 ? "left" : "up";
  } else if (o.path == 'c') {
    const double a = o.along / o.size;
    o.x = bx + std::cos(a) * o.size;
    o.y = by + std::sin(a) * o.size;
    const double vx = -std::sin(a), vy = std::cos(a);
    o.dir = std::abs(vx) > std::abs(vy) ? (vx > 0 ? "right" : "left") : (vy > 0 ? "down" : "up");
  } else {
    o.x = bx;
    o.y = by;
    o.dir = "down";
  }
}

Dict spawn(const Other& o, bool dead) {
  Dict m = StandinGame::msg("player_spawn");
  m["username"] = o.user;
  m["charName"] = o.name;
  m["x"] = o.x;
  m["y"] = o.y;
  m["class"] = o.klass;
  m["level"] = o.level;
  m["race"] = o.race;
  m["sex"] = o.sex;
  m["appearance"] = "";
  m["equip"] = Dict::object();
  m["equipLevel"] = Dict::object();
  if (o.user == "marta") {
    m["guildName"] = "Lobos da Serra";
    m["guildEmblem"] = standin_guild_emblem();
    m["guildRank"] = "Líder";
    m["partyName"] = "Trupe";
    m["partyRole"] = "leader";
  }
  if (o.user == "tavo") m["staffTag"] = 2;
  if (dead) m["dead"] = true;
  return m;
}

Dict move(const Other& o, bool walking) {
  Dict m = StandinGame::msg("player_move");
  m["username"] = o.user;
  m["x"] = o.x;
  m["y"] = o.y;
  m["anim"] = walking ? "walk" : "idle";
  m["dir"] = o.dir;
  return m;
}

constexpr int CROWD = 100, CROWD_COLUMNS = 10;
constexpr double CROWD_STEP_S = 0.2, CROWD_GAP_PX = 110, CROWD_CIRCLE_PX = 30;
constexpr const char* CROWD_CLASSES[] = {"Archer", "Mage", "Lancer", "Warrior"};

struct Crowd {
  std::vector<Other> others;
  double cx = 0, cy = 0;  // where the hero stood when it came
  double step = 0;
};

void install_crowd(StandinGame& g) {
  auto c = std::make_shared<Crowd>();
  g.on("select_character", [c](const Dict&) -> std::vector<Dict> {
    c->others.clear();
    return {};
  });
  g.on("chat", [&g, c](const Dict& req) -> std::vector<Dict> {
    if (get_str(req, "text") != "/multidao" || g.selected < 0 || !c->others.empty()) return {};
    c->cx = get_float(g.hero(), "x");
    c->cy = get_float(g.hero(), "y");
    std::vector<Dict> out;
    for (int i = 0; i < CROWD; ++i) {
      const std::string n = std::to_string(i + 1);
      Other o{"multidao-" + n, "Andarilho " + n, CROWD_CLASSES[i % 4], i % 2 ? "Elf" : "Human",
              i % 3 ? "male" : "female", 1 + i % 50,
              (i % CROWD_COLUMNS - CROWD_COLUMNS / 2 + 0.5) * CROWD_GAP_PX,
              (i / CROWD_COLUMNS - CROWD / CROWD_COLUMNS / 2 + 0.5) * CROWD_GAP_PX * 0.6, 'c', CROWD_CIRCLE_PX};
      o.along = i * 13.0;
      place(o, c->cx, c->cy);
      out.push_back(spawn(o, false));
      c->others.push_back(std::move(o));
    }
    return out;
  });
  g.every_tick([&g, c](double dt) {
    if (c->others.empty()) return;
    for (Other& o : c->others) o.along += WALK_SPEED * dt;
    c->step += dt;
    if (c->step < CROWD_STEP_S) return;
    c->step -= CROWD_STEP_S;
    for (Other& o : c->others) {
      place(o, c->cx, c->cy);
      g.send(move(o, true));
    }
  });
}

}  // namespace

void install_players(StandinGame& g) {
  install_crowd(g);
  auto s = std::make_shared<Players>();
  s->others = {{"marta", "Marta", "Archer", "Elf", "female", 18, -220, -160, 's', 140},
               {"tavo", "Tavo", "Mage", "Human", "male", 40, 230, 40, 'c', 90},
               {"bruno", "Bruno", "Lancer", "Orc", "male", 9, -120, 120, '-', 0}};
  g.on("select_character", [&g, s](const Dict& req) -> std::vector<Dict> {
    if (g.selected < 0 || get_int(req, "index", 0) != g.selected) return {};
    if (!s->in_world) {
      s->cx = get_float(g.hero(), "x");
      s->cy = get_float(g.hero(), "y");
    }
    s->in_world = true;
    std::vector<Dict> out;
    for (Other& o : s->others) {
      place(o, s->cx, s->cy);
      out.push_back(spawn(o, o.user == "bruno" && s->bruno_dead));
    }
    return out;
  });
  g.every_tick([&g, s](double dt) {
    if (!s->in_world) return;
    s->clock += dt;
    for (Other& o : s->others) {
      if (o.path == '-') continue;
      o.along += WALK_SPEED * dt;
      o.next_send -= dt;
      if (o.next_send > 0) continue;
      o.next_send = SEND_GAPS[o.gap++ % SEND_GAPS.size()];
      place(o, s->cx, s->cy);
      g.send(move(o, true));
    }
    const double before = std::fmod(s->clock - dt, DEATH_EVERY);
    const double t = std::fmod(s->clock, DEATH_EVERY);
    for (double at : {LEAP_AT, 2 * LEAP_AT}) {
      if (!(before < at && t >= at) || s->bruno_dead) continue;
      Other& b = s->others[2];
      place(b, s->cx, s->cy);
      Dict m = StandinGame::msg("skill_cast");
      m["skillId"] = "lancer_javelin_leap";
      m["casterName"] = b.user;
      m["casterFromX"] = b.x;
      m["casterFromY"] = b.y;
      b.ox += at == LEAP_AT ? LEAP_PX : -LEAP_PX;
      place(b, s->cx, s->cy);
      m["casterToX"] = b.x;
      m["casterToY"] = b.y;
      g.send(m);
    }
    const bool dead = t >= DIES_AT && t < RISES_AT;
    if (dead != s->bruno_dead) {
      s->bruno_dead = dead;
      Dict m = StandinGame::msg("player_state");
      m["username"] = "bruno";
      m["dead"] = dead;
      g.send(m);
    }
  });
}

}  // namespace engine::test
