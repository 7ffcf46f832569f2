// The capture modes' factory, and the modes of listed skills: their
// pictures, damage of each kind and damage-over-time ticks on the skeleton,
// the level-up, and the film (the others live with what they need, see
// capture_script_run.h).
#include "client/dev/vfx/skill_capture_modes.h"
#include "client/dev/vfx/capture_script_run.h"

#include <algorithm>
#include <cstdlib>

#include "client/combat/skill_feedback.h"
#include "client/debug/dev_paths.h"
#include "client/debug/frame_capture.h"
#include "client/lpc/lpc_character.h"
#include "client/net/network_client.h"
#include "client/player/player.h"
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"

namespace client::dev {

namespace {
using engine::Dict;

constexpr const char* WHO = CAPTURE_WHO;
using capture::hub;
using capture::split;

// `shots`: every listed skill cast, pictures after each delay.
class ShotsRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  // Queues the whole film strip as script steps. The lambdas take the id by value, so a step does
  // not lean on the loop variable that named it.
  void build() override {
    std::vector<double> delays;
    for (const std::string& d : split(_p.switches().get_str("delay", "0.3,0.6"))) {
      char* end = nullptr;
      const double v = std::strtod(d.c_str(), &end);
      // strtod must stop at the end of the text for a delay to count: "0.3" is kept, while "0.3s"
      // stops at the "s" and is skipped with a warning. The other delays still run.
      if (end && *end == 0) delays.push_back(v);
      else engine::log_warning(std::string(WHO) + " atraso inválido em --delay: \"" + d.substr(0, 32) + "\"");
    }
    script.wait(0.8);
    for (const std::string& id : _p.list()) {
      script.call([this] { _p.emit_skill_list(skills::ListMode::AreaNames); }).frames(1);
      script.call([this, id] {
        _p.cast(id);
        _p.act_move(id);
      });
      // Delays count from the cast, not from the previous picture, so each wait is only the
      // difference. The default "0.3,0.6" waits 0.3 and then another 0.3. The floor of at + 0.01
      // keeps waits positive when delays repeat or run backwards: "0.6,0.3" takes its second
      // picture at 0.61.
      double at = 0;
      for (size_t k = 0; k < delays.size(); ++k) {
        const double next = std::max(at + 0.01, delays[k]);
        script.wait(next - at).image(id + "_" + std::to_string(k) + ".png");
        at = next;
      }
      // The stage is emptied before the next skill is cast, so one skill's remains do not show in
      // the next one's pictures.
      script.wait(0.6).call([this] { _p.clear_stage(); });
    }
    // The number is the count of listed skills, read while the script is being built, and not a
    // count of pictures saved.
    script.print("PREVIEW_DONE " + std::to_string(_p.list().size()));
  }
};

// `levelup`: the hub's level-up effect on the hero.
class LevelUpRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  void build() override {
    // The hub and the player are looked up when the step runs. If either is null the effect is
    // skipped, yet the pictures below are still taken.
    script.wait(0.6).call([this] {
      if (SkillFeedback* fb = hub(); fb && _p.get_player()) fb->play_level_up(_p.get_player(), 12);
    });
    // Counting the waits alone, the pictures fall every 0.4 s after the effect, from lvl_0 at 0.4
    // to lvl_5 at 2.4.
    for (int i = 0; i < 6; ++i) script.wait(0.4).image("lvl_" + std::to_string(i) + ".png");
  }
};

// `hits`: damage of each kind on the skeleton.
class HitsRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  void build() override {
    script.wait(0.8);
    for (const std::string& kind : split(_p.switches().get_str("hits"))) {
      // The kind word sets the damage fields and the swing. "crit" is a critical physical hit of
      // 300, "arrow" a projectile hit of 90, and "pierce" an ordinary physical hit of 90 shown
      // with a thrust. A word not tested here becomes a plain physical hit with a slash, still
      // saved under its own name.
      script.call([this, kind] {
        Damage d;
        d.target = "Esqueleto";
        d.attacker = skills::HERO_NAME;
        d.isCritical = kind == "crit";
        d.damageType = kind == "arrow" ? "projectile" : kind == "magic" ? "magic" : "physical";
        d.amount = d.isCritical ? 300 : 90;
        d.targetHp = 500;
        d.targetMaxHp = 900;
        if (Player* h = _p.get_player(); h && h->lpc()) h->lpc()->play(kind == "pierce" ? "thrust" : "slash");
        // The damage is emitted on the client's own signal, so whatever listens there reacts with
        // no message having arrived.
        if (NetworkClient* n = _p.net()) n->damage_received.emit(d);
      });
      double at = 0;
      int i = 0;
      // Times are measured from the hit, and the subtraction turns them into waits of 0.04, 0.06,
      // 0.1 and 0.25.
      for (double t : {0.04, 0.1, 0.2, 0.45}) {
        script.wait(t - at).image(kind + "_" + std::to_string(i++) + ".png");
        at = t;
      }
      script.wait(0.7);
    }
  }
};

// `dots`: a damage-over-time skill per type, then its ticks.
class DotsRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  // Types other than magic and poison fall back to "bleed". Only the cast skill changes: the ticks
  // in build still carry the type as it was given.
  static std::string skill_for(const std::string& type) {
    if (type == "magic") return "burn";
    if (type == "poison") return "poison_strike";
    return "bleed";
  }
  void build() override {
    script.wait(0.8);
    for (const std::string& type : split(_p.switches().get_str("dots"))) {
      const std::string skill = skill_for(type);
      script.call([this, skill] {
        _p.cast(skill);
        // After the cast, a made-up skill_used message says the effect took hold on the skeleton,
        // with its duration, before the first tick is sent.
        Dict echo = Dict::object();
        echo["skillId"] = skill;
        echo["casterName"] = skills::HERO_NAME;
        echo["targetName"] = "Esqueleto";
        echo["dotApplied"] = true;
        echo["dotDurationMs"] = skills::DOT_MS;
        if (NetworkClient* n = _p.net()) n->skill_used.emit(echo);
      });
      script.wait(1.0).call([this] { _p.clear_stage(); });
      for (int i = 0; i < 2; ++i) {
        script.call([this, type, i] {
          NetworkClient* n = _p.net();
          if (!n) return;
          // Each round ticks both targets, though the echo above named only the skeleton. The
          // amount is 12 in the first round and 15 in the second, while targetHp stays at 500 in
          // both.
          for (const char* target : {"Esqueleto", "Lobo"}) {
            Dict tick = Dict::object();
            tick["target"] = target;
            tick["caster"] = skills::HERO_NAME;
            tick["amount"] = 12 + 3 * i;
            tick["damageType"] = type;
            tick["isCritical"] = false;
            tick["targetHp"] = 500;
            tick["targetMaxHp"] = 900;
            n->dot_tick_received.emit(tick);
          }
        });
        script.wait(0.12).image("dot_" + type + "_" + std::to_string(i) + ".png").wait(0.5);
      }
    }
    script.print("PREVIEW_DONE dots");
  }
};

// `gif`: a film of each entry, one region saved per frame, driven from the
// preview's frames.
class FilmRun : public CaptureRun {
 public:
  // Both are counted in frames. An entry lasts SETTLE + _frames + TAIL ticks: with the default 48
  // that is 81, with pictures taken on ticks 20 to 67.
  static constexpr int SETTLE = 20, TAIL = 13;
  FilmRun(SkillVfxPreview& p, std::string dir) : CaptureRun(p, std::move(dir)) {
    const debug::DevSwitches& s = p.switches();
    for (const std::string& e : split(s.get_str("gids", "fireball"))) {
      // An entry is an id with an optional class after "@": "fireball@mage" gives "fireball" and
      // "mage". With no "@", substr(0, npos) keeps the whole text as the id and the class stays
      // empty.
      const size_t at = e.find('@');
      _entries.push_back({e.substr(0, at), at == std::string::npos ? "" : e.substr(at + 1)});
    }
    // The frame count and the region's sides are raised to at least 1, so a zero or negative
    // switch still gives one frame and a region with some area.
    _frames = std::max(1, s.get_int("frames", 48));
    _cx = s.get_int("cx", 330), _cy = s.get_int("cy", 270);
    _cw = std::max(1, s.get_int("cw", 420)), _ch = std::max(1, s.get_int("ch", 240));
  }
  bool per_frame() const override { return true; }
  // One call is one tick of a small state machine: set up once, then for each entry settle, cast,
  // capture and trail off. _tick counts within the entry and _entry moves on when the tail is
  // over.
  void frame(double) override {
    if (_done) return;
    if (!_started) {
      // Set before the checks, so the setup is tried once. A folder that cannot be made, or no
      // running app, ends the run with 1.
      _started = true;
      engine::App* app = engine::App::current();
      if (!debug::make_output_dir(_dir, WHO) || !app) return end(1);
      _capture = std::make_unique<debug::FrameCapture>(*app);
      _p.emit_skill_list(skills::ListMode::Plain);
    }
    // Tested before _entries is indexed. This is also where an empty list ends, with 0 and no
    // pictures.
    if (_entry >= _entries.size()) {
      print_line("PREVIEW_DONE gif");
      return end(0);
    }
    const Entry& e = _entries[_entry];
    // The class is set on the entry's first tick, leaving SETTLE frames before the cast. An entry
    // without a class keeps whatever the one before it left in place.
    if (_tick == 0 && !e.cls.empty()) _p.set_class(skills::class_index(e.cls));
    // The cast comes before the capture request in the same call, so picture _000 is requested on
    // the very tick of the cast.
    if (_tick == SETTLE) {
      _p.cast(e.id);
      _p.act_move(e.id);
    }
    if (_tick >= SETTLE && _tick < SETTLE + _frames) {
      char name[32];
      std::snprintf(name, sizeof name, "_%03d.png", _tick - SETTLE);
      // The result comes through a callback. One failed save ends the run with 1, and _done then
      // stops later ticks from asking for more.
      _capture->capture_centred(_dir + "/" + e.id + name, _cx, _cy, _cw, _ch, [this](bool ok, const std::string&) {
        if (!ok) end(1);
      });
    }
    if (++_tick >= SETTLE + _frames + TAIL) {
      _p.clear_stage();
      _tick = 0;
      ++_entry;
    }
  }

 private:
  struct Entry {
    std::string id, cls;
  };
  // _done is set first because finishing only requests the end: frames may still arrive, and they
  // must do nothing.
  void end(int code) {
    _done = true;
    finish(code);
  }
  std::vector<Entry> _entries;
  int _frames = 48, _cx = 0, _cy = 0, _cw = 1, _ch = 1;
  size_t _entry = 0;
  int _tick = 0;
  bool _started = false, _done = false;
  // Made on the first frame, once the app is known to exist, and null until then. Captures are
  // asked for only after that setup has passed.
  std::unique_ptr<debug::FrameCapture> _capture;
};

// A run that cannot start for a missing switch: said on the error channel,
// ended with 1.
class MissingSwitch : public CaptureRun {
 public:
  MissingSwitch(SkillVfxPreview& p, std::string why) : CaptureRun(p, ""), _why(std::move(why)) {}
  void start() override {
    engine::log_error(std::string(WHO) + " " + _why);
    finish(1);
  }
  std::string _why;
};

// A mode that is none of the capture switches: said on the error channel,
// ended with 1 so a caller never reads it as a capture that worked.
class MissingRun : public CaptureRun {
 public:
  MissingRun(SkillVfxPreview& p, std::string mode) : CaptureRun(p, ""), _mode(std::move(mode)) {}
  void start() override {
    engine::log_error(std::string(WHO) + " modo de captura indisponível: --" + _mode);
    finish(1);
  }
  std::string _mode;
};
}  // namespace

CaptureRun::~CaptureRun() = default;

std::string CaptureRun::default_dir(const std::string& last_component) {
  return engine::user_dir::path("captures/" + last_component);
}

// The preview's own finish callback takes precedence when set, and the app is then not asked to
// quit. With neither a callback nor an app, the code is dropped.
void CaptureRun::finish(int code) {
  if (_p.finish) return _p.finish(code);
  if (engine::App* app = engine::App::current()) app->request_quit(code);
}

// Maps a switch name to its run. A name that matches nothing gets a MissingRun rather than null,
// so the caller still has something to start and an exit code of 1.
std::unique_ptr<CaptureRun> CaptureRun::make(SkillVfxPreview& p, const std::string& mode) {
  const debug::DevSwitches& s = p.switches();
  // The folder of a mode that names it in its own value, or in --shots
  // with its default under the user folder.
  auto own = [&] { return s.get_str(mode); };
  auto shots_or = [&](const char* last) {
    const std::string given = s.get_str("shots");
    return given.empty() ? default_dir(last) : given;
  };
  if (mode == "gif") return std::make_unique<FilmRun>(p, own());
  if (mode == "shots") return std::make_unique<ShotsRun>(p, own(), WHO);
  if (mode == "levelup") return std::make_unique<LevelUpRun>(p, shots_or("lvl"), WHO);
  if (mode == "hits") return std::make_unique<HitsRun>(p, shots_or("hits"), WHO);
  if (mode == "dots") return std::make_unique<DotsRun>(p, shots_or("dots"), WHO);
  if (mode == "petcap") return make_effect_run("petcap", p, shots_or("pc"));
  // Unlike the modes that use shots_or, this one has no default folder: without --shots it becomes
  // a run that reports the missing switch and ends with 1.
  if (mode == "mobskills") {
    if (s.get_str("shots").empty()) return std::make_unique<MissingSwitch>(p, "--mobskills precisa de --shots=<pasta>");
    return make_check_run("mobskills", p, s.get_str("shots"));
  }
  if (mode == "basic") return make_check_run("basic", p, shots_or("basic"));
  if (mode == "seq") return make_measure_run("seq", p, own());
  if (mode == "qa") return make_measure_run("qa", p, own());
  if (mode == "ground") return make_hero_run("ground", p, shots_or("ground"));
  if (mode == "enchaura") return make_hero_run("enchaura", p, own());
  if (mode == "leaptest") return make_hero_run("leaptest", p, shots_or("leap"));
  if (mode == "gatherworld") return make_gather_world_run(p, own());
  if (mode == "castbar") return make_check_run("castbar", p, shots_or("cb"));
  if (mode == "mobcast") return make_effect_run("mobcast", p, shots_or("mc"));
  if (mode == "ringpos") return make_effect_run("ringpos", p, own());
  if (mode == "gather") return make_effect_run("gather", p, own());
  if (mode == "elemental") return make_effect_run("elemental", p, shots_or("elem"));
  if (mode == "stationsview") return make_stations_view_run(p, own());
  return std::make_unique<MissingRun>(p, mode);
}

}  // namespace client::dev
