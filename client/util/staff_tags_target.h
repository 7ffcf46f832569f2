#pragma once
// The staff name tags, animated only at the high quality level; with none
// installed the step is skipped.
namespace client {

class StaffTagsTarget {
 public:
  virtual ~StaffTagsTarget() = default;
  virtual void set_animated(bool on) = 0;
};

}  // namespace client
