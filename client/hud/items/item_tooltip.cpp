#include "client/hud/items/item_tooltip.h"

#include <algorithm>

#include "client/game/game_item.h"
#include "client/game/item_session.h"
#include "client/ui_kit/hud_theme.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/wait.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/gui.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/rich_text_label.h"

namespace client::item_tooltip {

namespace {

struct Parts {
  engine::Ref<engine::CanvasLayer> layer;
  engine::Ref<engine::PanelContainer> panel;
  engine::Ref<engine::RichTextLabel> label;
};

// State of the tree: made on first use, gone with the tree.
Parts& parts() { return engine::services::state<Parts>(); }

void build(engine::SceneTree& tree) {
  Parts& p = parts();
  if (p.layer && p.panel && p.label && p.layer->get_tree() == &tree) return;
  if (p.layer) p.layer->queue_free();
  // On the root, so it outlives scene changes.
  auto* layer = tree.get_root()->add_child<engine::CanvasLayer>(LAYER_NAME);
  layer->set_layer(LAYER);
  auto* panel = layer->add_child<engine::PanelContainer>("Panel");
  panel->set_theme(HudTheme::get());
  panel->set_theme_type_variation("TooltipPanel");
  panel->set_mouse_filter(engine::MouseFilter::Ignore);
  panel->hide();
  auto* margin = panel->add_child<engine::MarginContainer>("Margin");
  margin->set_margins(MARGIN, MARGIN, MARGIN, MARGIN);
  margin->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* label = margin->add_child<engine::RichTextLabel>("Label");
  label->set_fit_content(true);
  label->set_scroll_active(false);
  label->set_autowrap_mode(engine::text::Autowrap::WordSmart);
  label->set_custom_minimum_size({MIN_WIDTH, 0});
  label->set_mouse_filter(engine::MouseFilter::Ignore);
  p = Parts{layer, panel, label};
}

}  // namespace

engine::Vector2 place(engine::Rect2 anchor, engine::Vector2 size, engine::Vector2 screen) {
  engine::Vector2 pos{anchor.position.x + anchor.size.x + GAP, anchor.position.y - RISE};
  if (pos.x + size.x > screen.x - EDGE) pos.x = anchor.position.x - size.x - GAP;
  pos.x = std::clamp(pos.x, EDGE, std::max(EDGE, screen.x - size.x - EDGE));
  pos.y = std::clamp(pos.y, EDGE, std::max(EDGE, screen.y - size.y - EDGE));
  return pos;
}

engine::Dict comparison_for(const engine::Dict& item, const engine::Dict& compare, const engine::Dict& equipped) {
  if (compare.is_object() && !compare.empty()) return compare;
  const GameItem record = GameItem::from_dict(item);
  if (!record.is_equippable() || !equipped.is_array()) return engine::Dict();
  for (const engine::Dict& worn : equipped)
    if (worn.is_object() && GameItem::from_dict(worn).get_slot_enum() == record.get_slot_enum()) return worn;
  return engine::Dict();
}

void show_for(engine::Node* host, const engine::Dict& item, engine::Rect2 anchor, const engine::Dict& compare) {
  if (!item.is_object() || item.empty()) {
    hide_now();
    return;
  }
  engine::SceneTree* tree = host ? host->get_tree() : nullptr;
  if (!tree) return;
  build(*tree);
  Parts& p = parts();
  static const engine::Dict NONE = engine::Dict::array();
  const ItemSession* session = ItemSession::current();
  const engine::Dict other = comparison_for(item, compare, session ? session->equipped_items() : NONE);
  std::string markup = GameItem::from_dict(item).get_tooltip_bbcode(other);
  // Every line of the mark-up ends with a line feed; the last one would
  // leave an empty line at the bottom of the panel.
  if (!markup.empty() && markup.back() == '\n') markup.pop_back();
  p.label->set_text(markup);
  p.panel->set_size({0, 0});  // shrinks to the new content at the next sort
  p.panel->show();
  p.panel->set_position({anchor.position.x + anchor.size.x + GAP, anchor.position.y - RISE});
  const engine::Vector2 screen = engine::Gui::of(*tree).viewport_rect().size;
  // The final size is known once the containers have sorted, next frame.
  engine::wait_frames(p.panel.get(), 1, [anchor, screen] {
    engine::PanelContainer* panel = parts().panel.get();
    if (!panel) return;
    // The label's height follows its width, which the first sort gives it;
    // shrink again once it has it.
    for (int pass = 0; pass < 2; ++pass) {
      panel->set_size({0, 0});
      panel->sort_now();
      if (auto* margin = dynamic_cast<engine::Container*>(panel->get_child(0))) margin->sort_now();
    }
    panel->set_position(place(anchor, panel->get_size(), screen));
  });
}

void hide_now() {
  if (auto* panel = parts().panel.get()) panel->hide();
}

engine::CanvasLayer* layer() { return parts().layer.get(); }
engine::PanelContainer* panel() { return parts().panel.get(); }
engine::RichTextLabel* label() { return parts().label.get(); }

}  // namespace client::item_tooltip
