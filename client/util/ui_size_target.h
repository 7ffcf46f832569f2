#pragma once
// Where the settings store sends the interface size: the UI scaling
// service implements it; with none installed the step is skipped.
namespace client {

class UiSizeTarget {
 public:
  virtual ~UiSizeTarget() = default;
  // The step −1, 0 or +1.
  virtual void set_ui_size(int step) = 0;
};

}  // namespace client
