#pragma once
#include <atomic>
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

// The bytes of a streamed piece, read by ranges as it plays, so a piece
// of any length costs a small buffer. One is opened for each voice; its
// reads come from the mixing side.
class AudioSource {
 public:
  virtual ~AudioSource() = default;
  virtual int64_t size() const = 0;
  // Up to `n` bytes from `offset` into `dst`: the count read (short only
  // at the end), or -1 when the bytes no longer read.
  virtual int64_t read_at(int64_t offset, void* dst, int64_t n) = 0;
  // Bytes the source itself keeps (its read buffer).
  virtual size_t held_bytes() const { return 0; }
};
// Opens a fresh source of the same bytes; null when they are gone.
using AudioSourceOpener = std::function<std::unique_ptr<AudioSource>()>;

// Bytes already in memory (tests, and a file read whole).
std::unique_ptr<AudioSource> memory_audio_source(std::shared_ptr<const std::string> bytes);
// A file of the virtual file system, read in blocks of BLOCK bytes; null
// when it is missing. A file whose size changes under it stops reading.
class FileAudioSource final : public AudioSource {
 public:
  static constexpr int BLOCK = 16384;
  static std::unique_ptr<AudioSource> open(std::string path);
  int64_t size() const override { return _size; }
  int64_t read_at(int64_t offset, void* dst, int64_t n) override;
  size_t held_bytes() const override { return _block.size(); }

 private:
  std::string _path;
  int64_t _size = 0;
  std::vector<char> _block;
  int64_t _block_at = -1, _block_len = 0;
};

// Decoded sound: float samples, interleaved, 1 or 2 channels, at the file's
// own rate (the voice resamples to the mixer's rate as it plays). A 16-bit
// file keeps its own samples, half the bytes, each read as the float the
// decoder would have given (s / 32768, exact). The samples are shared and
// never change, so copies (a looping form of the same file) cost nothing
// and the audio thread reads them without locks. A streamed sound holds
// its encoded bytes instead, as shared and as fixed.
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
  // Ogg Vorbis decoded as it plays (music and ambience: minutes of float
  // samples would weigh tens of megabytes), its bytes read from `open` by
  // ranges. The same checks as decode_ogg() up front, reading the file
  // through once in blocks; a voice opens its own source and decodes it
  // through AudioStreamDecoder.
  static std::shared_ptr<AudioStream> open_ogg(AudioSourceOpener open, std::string path, std::string* error);
  // The same over bytes in memory, which the stream then keeps.
  static std::shared_ptr<AudioStream> open_ogg(std::string_view bytes, std::string path, std::string* error);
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
  // The float samples; null for a streamed piece or one kept as 16-bit.
  const float* data() const { return _samples ? _samples->data() : nullptr; }
  // The 16-bit samples of a 16-bit file; null otherwise.
  const int16_t* pcm16() const { return _pcm16 ? _pcm16->data() : nullptr; }
  static constexpr float PCM16_SCALE = 1.0f / 32768.0f;
  // Frame f, channel c (0 or 1; mono gives the same sample for both); 0 for
  // a streamed piece.
  float sample(int64_t f, int c) const {
    const size_t i = static_cast<size_t>(f * _channels + (c % _channels));
    if (_pcm16) return static_cast<float>((*_pcm16)[i]) * PCM16_SCALE;
    return _samples ? (*_samples)[i] : 0.0f;
  }
  bool is_streamed() const { return static_cast<bool>(_open); }
  // A new source of a streamed piece's bytes (null otherwise, or when the
  // file is gone).
  std::unique_ptr<AudioSource> open_source() const { return _open ? _open() : nullptr; }
  // The size of a streamed piece's file, as it was checked.
  int64_t source_bytes() const { return _source_bytes; }
  // What the stream itself keeps in memory: its samples, or the bytes of
  // a piece streamed from memory (nothing for one streamed from a file).
  size_t held_bytes() const {
    if (_pcm16) return _pcm16->size() * sizeof(int16_t);
    return _samples ? _samples->size() * sizeof(float) : (_in_memory ? static_cast<size_t>(_source_bytes) : 0);
  }

 private:
  std::shared_ptr<const std::vector<float>> _samples;
  std::shared_ptr<const std::vector<int16_t>> _pcm16;
  AudioSourceOpener _open;
  int64_t _source_bytes = 0;
  bool _in_memory = false;
  std::string _path;
  int _channels = 1;
  int _rate = 0;
  int64_t _frames = 0;
  LoopMode _loop = LoopMode::None;
  int64_t _loop_begin = 0, _loop_end = 0;
};

// One voice's reading of a streamed piece: a ring of decoded frames filled
// ahead of the voice in chunks, on the mixing side (render()), with no
// allocation once made. Frames are counted "unrolled": a looping piece
// goes on past its loop end, frame loop_end + k being loop_begin + k of
// the next lap, so the voice's reads only move forward and the seam
// interpolates across the loop like any two neighbours.
// Made and freed on the game side; only the mixing side reads it between.
class AudioStreamDecoder {
 public:
  static constexpr int RING_FRAMES = 16384;  // a power of two: ~0.34 s at 48 kHz
  static constexpr int CHUNK = 1024;         // frames decoded at a time

  // Null (and a reason) for a stream that is not streamed or that does
  // not open.
  static std::unique_ptr<AudioStreamDecoder> open(std::shared_ptr<const AudioStream> stream, std::string* error);
  ~AudioStreamDecoder();
  AudioStreamDecoder(const AudioStreamDecoder&) = delete;
  AudioStreamDecoder& operator=(const AudioStreamDecoder&) = delete;

  // The next read starts at unrolled frame `u`; decodes a little ahead.
  void start(int64_t u);
  // The samples (channels() floats) of unrolled frame `u`, decoding up to
  // it. Past the end of a piece that does not loop, behind the ring or
  // after a failure: silence.
  const float* frame(int64_t u);
  // The file's frame of unrolled frame `u`.
  int64_t file_frame(int64_t u) const;
  int channels() const { return _channels; }
  // Set on the mixing side when the data stops decoding; the voice goes
  // silent and the game side reports it once.
  bool failed() const { return _failed.load(std::memory_order_acquire); }
  // The game side's flag that the failure was reported.
  bool reported = false;
  const AudioStream& stream() const { return *_stream; }
  // What the decoder holds: the ring, the chunk and its source's buffer.
  size_t buffer_bytes() const;

 private:
  AudioStreamDecoder() = default;
  struct File;
  void _fill_chunk();
  void _fail();
  std::shared_ptr<const AudioStream> _stream;
  std::unique_ptr<File> _file;
  int _channels = 1;
  std::vector<float> _ring, _chunk;
  int64_t _lo = 0, _hi = 0;  // unrolled frames held: [_lo, _hi)
  int64_t _cursor = 0;       // the file's next frame to decode
  std::atomic<bool> _failed{false};
  float _silence[2] = {0, 0};
};

// Streams by path, loaded once per run. A missing or undecodable file
// gives null and one log line, and is remembered as missing. Ogg Vorbis
// files are streamed, WAV files decoded whole.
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
