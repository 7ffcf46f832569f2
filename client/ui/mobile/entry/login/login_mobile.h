#pragma once
// The mobile login screen: the brand group (crest, logo, status, notice,
// "Criar conta") beside or above the card (user, password and its eye,
// "Lembrar usuário", the error line, "Entrar" and "Tentar de novo"), the
// version line, and the quit confirm on the back gesture. The rules live
// in LoginModel; this builds, forwards and paints.
#include <memory>
#include <optional>
#include <string>

#include "client/ui/mobile/entry/login/login_model.h"
#include "client/ui/mobile/entry/m_entry_root.h"

namespace engine {
class BoxContainer;
class CenterContainer;
class HBoxContainer;
class Label;
class ScrollContainer;
class TextureRect;
class VBoxContainer;
}  // namespace engine

namespace client {

class EntryLink;
class EntryStatusRow;
class EntryPresenter;
class MButton;
class MCheck;
class MConfirm;
class MField;

class LoginMobile : public MEntryRoot {
 public:
  static constexpr const char* SCENE = "ui/mobile/entry/Login/login_mobile";
  static constexpr const char* SAMPLE_USER = "aventureira";
  static constexpr const char* SAMPLE_VERSION = "1.0.25";
  static constexpr int SAMPLE_CODE = 25;

  // `presenter`: the router's entry presenter when null.
  explicit LoginMobile(EntryPresenter* presenter = nullptr);
  ~LoginMobile() override;
  std::string_view get_class() const override { return "LoginMobile"; }

  // A sample state by name (preview scenes and shots).
  void preview_state(const std::string& name);

  LoginModel& model() { return *_model; }
  MField& user_field() const { return *_user; }
  MField& password_field() const { return *_pass; }
  MButton& eye() const { return *_eye; }
  MCheck& remember() const { return *_remember; }
  MButton& primary() const { return *_primary; }
  MButton& retry_button() const { return *_retry; }
  EntryLink& create_link() const { return *_create; }
  engine::Label& error_line() const { return *_error; }
  engine::Label& notice_line() const { return *_notice; }
  engine::Label& version_line() const { return *_version; }
  EntryStatusRow& status() const { return *_status; }
  engine::TextureRect& crest() const { return *_crest; }
  engine::BoxContainer& groups() const { return *_groups; }
  engine::ScrollContainer& scroll() const { return *_scroll; }
  MConfirm* quit_confirm() const;

 protected:
  void _ready() override;
  void _process(double delta) override;
  void _on_fit() override;
  void _on_back() override;

 private:
  class PresenterLink;
  void _build();
  void _submit();
  void _render();
  void _focus_first();
  uint64_t _now() const;

  struct Shown {
    entry_kit::Net net;
    const char* primary;
    bool enabled, primary_shown, retry_shown;
    std::string error;
    bool marked, notice;
    std::string notice_text;
    bool operator==(const Shown&) const = default;
  };
  std::optional<Shown> _shown;
  EntryPresenter* _presenter = nullptr;
  std::unique_ptr<PresenterLink> _link;
  std::unique_ptr<LoginModel> _model;
  bool _started = false;
  engine::ScrollContainer* _scroll = nullptr;
  engine::CenterContainer* _centre = nullptr;
  engine::BoxContainer* _groups = nullptr;
  engine::TextureRect* _crest = nullptr;
  EntryStatusRow* _status = nullptr;
  engine::Ref<MConfirm> _quit_confirm;
  engine::Label* _notice = nullptr;
  EntryLink* _create = nullptr;
  MField* _user = nullptr;
  MField* _pass = nullptr;
  MButton* _eye = nullptr;
  MCheck* _remember = nullptr;
  engine::Label* _error = nullptr;
  MButton* _primary = nullptr;
  MButton* _retry = nullptr;
  engine::Label* _version = nullptr;
};

}  // namespace client
