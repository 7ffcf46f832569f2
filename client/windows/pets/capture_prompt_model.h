#pragma once
// The capture prompt's texts for a CapturePromptRecord, without widgets.
#include <string>

#include "engine/core/dict_value.h"

namespace client {

struct CapturePromptView {
  std::string title, info;
  double chance_pct = 0;  // 0..100
  bool can_capture = true;
  static CapturePromptView of(const engine::Dict& record);
};

}  // namespace client
