#pragma once
// The backdrop both desktop hero-creation screens put behind themselves:
// the login art dimmed under everything and the logo mark on top.
namespace engine {
class Control;
class Node;
}  // namespace engine

namespace client {

class CreateBackdrop {
 public:
  static constexpr const char* ART = "assets/ui/quintarra_login_background.png";
  static constexpr const char* LOGO = "assets/ui/quintarra_logo_mark.png";
  static constexpr float ART_ALPHA = 0.38f;
  static constexpr float LOGO_PX = 56, LOGO_X = 14, LOGO_Y = 10;

  CreateBackdrop() = delete;
  // "Art" right after `bg` when that is a child of `root` (else first),
  // "LogoMark" last. Missing images leave the nodes empty.
  static void apply(engine::Control* root, const engine::Node* bg);
};

}  // namespace client
