/*
 * Declares the registration screen as a thin shell around a RegisterModel, which decides what is
 * allowed and what the buttons say. The widget accessors hand out references to the screen's
 * parts, and the Field enum of the model picks among the four inputs. The screen also keeps the
 * last painted state as one comparable value, so a new state can be tested against it.
 */
#pragma once
// The mobile registration screen: a header (back, title, status), the four
// fields in one or two columns, the terms and general error lines, and the
// footer (terms check and link, "Criar conta"). The rules live in
// RegisterModel; this builds, forwards and paints.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "client/ui/mobile/entry/conta/register_model.h"
#include "client/ui/mobile/entry/m_entry_root.h"

namespace engine {
class CenterContainer;
class Control;
class GridContainer;
class HBoxContainer;
class Label;
class PanelContainer;
class ScrollContainer;
}  // namespace engine

namespace client {

class EntryLink;
class EntryStatusRow;
class EntryPresenter;
class MButton;
class MCheck;
class MField;

class ContaMobile : public MEntryRoot {
 public:
  static constexpr const char* SCENE = "ui/mobile/entry/Conta/conta_mobile";

  explicit ContaMobile(EntryPresenter* presenter = nullptr);
  // Stays out of line: PresenterLink is only declared here, and destroying its unique_ptr needs
  // the full type.
  ~ContaMobile() override;
  std::string_view get_class() const override { return "ContaMobile"; }

  void preview_state(const std::string& name);

  RegisterModel& model() { return *_model; }
  // The enum value is the array index, USER 0 to CONFIRM 3, so the order of _fields must follow
  // the enum.
  MField& field(RegisterModel::Field f) const { return *_fields[f]; }
  MButton& back_button() const { return *_back; }
  MButton& eye() const { return *_eye; }
  MCheck& terms_check() const { return *_terms; }
  EntryLink& terms_link() const { return *_terms_link; }
  MButton& primary() const { return *_primary; }
  engine::Label& terms_error() const { return *_terms_error; }
  engine::Label& error_line() const { return *_error; }
  engine::GridContainer& grid() const { return *_grid; }
  engine::PanelContainer& card() const { return *_card; }
  EntryStatusRow& status() const { return *_status; }
  engine::Control& eye_gap() const { return *_eye_gap; }

 protected:
  void _ready() override;
  void _process(double delta) override;
  void _on_fit() override;
  void _on_back() override;

 private:
  class PresenterLink;
  void _build();
  void _submit();
  void _changed();
  void _render();
  RegisterModel::Form _form() const;
  uint64_t _now() const;

  struct Shown {
    entry_kit::Net net;
    // The defaulted equality compares this pointer, not its text, so it should hold the model's
    // own constants such as CREATE or CREATING.
    const char* primary;
    bool enabled, back;
    std::array<std::string, 4> fields;
    bool terms;
    std::string error;
    bool operator==(const Shown&) const = default;
  };
  // Empty until a state has been stored, so the first comparison with a real state always differs.
  std::optional<Shown> _shown;
  EntryPresenter* _presenter = nullptr;
  std::unique_ptr<PresenterLink> _link;
  // Declared after _link and so destroyed before it; the model keeps a raw, unowned Link pointer.
  std::unique_ptr<RegisterModel> _model;
  bool _started = false;
  // The widget pointers start null and the accessors dereference them unchecked, so they must be
  // assigned before any accessor is used.
  engine::ScrollContainer* _scroll = nullptr;
  engine::CenterContainer* _centre = nullptr;
  engine::PanelContainer* _card = nullptr;
  MButton* _back = nullptr;
  EntryStatusRow* _status = nullptr;
  engine::GridContainer* _grid = nullptr;
  std::array<MField*, 4> _fields{};
  MButton* _eye = nullptr;
  engine::Control* _eye_gap = nullptr;
  engine::Label* _terms_error = nullptr;
  engine::Label* _error = nullptr;
  MCheck* _terms = nullptr;
  EntryLink* _terms_link = nullptr;
  MButton* _primary = nullptr;
};

}  // namespace client
