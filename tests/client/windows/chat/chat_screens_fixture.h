#pragma once
// The chat window and the chat feed in the real app window (software GL)
// with the staff client as a service; the window sends into a list the
// test reads and its names' clicks into another. Out of line, so it
// compiles once for the chat window's test files.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/social/admin_client.h"
#include "client/windows/chat/chat_feed.h"
#include "client/windows/chat/chat_window.h"
#include "engine/core/services.h"
#include "support/window_test.h"

namespace client {

class ChatScreens : public test::WindowScreenTest {
 protected:
  ChatScreens();
  ~ChatScreens() override;
  void SetUp() override;
  void TearDown() override;
  void add_services(engine::SceneTree& tree) override;
  bool open(engine::Vector2i size = {1280, 720}, bool with_feed = false);
  engine::Control* focus();
  // A point of the log whose span reports `prefix`.
  std::optional<engine::Vector2i> span_at(const std::string& prefix);
  // The lines a player sees in a rich demo: every kind of line once.
  void demo_lines();

  std::unique_ptr<engine::services::Scoped<AdminClient>> admin_guard;
  AdminClient* admin = nullptr;
  std::unique_ptr<engine::services::Scoped<ChatFace>> chat_guard;
  ChatWindow* chat = nullptr;
  ChatFeed* feed = nullptr;
  bool touch = false;
  std::string warning;
  std::vector<std::pair<std::string, std::string>> sent, clicked;
};

}  // namespace client
