/*
 * Hands the catalogue a factory for the chat window and one for the chat feed, each of which sets
 * its window up as it makes it.
 */
#include "client/windows/chat/register_chat.h"

#include <memory>

#include "client/ui/shared/presenters/chat_presenter.h"
#include "client/ui/shared/presenters/presenter_host.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "client/util/touch_mode.h"
#include "client/windows/chat/chat_feed.h"
#include "client/windows/chat/chat_window.h"
#include "engine/core/services.h"

namespace client {

void register_chat(WindowCatalogue& catalogue) {
  catalogue.set_factory(window_id::CHAT, [] {
    auto chat = std::make_unique<ChatWindow>();
    // Every typed line goes through the one chat router both interfaces use.
    chat->sender = [](const std::string& text, const std::string& tab) -> std::string {
      // Looked up on each send, so the window may be made before the host is there; with no host
      // the reply is an empty string.
      auto* host = engine::services::get<PresenterHost>();
      return host ? host->chat_presenter().send(text, tab) : std::string();
    };
    return WindowPart::serving<ChatFace>(std::move(chat));
  });
  catalogue.set_factory(window_id::CHAT_FEED, [] {
    // Read once, as the feed is made; a missing TouchMode counts as not compact.
    const auto* mode = engine::services::get<TouchMode>();
    return std::make_unique<ChatFeed>(mode && mode->touch_compact());
  });
}

}  // namespace client
