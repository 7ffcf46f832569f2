#pragma once
namespace client {
class WindowCatalogue;
// The mail window for its catalogue row.
void register_mail_window(WindowCatalogue& catalogue);
}  // namespace client
