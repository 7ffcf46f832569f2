#pragma once
namespace client {
class WindowCatalogue;
// The pet controller for its catalogue row "pets".
void register_pets(WindowCatalogue& catalogue);
}  // namespace client
