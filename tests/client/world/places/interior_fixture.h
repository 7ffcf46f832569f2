#pragma once
// The village with interiors on disk and a hero with feet 8 px below its
// origin and one camera; on top of it, the bridge to the server over a
// recording network client, or the door prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/net/network_client.h"
#include "client/world/places/interior_manager.h"
#include "engine/core/clock.h"
#include "engine/core/input_event.h"
#include "engine/io/dict.h"
#include "tests/client/world/places/village_fixture.h"

namespace engine {
class Camera2D;
class CharacterBody2D;
}  // namespace engine

namespace client {
class DoorPrompt;
class InteriorBridge;
}  // namespace client

namespace client::test {

class InteriorManagerTest : public VillagePlacesTest {
 protected:
  InteriorManagerTest();
  ~InteriorManagerTest() override;
  void SetUp() override;
  // Puts the hero's feet on a point and lets the triggers report.
  void walk_to(engine::Vector2 feet);
  void walk_to_cell(interior::Cell c);
  engine::Node* trigger(const std::string& name);
  engine::FakeClock clock{10'000'000};
  engine::ClockOverride clock_guard{clock};
  engine::CharacterBody2D* hero = nullptr;
  engine::Camera2D* cam = nullptr;
  InteriorManager* mgr = nullptr;
  std::vector<std::string> events;
  std::vector<bool> exterior;
};

// Every message sent, as its JSON text.
class InteriorNet : public NetworkClient {
 public:
  InteriorNet();
  ~InteriorNet() override;
  void _send(engine::Dict msg) override;
  std::vector<std::string> sent;
};

class InteriorBridgeTest : public InteriorManagerTest {
 protected:
  InteriorBridgeTest();
  ~InteriorBridgeTest() override;
  void SetUp() override;
  void TearDown() override;
  void state(const char* json);
  void press(engine::InputEvent e);
  InteriorNet net;
  engine::services::Scoped<NetworkClient> net_guard{&net};
  InteriorBridge* bridge = nullptr;
  bool consumed = false;
};

class DoorPromptTest : public InteriorManagerTest {
 protected:
  void SetUp() override;
  DoorPrompt* prompt = nullptr;
};

}  // namespace client::test
