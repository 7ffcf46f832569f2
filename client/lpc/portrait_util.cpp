/*
 * Puts a scaled, idle figure into a clip control with its head in the middle. build retires older
 * portraits in the clip, looks up the race and class, hands them to LPCBuilder with the appearance
 * and equipment, then adds the figure and positions it. The first position and those after a
 * resize both come from placement, so they agree.
 */
#include "client/lpc/portrait_util.h"

#include <cmath>

#include "client/lpc/lpc_builder.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_customization.h"
#include "client/lpc/lpc_equipment_visuals.h"
#include "client/lpc/lpc_registry.h"
#include "engine/io/dict.h"
#include "engine/ui/control.h"

namespace client {

engine::Vector2 PortraitUtil::placement(engine::Vector2 clip_size, float scale, engine::Vector2 offset) {
  // The point HEAD_CENTER + offset, in unscaled figure pixels, lands on the clip's centre. A
  // larger offset therefore moves the figure left or up: at scale 2, adding 3 to offset.x shifts
  // it 6 pixels left. Rounding keeps the position on whole pixels.
  return {std::round(clip_size.x / 2 - (HEAD_CENTER.x + offset.x) * scale),
          std::round(clip_size.y / 2 - (HEAD_CENTER.y + offset.y) * scale)};
}

namespace {

std::optional<LPCCustomization> appearance_of(const engine::Dict& character) {
  // A ready customization (a screen that already read it) comes first.
  if (const engine::Dict* ready = engine::find(character, "_cust"); ready && ready->is_object())
    return LPCCustomization::from_json(*ready);
  const engine::Dict* a = engine::find(character, "appearance");
  if (!a) return std::nullopt;
  if (a->is_object()) return LPCCustomization::from_json(*a);
  // The appearance may also arrive as text, which goes to from_json as a string; a value of
  // another kind counts as no customization.
  if (a->is_string()) return LPCCustomization::from_json(a->get<std::string>());
  return std::nullopt;
}

}  // namespace

LPCCharacter* PortraitUtil::build(engine::Control& clip, const engine::Dict& character, const engine::Dict& equipped,
                                  float scale, engine::Vector2 offset) {
  for (engine::Node* child : clip.get_children())
    if (auto* old = dynamic_cast<LPCCharacter*>(child); old && !old->is_queued_for_deletion()) old->queue_free();
  auto sprite = std::make_unique<LPCCharacter>();
  sprite->set_name("Portrait");
  const auto race = LPCRegistry::get_race(engine::get_str(character, "race", "Human"));
  const auto lpc_class = LPCRegistry::get_lpc_class(engine::get_str(character, "class", "Warrior"));
  // The registry never returns null, so both records can be dereferenced, and the local pointers
  // keep them alive during the build.
  LPCBuilder::build(*sprite, *race, *lpc_class, engine::get_str(character, "sex", "male"), appearance_of(character),
                    LPCEquipmentVisuals::from_items(equipped), LPCEquipmentVisuals::levels_from_items(equipped));
  sprite->play("idle", "down");
  sprite->set_scale({scale, scale});
  clip.set_clip_contents(true);
  // The clip takes ownership here; s, also handed to the caller, is a borrowed pointer.
  LPCCharacter* s = clip.add_child(std::move(sprite));
  s->set_position(placement(clip.get_size(), scale, offset));
  engine::Control* at = &clip;
  // Scale and offset are captured by value because they are parameters of build, which has
  // returned by the time a resize comes.
  clip.resized.connect(s, [s, at, scale, offset] { s->set_position(placement(at->get_size(), scale, offset)); });
  return s;
}

}  // namespace client
