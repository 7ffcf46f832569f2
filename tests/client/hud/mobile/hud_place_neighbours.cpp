// The placed HUD's neighbours and placement nodes, where the world scene
// puts them; a file of their own, as the stand-ins compile to more than the
// set-up beside them.
#include "hud_place_fixture.h"

namespace client::test {

HudPlaceFixture::Neighbours HudPlaceFixture::add_neighbours(engine::Node& world, HUD& hud, bool with_loader) {
  Neighbours n;
  if (with_loader) {
    n.loader = world.add_child<InteriorLoaderStandin>();
    engine::services::install<InteriorSource>(n.loader);  // as the world scene installs its loader
  }
  n.party = world.add_child<PartyStandin>();
  engine::services::install<PartyFace>(n.party);  // as the world scene installs the party
  // Installed as the world scene installs the real ones.
  engine::services::install<PotionSlots>(hud.add_child<PotionSlots>());
  engine::services::install<QuickUseBar>(hud.add_child<QuickUseBar>());
  hud.add_child<LootPopupManager>();
  auto* top_right = hud.get_node_or_null<engine::Control>("TopRight");
  n.zoom = top_right->add_child<engine::VBoxContainer>("MinimapZoom");
  auto* in = n.zoom->add_child<engine::Button>("In", "+");
  in->set_tooltip_text("Aproximar o minimapa");
  n.zoom->add_child<engine::Button>("Out", "-");
  n.chat = hud.add_child<ChatWindowStandin>();
  engine::services::install<ChatFace>(n.chat);
  n.chat->set_position({12, 400});
  n.chat->set_visible(false);  // closed: the feed stands in
  n.chat_feed = hud.add_child<ChatFeedStandin>();
  n.chat_feed->set_position({12, 560});
  n.party_frames = hud.add_child<engine::VBoxContainer>("PartyFrames");
  n.party_frames->set_position({12, 250});
  return n;
}

HudPlaceFixture::Placement HudPlaceFixture::add_placement(engine::Node& world, HUD& hud, bool phone) {
  Placement p;
  p.target_extras = world.add_child<TargetExtras>();
  p.docks = world.add_child<HudDocks>();
  if (phone) p.clean = world.add_child<HudCleanMobile>();
  else p.clean = world.add_child<HudClean>();
  engine::services::install<TopBandLayout>(p.clean);  // as the world scene installs it
  engine::services::install<TopBandSource>(p.clean);
  hud.add_child<XpBar>();
  return p;
}

void HudPlaceFixture::add_party_row(engine::Control& frames, const std::string& name) {
  auto* row = frames.add_child<engine::PanelContainer>("Member_" + name);
  row->set_custom_minimum_size({200, 40});
  row->add_theme_stylebox_override("panel", plain_box(engine::Color(0.1f, 0.12f, 0.1f, 0.8f)));
  row->add_child<engine::Label>("Name", name);
}

}  // namespace client::test
