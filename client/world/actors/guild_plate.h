#pragma once
// The plate that lays out who a player is: the actor's name with its staff
// tag and icon, the guild line with emblem and rank, the party role icon,
// and small health and mana bars at the feet. Attached to remote players
// and to the local hero.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "client/hud/world/world_labels.h"
#include "client/lpc/lpc_character.h"
#include "client/world/actors/guild_plate_model.h"
#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/render/node_2d.h"

namespace engine {
class Label;
class TextureRect;
class Texture;
}  // namespace engine

namespace client {


// The guild emblems' art (the guild subsystem serves it); absent: a plain
// shield for every code.
class GuildEmblems {
 public:
  virtual ~GuildEmblems() = default;
  // What players are shown for a code: the guild's design, or the default
  // design for a blank or malformed code.
  virtual std::shared_ptr<engine::Texture> emblem(const std::string& code) = 0;
};

// The guild line joins the labels' declutter at its actor's name's rank
// (the hero's never gives way); where it gives way its emblem goes with it.
class GuildPlate : public engine::Node2D, public DrawnLabel {
 public:
  static constexpr const char* NODE_NAME = "GuildPlate";

  GuildPlate() : Node2D(NODE_NAME) { add_to_group(world_labels::GROUP); }
  std::string_view get_class() const override { return "GuildPlate"; }

  // The actor's plate: its existing child "GuildPlate", or a new one holding
  // the given label and character.
  static GuildPlate* attach(engine::Node2D& actor, engine::Label* name_label, LPCCharacter* character);

  void set_info(const std::string& guild, const std::string& emblem, const std::string& rank, const std::string& party,
                const std::string& role = "");
  void set_staff(int level);
  void set_bars(float hp, float sp);

  int staff_level() const { return _staff; }
  engine::Label* guild_label() const { return _guild; }
  engine::Label* tag_label() const { return _tag; }
  engine::TextureRect* emblem() const { return _emblem; }
  engine::TextureRect* party_icon() const { return _party; }
  engine::TextureRect* staff_icon() const { return _staff_icon; }
  float feet() const { return _feet; }

  void _enter_tree() override;
  void _process(double delta) override;
  void _draw(engine::DrawList& list) override;

  bool drawn_label_box(size_t i, engine::Rect2& out, world_labels::Rank& rank) const override;
  void set_drawn_label_hidden(size_t i, bool hidden) override;
  bool guild_crowded() const { return _crowded; }

 private:
  void build();
  void measure();
  void layout_desktop();
  void layout_mobile();
  std::shared_ptr<engine::Texture> default_emblem();

  engine::Ref<engine::Label> _name;
  engine::Ref<LPCCharacter> _character;
  std::optional<std::array<std::string, 5>> _pending_info;
  std::optional<int> _pending_staff;
  engine::Label* _guild = nullptr;
  engine::Label* _tag = nullptr;
  engine::TextureRect* _emblem = nullptr;
  engine::TextureRect* _party = nullptr;
  engine::TextureRect* _staff_icon = nullptr;
  engine::Node2D* _box = nullptr;
  std::string _guild_name, _party_name;
  float _hp = -1, _sp = -1, _feet = 0, _head = -40;
  bool _head_measured = false;
  double _timer = 0;
  int _staff = 0;
  // What the last layout was made from: an unchanged plate is not laid out
  // again. The 0.5 s measure clears it, which also catches a font change.
  struct LayoutInputs {
    std::string name, tag, guild;
    float feet = 0, head = 0, hp = 0, sp = 0, unit = 0;
    bool mobile = false, emblem = false, guild_shown = false, party = false;
  };
  std::optional<LayoutInputs> _laid_out;
  bool layout_changed();
  engine::Color _name_color = engine::Color(1, 1, 1), _name_outline = engine::Color(0, 0, 0);
  bool _built = false;
  bool _crowded = false;  // a label of more weight sits where the guild line would
  std::shared_ptr<engine::Texture> _default_emblem;
};

}  // namespace client
