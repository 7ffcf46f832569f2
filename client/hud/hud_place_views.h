#pragma once
// What the HUD placement (restyling, docks, phone layout and overlay)
// reads and calls of widgets that other parts build. Each widget is found
// by its node name and implements the view beside its own class; a widget
// that is absent, or that lacks the view, is skipped.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "client/hud/touch_controls_view.h"
#include "engine/core/signal.h"
#include "engine/core/types.h"

namespace engine {
class Button;
class Control;
class LineEdit;
class ScrollContainer;
}  // namespace engine

namespace client {

// The world loader's interiors ("WorldLoader").
class InteriorSource {
 public:
  virtual ~InteriorSource() = default;
  engine::Signal<std::string, std::string, std::string> interior_entered;  // interior, floor, instance
  engine::Signal<std::string> interior_exited;
  // The floor's record from data/world/interiors/<id>.json; empty when
  // missing, and without records of its own.
  virtual engine::Dict get_interior_data(const std::string& id) const;
};

// The boss bar ("BossBar").
class BossBarView {
 public:
  virtual ~BossBarView() = default;
  virtual void set_width(float w) = 0;
};

// The rift display ("RiftHud").
class RiftView {
 public:
  virtual ~RiftView() = default;
  virtual engine::Control* _plate() const = 0;
};

// The chat feed ("ChatFeed").
class ChatFeedView {
 public:
  struct Row {
    engine::Control *row = nullptr, *tag = nullptr, *who = nullptr, *text = nullptr;
  };
  virtual ~ChatFeedView() = default;
  virtual void set_width(float w) = 0;
  virtual std::vector<Row> _rows() const = 0;
  virtual engine::Control* _left() const = 0;
  virtual engine::Button* _toggle_btn() const = 0;
  virtual engine::Button* _chat_btn() const = 0;
};

// The chat window ("ChatWindow"), with the child paths VBox, VBox/TitleBar,
// VBox/TitleBar/TitleLabel, VBox/TitleBar/MinimizeButton and VBox/History.
class ChatWindowView {
 public:
  virtual ~ChatWindowView() = default;
  virtual bool _is_minimized() const = 0;
  virtual void _set_minimized(bool on) = 0;
  virtual engine::LineEdit* input_field() const = 0;
  virtual engine::Button* send_button() const = 0;
  virtual engine::Button* _emoji_btn() const = 0;
  virtual engine::Button* _minimize_button() const = 0;
  virtual std::map<std::string, engine::Button*> _tab_buttons() const = 0;
  virtual engine::Control* _tab_row() const = 0;
  virtual engine::ScrollContainer* _tab_scroll() const = 0;
  virtual std::string _tab() const = 0;
  virtual std::vector<std::pair<std::string, std::string>> TABS() const = 0;
  virtual void open_prefs() = 0;
  // Keeps the title hidden unless minimised.
  virtual void set_title_hidden(bool on) = 0;
};

// The party manager ("PartyManager").
class PartyView {
 public:
  virtual ~PartyView() = default;
  virtual bool has_party() const = 0;
  // Member records: "username", "charName", "online", "x", "y".
  virtual engine::Dict get_members() const = 0;
  virtual std::string get_member_char(const std::string& username) const = 0;
};

// The quest tracker's parts the phone restyles ("QuestTracker").
class QuestTrackerParts {
 public:
  virtual ~QuestTrackerParts() = default;
  virtual engine::Control* _header() const = 0;
  virtual engine::Control* title_label() const = 0;
  virtual engine::Control* objective_label() const = 0;
  virtual engine::Control* progress_label() const = 0;
  virtual engine::Button* _close_btn() const = 0;
};

}  // namespace client
