#pragma once
// Previews of the friends, chat, mail and inspect screens.
#include <string>

#include "client/ui/mobile/screens/common/preview_frame.h"
#include "client/ui/mobile/screens/social/amigos/friends_screen.h"
#include "client/ui/mobile/screens/social/chat/chat_screen.h"
#include "client/ui/mobile/screens/social/correio/mail_screen.h"
#include "client/ui/mobile/screens/social/inspecionar/inspect_screen.h"

namespace client {

class FriendsPreview : public ScreenPreview<FriendsScreen> {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Amigos/amigos_preview";
  FriendsPreview() : ScreenPreview("FriendsPreview") {}
  // "", "empty" or "loading".
  std::string mode;
  // "", "leader" (the own user leads) or any other text (another leads).
  std::string party;
  // "" or the segment opened: "friends", "requests", "group".
  std::string seg;
  int requests = 0;
  // Request r1 shown as being answered.
  bool busy = false;

 protected:
  std::unique_ptr<MScreen> _make() override;
  void _fill(FriendsScreen& s) override;
};

class ChatPreview : public ScreenPreview<ChatScreen> {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Chat/chat_preview";
  ChatPreview() : ScreenPreview("ChatPreview") {}
  bool picker = false;

 protected:
  std::unique_ptr<MScreen> _make() override;
  void _fill(ChatScreen& s) override;
};

class MailPreview : public ScreenPreview<MailScreen> {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Correio/correio_preview";
  MailPreview() : ScreenPreview("MailPreview") {}
  // "", "empty", "notif" or "read".
  std::string variant;

 protected:
  std::unique_ptr<MScreen> _make() override;
  void _fill(MailScreen& s) override;
};

class InspectPreview : public ScreenPreview<InspectScreen> {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Inspecionar/inspecionar_preview";
  InspectPreview() : ScreenPreview("InspectPreview") {}

 protected:
  std::unique_ptr<MScreen> _make() override;
  void _fill(InspectScreen& s) override;

 private:
  class SampleInspect* _link = nullptr;
};

}  // namespace client
