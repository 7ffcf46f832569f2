// The places' village, compiled once for the places' and the actors' tests.
#include "tests/client/world/places/village_fixture.h"

namespace client::test {

FakeHost::FakeHost() : Node2D("WorldLoader") {}
engine::Node2D* FakeHost::get_player() const { return player; }
engine::Node* FakeHost::interiors_node() const { return interiors; }
// The group is joined before the holder enters the tree, and add_child happens at once, not on a
// later frame. objects owns the node; held keeps plain pointers in the order of arrival. objects
// must already be set, as SetUp does.
void FakeHost::_add_holder(std::unique_ptr<engine::Node2D> holder) {
  holder->add_to_group(places::EXTERIOR_GROUP);
  held.push_back(objects->add_child(std::move(holder)));
}

engine::Sprite2D* sprite_at(engine::Node* n, int i) { return dynamic_cast<engine::Sprite2D*>(n->get_child(i)); }

void RecordingActions::set_interactable(const engine::Object*, const std::string& verb, const std::string& target) {
  calls.push_back(verb + " " + target);
}
void RecordingActions::clear_interactable(const engine::Object*) { calls.push_back("clear"); }

void RecordingNpcServices::open_shop_window(const std::string& npc_id, engine::Node*) {
  opened.push_back("shop " + npc_id);
}
// Without a bank the refusal leaves no trace in opened, so a test sees it only through the false
// result.
bool RecordingNpcServices::open_bank_for_npc(const std::string& npc_id) {
  if (has_bank) opened.push_back("bank " + npc_id);
  return has_bank;
}
void RecordingNpcServices::open_auction_for(const std::string& npc_id, engine::Node*) {
  opened.push_back("auction " + npc_id);
}

VillagePlacesTest::VillagePlacesTest() = default;
VillagePlacesTest::~VillagePlacesTest() = default;

void VillagePlacesTest::SetUp() {
  WorldDataFixture::SetUp();
  auto* world = tree.get_root()->add_child<engine::Node2D>("World");
  host = world->add_child<FakeHost>();
  host->objects = world->add_child<engine::Node2D>("Objects");
  host->interiors = host->add_child<engine::Node2D>("Interiors");
  host->player = world->add_child<test::BareHero>();
  // Lines on channels other than "system" are dropped. Toasts come by their own signal, so one
  // important message can land in both lists.
  hud.log_line.connect([this](const std::string& channel, const std::string& t, engine::Color) {
    if (channel == "system") notices.push_back(t);
  });
  hud.notification_sent.connect([this](const std::string& t, engine::Color) { toasts.push_back(t); });
}

void VillagePlacesTest::step(int frames, double dt) {
  for (int i = 0; i < frames; ++i) tree.step(dt);
}

// Three frames of the default 0.05 s give 0.15 s, so work that runs on a short tick also sees the
// new position.
void VillagePlacesTest::at(Vector2 p) {
  host->player->set_global_position(p);
  step(3);
}

}  // namespace client::test
