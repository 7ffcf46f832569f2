#pragma once
// The desktop row of buff icons ("BuffBar"): one icon per record, appended
// in arrival order, each freeing itself when its time runs out.
#include <cstddef>

#include "client/hud/buff_data.h"
#include "engine/ui/box_container.h"

namespace client {

class BuffBar : public engine::HBoxContainer {
 public:
  static constexpr int DEFAULT_SEPARATION = 4;
  static constexpr double FADE_IN_S = 0.4;

  BuffBar();
  std::string_view get_class() const override { return "BuffBar"; }

  void add_buff(const BuffData& data);
  // Icons still showing (those queued for freeing left out).
  size_t icon_count() const;

  void _enter_tree() override;

 private:
  void apply_spacing();
  bool _wired = false;
};

}  // namespace client
