#pragma once
// The scripted captures of the skill effect preview: each mode plays a fixed
// script on the preview's stage, saves pictures (some also JSON records)
// into its folder, prints its completion line and ends the program; a
// folder or file that cannot be written ends it with 1. The film mode is
// driven from the preview's frames, the others start once it is set up.
#include <functional>
#include <memory>
#include <string>

namespace client::dev {

class SkillVfxPreview;
class ShotScript;

class CaptureRun {
 public:
  virtual ~CaptureRun();
  // The run for `mode` (a capture switch), null for an unknown one.
  static std::unique_ptr<CaptureRun> make(SkillVfxPreview& preview, const std::string& mode);
  // Where a mode without a folder of its own writes.
  static std::string default_dir(const std::string& last_component);

  virtual bool per_frame() const { return false; }
  virtual void start() {}
  virtual void frame(double) {}
  const std::string& dir() const { return _dir; }

 protected:
  CaptureRun(SkillVfxPreview& p, std::string dir) : _p(p), _dir(std::move(dir)) {}
  void finish(int code);
  SkillVfxPreview& _p;
  std::string _dir;
};

}  // namespace client::dev
