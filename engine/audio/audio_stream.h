#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LoopMode : uint8_t { None, Forward };

// Decoded sound: float samples, interleaved, 1 or 2 channels, at the file's
// own rate (the voice resamples to the mixer's rate as it plays). The
// samples are shared and never change, so copies (a looping form of the
// same file) cost nothing and the audio thread reads them without locks.
class AudioStream {
 public:
  // From samples in [-1, 1]; null for a channel count other than 1 or 2, a
  // rate of 0 or a sample count that is not a whole number of frames.
  static std::shared_ptr<AudioStream> from_samples(std::vector<float> interleaved, int channels, int rate,
                                                   std::string path = {});
  // Decodes WAV bytes (8- or 16-bit PCM, mono or stereo, also other PCM
  // widths libsndfile reads). Loop points of the file (its sampler chunk)
  // become a forward loop. Null and a reason for a truncated, unreadable
  // or unsupported file.
  static std::shared_ptr<AudioStream> decode_wav(std::string_view bytes, std::string path, std::string* error);
  // Decodes Ogg Vorbis bytes, mono or stereo. Null and a reason for a file
  // that is not Ogg, is cut short (its last page missing or not the
  // stream's end) or does not decode.
  static std::shared_ptr<AudioStream> decode_ogg(std::string_view bytes, std::string path, std::string* error);
  // Ogg when the bytes begin as an Ogg page does, else WAV.
  static std::shared_ptr<AudioStream> decode(std::string_view bytes, std::string path, std::string* error);
  static bool is_ogg(std::string_view bytes) { return bytes.substr(0, 4) == "OggS"; }

  // A copy that loops forward over [begin, end) frames (clamped to the
  // stream; an empty range loops the whole stream).
  std::shared_ptr<AudioStream> looped(int64_t begin, int64_t end) const;
  // A copy that does not loop.
  std::shared_ptr<AudioStream> unlooped() const;

  const std::string& get_path() const { return _path; }
  int channels() const { return _channels; }
  int rate() const { return _rate; }
  int64_t frames() const { return _frames; }
  double length_seconds() const { return _rate > 0 ? static_cast<double>(_frames) / _rate : 0; }
  LoopMode get_loop_mode() const { return _loop; }
  int64_t get_loop_begin() const { return _loop_begin; }
  // Exclusive: the first frame after the loop.
  int64_t get_loop_end() const { return _loop_end; }
  const float* data() const { return _samples->data(); }
  // Frame f, channel c (0 or 1; mono gives the same sample for both).
  float sample(int64_t f, int c) const { return (*_samples)[static_cast<size_t>(f * _channels + (c % _channels))]; }

 private:
  std::shared_ptr<const std::vector<float>> _samples;
  std::string _path;
  int _channels = 1;
  int _rate = 0;
  int64_t _frames = 0;
  LoopMode _loop = LoopMode::None;
  int64_t _loop_begin = 0, _loop_end = 0;
};

// Streams by path, loaded once per run. A missing or undecodable file
// gives null and one log line, and is remembered as missing.
class AudioStreamCache {
 public:
  using Reader = std::function<std::optional<std::string>(std::string_view path)>;
  // The program's cache (reads through the virtual file system).
  static AudioStreamCache& shared();

  void set_reader(Reader r) { _reader = std::move(r); }
  std::shared_ptr<const AudioStream> load(std::string_view path);
  bool is_missing(std::string_view path) const;
  size_t size() const { return _streams.size(); }
  void clear() { _streams.clear(); }

 private:
  Reader _reader;
  std::map<std::string, std::shared_ptr<const AudioStream>, std::less<>> _streams;  // null = missing
};

}  // namespace engine
