#pragma once
namespace client {
class WindowCatalogue;
// The chat window's and the chat feed's factories.
void register_chat(WindowCatalogue& catalogue);
}  // namespace client
