// The local hit model: invincibility, signal order, healing, knock-back,
// the hurtbox's search for health and projectile flight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/player/combat_components.h"
#include "engine/core/scene_tree.h"
#include "engine/render/node_2d.h"

namespace client {
namespace {

// Runs the combat nodes in a bare scene tree at sixty steps a second, with no server or player
// involved. Damage goes either straight into a HealthComponent or from a hitbox through a hurtbox
// that looks up the tree for one. Timed behaviour, such as the invincibility window and projectile
// flight, advances only when the tree is stepped, so the results don't depend on real time.
constexpr double FRAME = 1.0 / 60;

struct Tree {
  engine::SceneTree tree;
  engine::Node2D* scene = tree.get_root()->add_child<engine::Node2D>("World");
  void run(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds / FRAME + 0.5); i < n; ++i) tree.step(FRAME);
  }
};

TEST(CombatComponentsTest, InvincibilityWindowBetweenHits) {
  struct Case {
    double gap;
    int expect;
  };
  // After 0.4 s the second hit is dropped and health stays at 90; after 0.6 s it lands and leaves
  // 80. The window's end is thus only bounded between the two gaps.
  for (const Case c : {Case{0.4, 90}, Case{0.6, 80}}) {
    SCOPED_TRACE(c.gap);
    Tree t;
    auto* h = t.scene->add_child<HealthComponent>();
    t.tree.step(0);
    EXPECT_EQ(h->current_health, 100);
    h->take_damage(DamageData::create(10));
    t.run(c.gap);
    h->take_damage(DamageData::create(10));
    EXPECT_EQ(h->current_health, c.expect);
  }
}

TEST(CombatComponentsTest, ALethalHitSignalsInOrderAndLeavesNoInvincibility) {
  Tree t;
  auto* h = t.scene->add_child<HealthComponent>();
  t.tree.step(0);
  std::vector<std::string> seen;
  h->health_changed.connect([&](int cur, int max) { seen.push_back("changed " + std::to_string(cur) + "/" + std::to_string(max)); });
  h->damaged.connect([&](const DamageData& d) { seen.push_back("damaged " + std::to_string(d.amount)); });
  h->died.connect([&] { seen.push_back("died"); });
  h->take_damage(DamageData::create(150));
  // Health stops at 0, while the damaged signal still carries the full 150. Health listeners hear
  // first and died comes last.
  EXPECT_EQ(seen, (std::vector<std::string>{"changed 0/100", "damaged 150", "died"}));
  EXPECT_FALSE(h->is_invincible());
  EXPECT_TRUE(h->is_dead());
  seen.clear();
  h->take_damage(DamageData::create(5));
  EXPECT_TRUE(seen.empty()) << "damage while dead is dropped";
  h->heal(30);
  EXPECT_EQ(h->current_health, 30) << "healing works from zero";
  EXPECT_EQ(seen, (std::vector<std::string>{"changed 30/100"}));
  // Written directly to set up the cap: 90 + 30 would be 120, but healing stops at the maximum of
  // 100.
  h->current_health = 90;
  h->heal(30);
  EXPECT_EQ(h->current_health, 100);
}

TEST(CombatComponentsTest, HitboxKnocksBackAwayFromItsOwnerAndHurtboxFindsHealthUpTheTree) {
  struct Case {
    const char* name;
    engine::Vector2 target;
    engine::Vector2 knockback;
  };
  // The push has length 200 whatever the distance: an offset of (50, 0) gives (200, 0). With both
  // on the same spot there is no direction, and the result must be zero.
  const Case cases[] = {{"to the right", {50, 0}, {200, 0}}, {"below", {0, 30}, {0, 200}}, {"same spot", {0, 0}, {0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree t;
    auto* attacker = t.scene->add_child<engine::Node2D>("Attacker");
    auto* hitbox = attacker->add_child<HitboxComponent>();
    auto* target = t.scene->add_child<engine::Node2D>("Target");
    target->set_position(c.target);
    auto* health = target->add_child<HealthComponent>();
    auto* body = target->add_child<engine::Node2D>("Body");
    auto* hurtbox = body->add_child<HurtboxComponent>();
    t.tree.step(0);
    EXPECT_EQ(hitbox->owner_node(), attacker);
    const DamageData d = hitbox->damage_for(*hurtbox);
    EXPECT_NEAR(d.knockback.x, c.knockback.x, 1e-3);
    EXPECT_NEAR(d.knockback.y, c.knockback.y, 1e-3);
    EXPECT_EQ(d.source.get(), attacker);
    // The hurtbox's parent has no health node; its grandparent's child does.
    hurtbox->receive_damage(d);
    EXPECT_EQ(health->current_health, 90);
  }
  // No ancestor offers a health node here, so the search runs out at the root and the call must
  // simply return.
  Tree t;
  auto* lone = t.scene->add_child<HurtboxComponent>();
  t.tree.step(0);
  lone->receive_damage(DamageData::create(10));  // swallowed
}

TEST(CombatComponentsTest, HitboxDealsDamageWhenEnabledAndOverlapping) {
  Tree t;
  auto* attacker = t.scene->add_child<engine::Node2D>("Attacker");
  auto* hitbox = attacker->add_child<HitboxComponent>();
  hitbox->add_child<engine::CollisionShape2D>()->set_rect_size({40, 40});
  auto* target = t.scene->add_child<engine::Node2D>("Target");
  // The two squares overlap from the first step, so enable() is the only thing that changes
  // between the checks. It must also catch a target already inside, without waiting for it to
  // enter.
  target->set_position({10, 0});
  auto* health = target->add_child<HealthComponent>();
  auto* hurtbox = target->add_child<HurtboxComponent>();
  hurtbox->add_child<engine::CollisionShape2D>()->set_rect_size({20, 20});
  t.tree.step(0);  // the deferred switch-off lands before the first step
  t.run(0.1);
  EXPECT_EQ(health->current_health, 100) << "off from the start";
  hitbox->enable();
  t.run(0.1);
  // Several steps pass with the boxes overlapping, yet only one hit of 10 counts.
  EXPECT_EQ(health->current_health, 90);
}

TEST(CombatComponentsTest, ProjectileFliesItsLifetimeAndFreesItself) {
  Tree t;
  auto* p = t.scene->add_child<Projectile>();
  p->setup({0, 2}, nullptr, nullptr);
  EXPECT_EQ(p->direction, engine::Vector2(0, 1));
  // This reference doesn't keep the projectile alive; it turns false once the node is freed. After
  // that p dangles and must not be read.
  engine::Ref<Projectile> ref(p);
  t.run(1.0);
  ASSERT_TRUE(ref);
  EXPECT_NEAR(p->get_position().y, 400, 1);
  // This makes 93 frames in all, or 1.55 s, just past the 1.5 s lifetime.
  t.run(0.55);
  EXPECT_FALSE(ref) << "gone after 1.5 s, having flown 600 px";
}

}  // namespace
}  // namespace client
