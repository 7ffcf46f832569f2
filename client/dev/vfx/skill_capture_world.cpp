// The capture modes that stand world parts on the preview's stage: gathering
// nodes and the crafts' workbenches with the crafting window.
#include <optional>
#include <string>

#include "client/dev/vfx/capture_script_run.h"
#include "client/dev/vfx/skill_vfx_preview.h"
#include "client/hud/hud_manager.h"
#include "client/lpc/lpc_character.h"
#include "client/net/network_client.h"
#include "client/player/player.h"
#include "client/vfx/vfx_sprites.h"
#include "client/windows/crafting/crafting_window.h"
#include "client/world/actors/gather_node_layer.h"
#include "client/world/places/craft_stations.h"
#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/render/canvas_layer.h"

namespace client::dev {

namespace {
using engine::Dict;

// `gatherworld`: one gathering node of each kind beside the hero, hit,
// hit perfectly and emptied, the hero swinging the kind's tool.
class GatherWorldRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  // An empty species means the node has none, and the message then leaves the field out. The
  // members point at string literals, so copying a Kind into a script step is enough to keep them
  // valid.
  struct Kind {
    const char* kind;
    const char* craft;
    const char* species;
  };
  // Hands the layer a minigame result directly, as if the reply had arrived. "hit" is true in all
  // three uses; perfect and depleted tell them apart. Without a layer it does nothing.
  void result(const std::string& id, bool perfect, bool depleted) {
    Dict r = Dict::object();
    r["nodeId"] = id;
    r["hit"] = true;
    r["perfect"] = perfect;
    r["depleted"] = depleted;
    if (_layer) _layer->on_message("gather_minigame_result", r);
  }
  void build() override {
    static constexpr Kind KINDS[4] = {
        {"ore", "mineracao", "copper_tin"}, {"tree", "lenhador", "oak"}, {"herb", "colheita", ""}, {"fish", "pesca", ""}};
    // The layer is added by a script step, not during build, so _layer is empty until the script
    // reaches it. Later steps test it before use.
    script.call([this] { _layer = engine::Ref<GatherNodeLayer>(_p.add_child<GatherNodeLayer>()); }).wait(1.0);
    for (const Kind& k : KINDS) {
      const std::string kind = k.kind, id = std::string("n_") + k.kind;
      // Each message lists a single ready node with full charges, 58 to the right of the layer's
      // origin. Its id, such as "n_ore", must be the one the later results name.
      script.call([this, k, id] {
        Dict node = Dict::object();
        node["id"] = id;
        node["kind"] = k.kind;
        node["craft"] = k.craft;
        if (*k.species) node["species"] = k.species;
        node["x"] = 58;
        node["y"] = 0;
        node["tier"] = 1;
        node["level"] = 1;
        node["charges"] = 3;
        node["maxCharges"] = 3;
        node["state"] = "ready";
        Dict msg = Dict::object();
        msg["nodes"] = Dict::array();
        msg["nodes"].push_back(node);
        if (_layer) _layer->on_message("gather_nodes", msg);
        if (Player* h = _p.get_player(); h && h->lpc()) h->lpc()->play_tool(k.kind, "right");
      });
      script.wait(0.1).image(kind + "_0_antes.png");
      // Counted by waits from the node's message, the plain hit lands at 0.45 with pictures at
      // 0.57 and 0.71, the perfect hit at 1.61 with one at 1.75, and the emptying at 2.55 with one
      // at 2.71.
      script.wait(0.35).call([this, id] { result(id, false, false); });
      script.wait(0.12).image(kind + "_1_golpe.png").wait(0.14).image(kind + "_2_golpe_depois.png");
      script.wait(0.9).call([this, id] { result(id, true, false); });
      script.wait(0.14).image(kind + "_3_perfeito.png");
      script.wait(0.8).call([this, id] { result(id, false, true); });
      script.wait(0.16).image(kind + "_4_esgotou.png").wait(0.9);
    }
    script.print("PREVIEW_DONE gatherworld");
  }
  engine::Ref<GatherNodeLayer> _layer;
};

// `stationsview`: each craft's capital workbench beside the hero, used and
// levelled, then the crafting window opened by the HUD's station request.
class StationsViewRun : public ScriptRun {
 public:
  static constexpr const char* CRAFTS[7] = {"ferraria",  "alquimia",    "culinaria",   "marcenaria",
                                            "joalharia", "alfaiataria", "encantamento"};
  // Where each station's use point is brought, in the coordinates the stations' own position is
  // set in.
  static constexpr engine::Vector2 USE_AT{30, -6};
  using ScriptRun::ScriptRun;

  // The stations' effects go to the preview when the program installed no
  // player of them (a bare test tree).
  class StageSprites : public EffectSprites {
   public:
    explicit StageSprites(engine::Node* stage) : _stage(stage) {}
    void play_sprite_at(const std::string& name, engine::Vector2 pos, float scale, engine::Color tint, int z,
                        bool additive) override {
      if (_stage) vfx_sprites::play_sprite_at(_stage.get(), name, pos, scale, tint, z, additive);
    }

   private:
    engine::Ref<engine::Node> _stage;
  };

  // Emits a made-up craft result on the client's signal. With gained at 0 it shows plain use of
  // the station, with 1 a level gained.
  void craft_result(const std::string& craft, int gained, int level) {
    Dict r = Dict::object();
    r["craft"] = craft;
    r["levelsGained"] = gained;
    r["craftLevel"] = level;
    if (NetworkClient* n = _p.net()) n->craft_message_received.emit("craft_result", r);
  }
  void build() override {
    if (!engine::services::has<EffectSprites>()) _sprites_guard.emplace(&_sprites);
    // Added during build rather than in a step, since the loop below needs the station records to
    // work out its positions.
    _stations = engine::Ref<CraftStations>(_p.add_stations());
    script.wait(0.8);
    for (const char* c : CRAFTS) {
      const std::string craft = c;
      const CraftStations::Record* last = nullptr;
      // There is no break, so the last record of the craft whose id starts with "capital" wins. A
      // craft with no such record is skipped and gets no pictures.
      for (const CraftStations::Record& r : _stations->stations())
        if (r.def.craft == craft && r.def.id.rfind("capital", 0) == 0) last = &r;
      if (!last) continue;
      // The point is copied out, so the step holds neither the record's pointer nor a need for the
      // list to stay unchanged.
      const engine::Vector2 use = last->use;
      script.call([this, use] {
        // The whole layer is moved, not the station. A use point at (430, 194) puts the layer at
        // (-400, -200), which brings that point to (30, -6).
        if (_stations) _stations->set_position(USE_AT - use);
      });
      script.frames(1).wait(0.3).image(craft + "_0_perto.png");
      script.call([this, craft] { craft_result(craft, 0, 5); });
      script.wait(0.5).image(craft + "_1_uso.png");
      script.call([this, craft] { craft_result(craft, 1, 12); });
      script.wait(0.55).image(craft + "_2_levelup.png").wait(2.6);
    }
    // The window is made in one step and the request emitted a frame later, so it already exists
    // when the signal goes out.
    script.call([this] {
      auto* overlay = _p.add_child<engine::CanvasLayer>("CraftingOverlay");
      overlay->set_layer(50);
      _window = engine::Ref<CraftingWindow>(overlay->add_child<CraftingWindow>());
    });
    script.frames(1).call([] {
      // With no HUD service the request is only logged as a warning. The script goes on, and the
      // line printed below tells whether the window showed.
      if (auto* hud = engine::services::get<HUDManager>()) hud->craft_station_requested.emit("alquimia");
      else engine::log_warning("[SkillVfxPreview] sem HUD: o pedido de bancada não tem a quem ir");
    });
    script.wait(0.6).image("janela_alquimia.png").call([this] {
      // Visibility is read through the whole tree, so a hidden parent also prints false. If the
      // window is gone, the line prints false and an empty craft.
      const bool shown = _window && _window->is_visible_in_tree();
      print_line(std::string("janela visivel: ") + (shown ? "true" : "false") +
                 " craft: " + (_window ? _window->model().craft : std::string()));
    });
    script.print("PREVIEW_DONE stationsview");
  }
  // Declared before the guard on purpose of lifetime: members are destroyed in reverse order, so
  // the guard goes first, while the object it registered still exists.
  StageSprites _sprites{&_p};
  std::optional<engine::services::Scoped<EffectSprites>> _sprites_guard;
  engine::Ref<CraftStations> _stations;
  engine::Ref<CraftingWindow> _window;
};
}  // namespace

std::unique_ptr<CaptureRun> make_gather_world_run(SkillVfxPreview& p, std::string dir) {
  return std::make_unique<GatherWorldRun>(p, std::move(dir), CAPTURE_WHO);
}

std::unique_ptr<CaptureRun> make_stations_view_run(SkillVfxPreview& p, std::string dir) {
  return std::make_unique<StationsViewRun>(p, std::move(dir), CAPTURE_WHO);
}

}  // namespace client::dev
