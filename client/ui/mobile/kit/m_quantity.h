#pragma once
// The modal that asks how many: the item and how many the player has, an
// optional unit price and total, -, +, half and maximum, a slider and a
// typed amount, an optional limit with its reason, and a confirm button
// carrying the verb and the amount. The rules live in QuantityModel.
#include <memory>
#include <string>

#include "client/ui/mobile/kit/m_modal.h"
#include "client/ui/mobile/kit/quantity_model.h"

namespace engine {
class HSlider;
class Label;
class LineEdit;
class Texture;
class TextureRect;
}  // namespace engine

namespace client {

class MButton;

class MQuantity : public MModal {
 public:
  static constexpr const char* MINUS_ICON = "assets/ui/mobile/icons/minus.png";
  static constexpr const char* PLUS_ICON = "assets/ui/mobile/icons/plus.png";

  MQuantity();
  std::string_view get_class() const override { return "MQuantity"; }

  // Set before the picker enters the tree.
  void set_verb(std::string verb) { _m.verb = std::move(verb); }
  void set_item(std::shared_ptr<engine::Texture> image, std::string name, int64_t owned);
  void set_unit_price(int64_t copper);
  void set_limit(int64_t maximum, std::string reason = {});
  void set_amount(int64_t value);
  static std::string fmt(int64_t n) { return QuantityModel::fmt(n); }

  const QuantityModel& model() const { return _m; }
  int64_t amount() const { return _m.amount; }
  bool built() const { return _field != nullptr; }
  engine::Label& name_label() const { return *_name; }
  engine::Label& owned_label() const { return *_owned; }
  engine::Label& price_label() const { return *_price; }
  engine::Label& total_label() const { return *_total; }
  engine::Label& reason_label() const { return *_reason; }
  engine::LineEdit& field() const { return *_field; }
  engine::HSlider& slider() const { return *_slider; }
  MButton& minus_button() const { return *_minus; }
  MButton& plus_button() const { return *_plus; }
  MButton& half_button() const { return *_half; }
  MButton& max_button() const { return *_max; }
  MButton& cancel_button() const { return *_cancel; }
  MButton& confirm_button() const { return *_confirm; }

  engine::Signal<int64_t> confirmed;
  engine::Signal<> cancelled;

 protected:
  void _build(engine::VBoxContainer& body) override;
  void _on_dismiss() override;

 private:
  void _set(int64_t value);
  void _typed(const std::string& text);
  void _sync(bool rewrite_field = true);
  void _confirm_pressed();

  QuantityModel _m;
  bool _syncing = false;
  std::shared_ptr<engine::Texture> _image;
  std::string _item_name;
  engine::TextureRect* _icon = nullptr;
  engine::Label* _name = nullptr;
  engine::Label* _owned = nullptr;
  engine::Label* _price = nullptr;
  engine::LineEdit* _field = nullptr;
  engine::HSlider* _slider = nullptr;
  engine::Label* _reason = nullptr;
  engine::Control* _total_row = nullptr;
  engine::Label* _total = nullptr;
  MButton* _minus = nullptr;
  MButton* _plus = nullptr;
  MButton* _half = nullptr;
  MButton* _max = nullptr;
  MButton* _cancel = nullptr;
  MButton* _confirm = nullptr;
};

}  // namespace client
