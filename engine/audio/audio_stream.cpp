/*
 * Turns WAV and Ogg bytes into AudioStream objects and decodes the streamed ones piece by piece.
 * The container is checked first, then libsndfile reads through callbacks over memory or an
 * AudioSource. decode_wav and decode_ogg hold the whole sound as samples, while open_ogg keeps
 * just an opener, from which an AudioStreamDecoder later makes a source of its own and fills a
 * ring of frames. AudioStreamCache chooses between the two by content and remembers the result for
 * each path, failures included.
 */
#include "engine/audio/audio_stream.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/core/log.h"
#include "engine/io/vfs.h"

namespace engine {
namespace {

// The top byte is widened to unsigned first, since 0x80 or more shifted by 24 as an int would
// reach the sign bit.
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

// libsndfile quietly shortens a data chunk that runs past the end of the
// file; a sound cut short is a broken download, so the chunk list is
// checked first.
bool check_riff(std::string_view b, std::string* error) {
  auto* p = reinterpret_cast<const unsigned char*>(b.data());
  if (b.size() < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
    *error = "not a WAV file";
    return false;
  }
  // Chunks start after the 12-byte RIFF header, and each has a 4-byte tag and a 4-byte
  // little-endian size before its data.
  size_t at = 12;
  bool fmt = false;
  while (at + 8 <= b.size()) {
    uint32_t size = le32(p + at + 4);
    bool is_data = std::memcmp(p + at, "data", 4) == 0;
    fmt = fmt || std::memcmp(p + at, "fmt ", 4) == 0;
    if (is_data) {
      if (!fmt) {
        *error = "data before the format chunk";
        return false;
      }
      // The loop condition has shown that at + 8 fits in the buffer, so the subtraction cannot go
      // below zero.
      if (size > b.size() - at - 8) {
        *error = "truncated: the data chunk runs past the end of the file";
        return false;
      }
      return true;
    }
    at += 8 + size + (size & 1);
  }
  *error = fmt ? "truncated: no sample data" : "no format chunk";
  return false;
}

// The page checksum of Ogg: CRC-32, polynomial 0x04c11db7, not reflected.
uint32_t ogg_crc(uint32_t crc, const unsigned char* p, size_t n) {
  // Built once, on the first call: each entry is the checksum of one byte, so the loop below takes
  // a byte per step instead of a bit.
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  // Continues from the crc passed in, which lets check_ogg sum a page's head and then its body
  // block by block.
  for (size_t i = 0; i < n; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ p[i]) & 0xff];
  return crc;
}

// Reads exactly `n` bytes at `at`; false when the source gives fewer.
bool read_exact(AudioSource& src, int64_t at, unsigned char* dst, int64_t n) {
  return src.read_at(at, dst, n) == n;
}

// libsndfile decodes what there is of a cut Ogg file and says nothing, and
// skips a damaged page as quietly, so the pages are walked first: each
// whole and intact, the last one marked as the end. Read in pieces: a
// page's head, then its body in blocks, so no more than a block is held.
bool check_ogg(AudioSource& src, std::string* error) {
  const int64_t size = src.size();
  // A page head is 27 fixed bytes and up to 255 segment lengths; the count is a single byte, so
  // the buffer holds the largest head possible.
  unsigned char head[27 + 255];
  if (size < 27 || !read_exact(src, 0, head, 4) || std::memcmp(head, "OggS", 4) != 0) {
    *error = "not an Ogg file";
    return false;
  }
  const auto cut = [&] {
    *error = "truncated: a page cut short";
    return false;
  };
  const auto unreadable = [&] {
    *error = "the file does not read";
    return false;
  };
  // The first pass reads page heads alone and steps over the bodies, so a cut file is refused
  // before the whole of it is read for checksums.
  int64_t at = 0;
  bool last_ends = false;
  while (at < size) {
    if (size - at < 27) return cut();
    if (!read_exact(src, at, head, 27)) return unreadable();
    if (std::memcmp(head, "OggS", 4) != 0) return cut();
    const int segments = head[26];
    if (size - at - 27 < segments) return cut();
    if (!read_exact(src, at + 27, head + 27, segments)) return unreadable();
    int64_t body = 0;
    for (int i = 0; i < segments; ++i) body += head[27 + i];
    // Segment lengths of 255 and 10 give a body of 265 bytes and a page of 27 + 2 + 265 = 294.
    const int64_t page = 27 + segments + body;
    if (page > size - at) return cut();
    // Bit 0x04 of the flags marks the end of a stream. The value is overwritten page by page, so
    // after the loop it speaks for the final page in the file.
    last_ends = (head[5] & 0x04) != 0;
    at += page;
  }
  if (!last_ends) {
    *error = "truncated: the stream's last page is missing";
    return false;
  }
  // Whole pages: now each one intact.
  unsigned char block[4096];
  // The sizes need no bounds checks here because the first pass showed that the pages fit the
  // source exactly.
  for (at = 0; at < size;) {
    if (!read_exact(src, at, head, 27)) return unreadable();
    const int segments = head[26];
    if (!read_exact(src, at + 27, head + 27, segments)) return unreadable();
    // Must be taken before the field is cleared on the next line.
    const uint32_t want = le32(head + 22);
    // The checksum field itself counts as zeros.
    std::memset(head + 22, 0, 4);
    uint32_t crc = ogg_crc(0, head, static_cast<size_t>(27 + segments));
    int64_t body = 0;
    for (int i = 0; i < segments; ++i) body += head[27 + i];
    at += 27 + segments;
    for (int64_t left = body; left > 0;) {
      // The body goes through a fixed block, so memory use does not grow with the page.
      const int64_t n = std::min<int64_t>(left, sizeof block);
      if (!read_exact(src, at, block, n)) return unreadable();
      crc = ogg_crc(crc, block, static_cast<size_t>(n));
      at += n;
      left -= n;
    }
    if (crc != want) {
      *error = "damaged: a page's checksum does not match";
      return false;
    }
  }
  return true;
}

// Bytes someone else keeps alive, as a source.
class ViewSource final : public AudioSource {
 public:
  explicit ViewSource(std::string_view b) : _b(b) {}
  int64_t size() const override { return static_cast<int64_t>(_b.size()); }
  // Gives fewer bytes than asked near the end, 0 at or past it, and -1 for a negative offset or
  // length. SourceFile relies on that difference between the end and a failure.
  int64_t read_at(int64_t offset, void* dst, int64_t n) override {
    if (offset < 0 || n < 0) return -1;
    if (offset >= size()) return 0;
    n = std::min(n, size() - offset);
    std::memcpy(dst, _b.data() + offset, static_cast<size_t>(n));
    return n;
  }

 private:
  std::string_view _b;
};

class MemorySource final : public AudioSource {
 public:
  explicit MemorySource(std::shared_ptr<const std::string> b) : _b(std::move(b)), _view(*_b) {}
  int64_t size() const override { return _view.size(); }
  int64_t read_at(int64_t offset, void* dst, int64_t n) override { return _view.read_at(offset, dst, n); }

 private:
  // Must stay declared before _view: members are initialised in declaration order, and the view is
  // taken from the string this pointer keeps alive.
  std::shared_ptr<const std::string> _b;
  ViewSource _view;
};

// libsndfile's reading of a source; a read that fails is remembered, as
// the decoder would take it for the end of the piece.
struct SourceFile {
  AudioSource* src = nullptr;
  sf_count_t at = 0;
  // Set by src_read and not cleared there, so the decoder can still see the failure after
  // libsndfile has returned.
  bool failed = false;
};

sf_count_t src_length(void* user) { return static_cast<SourceFile*>(user)->src->size(); }
sf_count_t src_seek(sf_count_t offset, int whence, void* user) {
  auto* f = static_cast<SourceFile*>(user);
  const sf_count_t size = f->src->size();
  sf_count_t base = whence == SEEK_CUR ? f->at : (whence == SEEK_END ? size : 0);
  // Clamped to the source, so a seek past either end lands on that end and later reads start from
  // a valid offset.
  f->at = std::clamp<sf_count_t>(base + offset, 0, size);
  return f->at;
}
sf_count_t src_read(void* ptr, sf_count_t count, void* user) {
  auto* f = static_cast<SourceFile*>(user);
  const int64_t n = f->src->read_at(f->at, ptr, count);
  if (n < 0) {
    // libsndfile sees 0 bytes, which looks like the end of the data; the flag is what tells the
    // two apart.
    f->failed = true;
    return 0;
  }
  f->at += n;
  return n;
}
// The handles are opened with SFM_READ, so this just fills the slot in the callback table and
// reports nothing written.
sf_count_t src_write(const void*, sf_count_t, void*) { return 0; }
sf_count_t src_tell(void* user) { return static_cast<SourceFile*>(user)->at; }

// The counterpart of SourceFile for bytes already in memory. It has no failure flag, since a copy
// from memory cannot fail the way a file read can.
struct MemoryFile {
  std::string_view bytes;
  sf_count_t at = 0;
};

sf_count_t mem_length(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }
sf_count_t mem_seek(sf_count_t offset, int whence, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  sf_count_t base = whence == SEEK_CUR ? f->at : (whence == SEEK_END ? static_cast<sf_count_t>(f->bytes.size()) : 0);
  f->at = std::clamp<sf_count_t>(base + offset, 0, static_cast<sf_count_t>(f->bytes.size()));
  return f->at;
}
sf_count_t mem_read(void* ptr, sf_count_t count, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  // mem_seek keeps the position within the bytes, so the remainder is at least 0, and a read at
  // the end returns 0.
  sf_count_t n = std::min<sf_count_t>(count, static_cast<sf_count_t>(f->bytes.size()) - f->at);
  if (n <= 0) return 0;
  std::memcpy(ptr, f->bytes.data() + f->at, static_cast<size_t>(n));
  f->at += n;
  return n;
}
sf_count_t mem_write(const void*, sf_count_t, void*) { return 0; }
sf_count_t mem_tell(void* user) { return static_cast<MemoryFile*>(user)->at; }

}  // namespace

std::shared_ptr<AudioStream> AudioStream::from_samples(std::vector<float> interleaved, int channels, int rate,
                                                       std::string path) {
  // The remainder test refuses a stereo buffer with half a frame at its end. An empty buffer
  // passes and gives a stream of 0 frames.
  if ((channels != 1 && channels != 2) || rate <= 0 || interleaved.size() % static_cast<size_t>(channels) != 0)
    return nullptr;
  auto s = std::make_shared<AudioStream>();
  s->_frames = static_cast<int64_t>(interleaved.size() / static_cast<size_t>(channels));
  s->_samples = std::make_shared<const std::vector<float>>(std::move(interleaved));
  s->_channels = channels;
  s->_rate = rate;
  s->_path = std::move(path);
  // The loop range starts out as the whole sound, though the mode is left at its default.
  s->_loop_end = s->_frames;
  return s;
}

std::shared_ptr<AudioStream> AudioStream::decode_wav(std::string_view bytes, std::string path, std::string* error) {
  std::string scratch;
  // Callers may pass null for the reason; pointing it at a local string lets the code below write
  // without testing.
  if (!error) error = &scratch;
  if (!check_riff(bytes, error)) return nullptr;
  MemoryFile mem{bytes, 0};
  SF_VIRTUAL_IO io{mem_length, mem_seek, mem_read, mem_write, mem_tell};
  SF_INFO info{};
  // The handle calls back into mem, a local, so it has to be closed on the way out of this
  // function on each path.
  SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &mem);
  if (!sf) {
    *error = sf_strerror(nullptr);
    return nullptr;
  }
  if (info.channels != 1 && info.channels != 2) {
    sf_close(sf);
    *error = "only mono and stereo sounds are played";
    return nullptr;
  }
  if (info.samplerate <= 0 || info.frames <= 0) {
    sf_close(sf);
    *error = "no sample data";
    return nullptr;
  }
  const size_t count = static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels);
  // A 16-bit file's own samples are what the float read would scale.
  const bool pcm16 = (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16;
  std::vector<float> samples;
  std::vector<int16_t> shorts;
  sf_count_t got = 0;
  // 16-bit files are kept as shorts, which take half the memory of floats; other formats are read
  // as float.
  if (pcm16) {
    shorts.resize(count);
    got = sf_readf_short(sf, shorts.data(), info.frames);
  } else {
    samples.resize(count);
    got = sf_readf_float(sf, samples.data(), info.frames);
  }
  SF_INSTRUMENT inst{};
  // Has to be asked while the handle is open. Just the first loop counts, and only if it runs
  // forward; other modes are ignored.
  bool has_loop = sf_command(sf, SFC_GET_INSTRUMENT, &inst, sizeof(inst)) == SF_TRUE && inst.loop_count > 0 &&
                  inst.loops[0].mode == SF_LOOP_FORWARD;
  sf_close(sf);
  if (got != info.frames) {
    *error = "truncated: fewer frames than the header says";
    return nullptr;
  }
  // For a 16-bit file samples is empty here, so this makes a stream of 0 frames with the right
  // channels, rate and path. The block below puts in the shorts and sets the frame count and loop
  // end.
  auto s = from_samples(std::move(samples), info.channels, info.samplerate, std::move(path));
  if (pcm16) {
    s->_samples.reset();
    s->_pcm16 = std::make_shared<const std::vector<int16_t>>(std::move(shorts));
    s->_frames = s->_loop_end = info.frames;
  }
  if (has_loop) {
    int64_t b = std::clamp<int64_t>(inst.loops[0].start, 0, s->_frames);
    int64_t e = std::clamp<int64_t>(inst.loops[0].end, 0, s->_frames);
    // A loop that is empty or reversed after clamping is dropped, and the sound plays through
    // once.
    if (e > b) {
      s->_loop = LoopMode::Forward;
      s->_loop_begin = b;
      s->_loop_end = e;
    }
  }
  return s;
}

std::shared_ptr<AudioStream> AudioStream::decode_ogg(std::string_view bytes, std::string path, std::string* error) {
  std::string scratch;
  if (!error) error = &scratch;
  ViewSource view(bytes);
  if (!check_ogg(view, error)) return nullptr;
  MemoryFile mem{bytes, 0};
  SF_VIRTUAL_IO io{mem_length, mem_seek, mem_read, mem_write, mem_tell};
  SF_INFO info{};
  SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &mem);
  if (!sf) {
    *error = sf_strerror(nullptr);
    return nullptr;
  }
  // The page check proves the container but not the codec, so the format is tested after opening.
  if ((info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_OGG) {
    sf_close(sf);
    *error = "not an Ogg Vorbis stream";
    return nullptr;
  }
  if (info.channels != 1 && info.channels != 2) {
    sf_close(sf);
    *error = "only mono and stereo sounds are played";
    return nullptr;
  }
  if (info.samplerate <= 0 || info.frames <= 0) {
    sf_close(sf);
    *error = "no sample data";
    return nullptr;
  }
  std::vector<float> samples(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
  const sf_count_t got = sf_readf_float(sf, samples.data(), info.frames);
  // The error state belongs to the handle and must be read before it is closed.
  const int failed = sf_error(sf);
  sf_close(sf);
  if (got <= 0 || failed != SF_ERR_NO_ERROR) {
    *error = "the Vorbis data does not decode";
    return nullptr;
  }
  // Fewer frames than the header promised are accepted if no error was reported. The buffer is cut
  // to what was decoded, so the stream's length matches its samples.
  samples.resize(static_cast<size_t>(got) * static_cast<size_t>(info.channels));
  return from_samples(std::move(samples), info.channels, info.samplerate, std::move(path));
}

namespace {

// Opens Ogg Vorbis bytes for reading; null and a reason when they are not
// a mono or stereo Vorbis stream with samples.
SNDFILE* open_vorbis(SourceFile* file, SF_VIRTUAL_IO* io, SF_INFO* info, std::string* error) {
  *io = SF_VIRTUAL_IO{src_length, src_seek, src_read, src_write, src_tell};
  *info = SF_INFO{};
  // libsndfile hands file back to the callbacks on each access, so it must outlive the returned
  // handle. The caller closes that handle.
  SNDFILE* sf = sf_open_virtual(io, SFM_READ, info, file);
  if (!sf) {
    *error = sf_strerror(nullptr);
    return nullptr;
  }
  const char* why = nullptr;
  if ((info->format & SF_FORMAT_TYPEMASK) != SF_FORMAT_OGG) why = "not an Ogg Vorbis stream";
  else if (info->channels != 1 && info->channels != 2) why = "only mono and stereo sounds are played";
  else if (info->samplerate <= 0 || info->frames <= 0) why = "no sample data";
  if (why) {
    // The handle is closed before returning null, so a caller has nothing to release after a
    // refusal.
    sf_close(sf);
    *error = why;
    return nullptr;
  }
  return sf;
}

}  // namespace

std::unique_ptr<AudioSource> memory_audio_source(std::shared_ptr<const std::string> bytes) {
  // MemorySource dereferences the pointer in its constructor, so null has to be stopped here.
  if (!bytes) return nullptr;
  return std::make_unique<MemorySource>(std::move(bytes));
}

std::shared_ptr<AudioStream> AudioStream::open_ogg(AudioSourceOpener open, std::string path, std::string* error) {
  std::string scratch;
  if (!error) error = &scratch;
  // An empty opener is treated like one that returns null, since calling an empty std::function
  // would throw.
  std::unique_ptr<AudioSource> src = open ? open() : nullptr;
  if (!src) {
    *error = "the file does not open";
    return nullptr;
  }
  if (!check_ogg(*src, error)) return nullptr;
  SourceFile file{src.get()};
  SF_VIRTUAL_IO io;
  SF_INFO info;
  // Opened just to learn the channels, rate and length. The handle and the source are then
  // dropped; playback opens its own through _open.
  SNDFILE* sf = open_vorbis(&file, &io, &info, error);
  if (!sf) return nullptr;
  sf_close(sf);
  auto s = std::make_shared<AudioStream>();
  s->_open = std::move(open);
  // Kept so that AudioStreamDecoder::open can tell when the file has since changed size.
  s->_source_bytes = src->size();
  s->_channels = info.channels;
  s->_rate = info.samplerate;
  s->_frames = info.frames;
  s->_loop_end = info.frames;
  s->_path = std::move(path);
  return s;
}

std::shared_ptr<AudioStream> AudioStream::open_ogg(std::string_view bytes, std::string path, std::string* error) {
  // The view may not outlast this call, so the bytes are copied once. The opener holds the copy,
  // and the sources it makes share it rather than copying again.
  auto kept = std::make_shared<const std::string>(bytes);
  auto s = open_ogg([kept] { return memory_audio_source(kept); }, std::move(path), error);
  if (s) s->_in_memory = true;
  return s;
}

std::shared_ptr<AudioStream> AudioStream::decode(std::string_view bytes, std::string path, std::string* error) {
  // Both branches decode the whole sound up front; for a streamed Ogg, call open_ogg instead.
  return is_ogg(bytes) ? decode_ogg(bytes, std::move(path), error) : decode_wav(bytes, std::move(path), error);
}

std::shared_ptr<AudioStream> AudioStream::looped(int64_t begin, int64_t end) const {
  // The copy shares the sample buffers through their pointers, so a looped variant costs little
  // memory and leaves this stream as it was.
  auto s = std::make_shared<AudioStream>(*this);
  begin = std::clamp<int64_t>(begin, 0, _frames);
  end = std::clamp<int64_t>(end, 0, _frames);
  // An unusable range falls back to the whole sound: 500 to 100 on 1000 frames loops 0 to 1000.
  if (end <= begin) {
    begin = 0;
    end = _frames;
  }
  // An empty sound is not looped, as there would be no frame to return to.
  s->_loop = _frames > 0 ? LoopMode::Forward : LoopMode::None;
  s->_loop_begin = begin;
  s->_loop_end = end;
  return s;
}

std::shared_ptr<AudioStream> AudioStream::unlooped() const {
  auto s = std::make_shared<AudioStream>(*this);
  // The loop points are left in place; the mode alone decides whether they count.
  s->_loop = LoopMode::None;
  return s;
}

// ---------------------------------------------------------------- decoder

struct AudioStreamDecoder::File {
  std::unique_ptr<AudioSource> src;
  // libsndfile keeps this object's address. File sits on the heap, so moving the pointer that owns
  // it leaves the address unchanged.
  SourceFile io_state;
  SF_VIRTUAL_IO io;
  SF_INFO info;
  SNDFILE* sf = nullptr;
};

std::unique_ptr<AudioStreamDecoder> AudioStreamDecoder::open(std::shared_ptr<const AudioStream> stream,
                                                             std::string* error) {
  std::string scratch;
  if (!error) error = &scratch;
  if (!stream || !stream->is_streamed()) {
    *error = "not a streamed sound";
    return nullptr;
  }
  auto file = std::make_unique<File>();
  file->src = stream->open_source();
  if (!file->src) {
    *error = "the file is gone";
    return nullptr;
  }
  // The page walk in open_ogg is not repeated here; comparing sizes is the cheap test that the
  // checked file is still the one being opened.
  if (file->src->size() != stream->source_bytes()) {
    *error = "the file changed since it was checked";
    return nullptr;
  }
  // Must be set before open_vorbis, which already reads through the callbacks while opening.
  file->io_state.src = file->src.get();
  file->sf = open_vorbis(&file->io_state, &file->io, &file->info, error);
  if (!file->sf) return nullptr;
  if (file->info.channels != stream->channels()) {
    // File has no destructor that closes the handle, and the decoder whose destructor does is not
    // made yet.
    sf_close(file->sf);
    *error = "the channels changed";
    return nullptr;
  }
  std::unique_ptr<AudioStreamDecoder> d(new AudioStreamDecoder());
  // Read before stream is moved from on the next line.
  d->_channels = stream->channels();
  d->_stream = std::move(stream);
  d->_file = std::move(file);
  d->_ring.assign(static_cast<size_t>(RING_FRAMES) * d->_channels, 0.0f);
  d->_chunk.assign(static_cast<size_t>(CHUNK) * d->_channels, 0.0f);
  return d;
}

AudioStreamDecoder::~AudioStreamDecoder() {
  // The destructor body runs before the members are destroyed, so the source behind the callbacks
  // still exists while the handle closes.
  if (_file && _file->sf) sf_close(_file->sf);
}

size_t AudioStreamDecoder::buffer_bytes() const {
  // Counts the ring, the chunk and whatever the source says it holds, but not libsndfile's own
  // memory.
  return (_ring.size() + _chunk.size()) * sizeof(float) + (_file && _file->src ? _file->src->held_bytes() : 0);
}

int64_t AudioStreamDecoder::file_frame(int64_t u) const {
  const AudioStream& s = *_stream;
  const int64_t end = s.get_loop_end(), begin = s.get_loop_begin();
  if (s.get_loop_mode() != LoopMode::Forward || end <= begin || u < end) return u;
  // u counts frames since the start of the sound and keeps growing through the loops. With a loop
  // from 100 to 300, u = 650 gives 100 + 350 % 200 = 250.
  return begin + (u - end) % (end - begin);
}

void AudioStreamDecoder::start(int64_t u) {
  // Empties the window at u, so frames decoded earlier no longer count as present. A negative
  // start becomes 0.
  _lo = _hi = std::max<int64_t>(0, u);
  // Decoded now, where the voice starts, so its first blocks cost the
  // mixing side nothing.
  for (int i = 0; i < 2 && !failed(); ++i) _fill_chunk();
}

// Nothing here clears the flag, so after one failure frame() answers with silence for the rest of
// the decoder's life.
void AudioStreamDecoder::_fail() { _failed.store(true, std::memory_order_release); }

void AudioStreamDecoder::_fill_chunk() {
  const AudioStream& s = *_stream;
  const bool loop = s.get_loop_mode() == LoopMode::Forward && s.get_loop_end() > s.get_loop_begin();
  const int64_t f = file_frame(_hi);
  const int64_t seg_end = loop ? s.get_loop_end() : s.frames();
  // A chunk stops at the loop's end and does not straddle it. With a loop from 100 to 300 and _hi
  // at 290, at most 10 frames are read, and the next call maps _hi = 300 back to frame 100.
  const int n = static_cast<int>(std::clamp<int64_t>(seg_end - f, 0, CHUNK));
  float* out = _chunk.data();
  int64_t got = 0;
  if (n > 0) {
    // _cursor follows the handle's position, so reading straight on needs no seek; a wrap or a
    // jump does.
    if (f != _cursor) {
      if (sf_seek(_file->sf, f, SEEK_SET) < 0) {
        _fail();
        return;
      }
      _cursor = f;
    }
    got = sf_readf_float(_file->sf, out, n);
    // io_state.failed has to be tested too, because a failed source read reaches libsndfile as an
    // ordinary end of data.
    if (got < 0 || _file->io_state.failed || sf_error(_file->sf) != SF_ERR_NO_ERROR) {
      _fail();
      return;
    }
    _cursor += got;
  }
  // A piece shorter than its header says ends in silence, not in stale frames.
  const int count = n > 0 ? n : CHUNK;
  // With n at 0, past the end of an unlooped sound, the whole chunk becomes silence. _hi still
  // advances, which lets the waiting loop in frame() finish.
  std::fill(out + got * _channels, out + static_cast<int64_t>(count) * _channels, 0.0f);
  for (int i = 0; i < count; ++i) {
    // The mask stands in for a modulo, which requires RING_FRAMES to be a power of two.
    float* dst = &_ring[static_cast<size_t>((_hi + i) & (RING_FRAMES - 1)) * _channels];
    for (int c = 0; c < _channels; ++c) dst[c] = out[i * _channels + c];
  }
  _hi += count;
  // The ring holds the newest RING_FRAMES frames; raising _lo marks the ones just overwritten as
  // gone.
  _lo = std::max(_lo, _hi - RING_FRAMES);
}

const float* AudioStreamDecoder::frame(int64_t u) {
  // Frames that have left the ring give silence instead of a seek back, so callers should ask in
  // rising order and use start() to go back.
  if (failed() || u < _lo) return _silence;
  const AudioStream& s = *_stream;
  const bool loop = s.get_loop_mode() == LoopMode::Forward && s.get_loop_end() > s.get_loop_begin();
  if (!loop && u >= s.frames()) return _silence;
  // A voice that ran on unheard (no bus) jumps rather than decoding all
  // it skipped.
  if (u >= _hi + RING_FRAMES) start(u);
  // Decodes on the calling thread until u is in the window. A failure has to end the loop, since
  // _hi would stop advancing.
  while (u >= _hi) {
    _fill_chunk();
    if (failed()) return _silence;
  }
  // Points into the ring with one float per channel; a later fill can overwrite it, so use or copy
  // the frame before asking for ones further on.
  return &_ring[static_cast<size_t>(u & (RING_FRAMES - 1)) * _channels];
}

// ---------------------------------------------------------------- file source

std::unique_ptr<AudioSource> FileAudioSource::open(std::string path) {
  // No handle is kept: the path and size are stored, and read_at fetches ranges by path.
  const auto size = vfs::file_size(path);
  if (!size) return nullptr;
  std::unique_ptr<FileAudioSource> f(new FileAudioSource());
  f->_path = std::move(path);
  f->_size = *size;
  f->_block.resize(BLOCK);
  return f;
}

int64_t FileAudioSource::read_at(int64_t offset, void* dst, int64_t n) {
  if (offset < 0 || n < 0) return -1;
  auto* out = static_cast<char*>(dst);
  int64_t done = 0;
  while (done < n && offset < _size) {
    // A negative _block_at means no block is held. A new block starts at the wanted offset itself,
    // so small reads in sequence are mostly served from memory.
    if (_block_at < 0 || offset < _block_at || offset >= _block_at + _block_len) {
      const int64_t want = std::min<int64_t>(BLOCK, _size - offset);
      // Fewer bytes than were there when it opened: the file changed.
      if (vfs::read_range(_path, offset, _block.data(), want) != want) {
        // The buffer may have been partly overwritten, so it is forgotten rather than served to a
        // later read.
        _block_at = -1;
        return -1;
      }
      _block_at = offset;
      _block_len = want;
    }
    // Takes what the block still has, or less if the request ends sooner; a request longer than
    // the block goes round the loop again.
    const int64_t k = std::min(n - done, _block_at + _block_len - offset);
    std::memcpy(out + done, _block.data() + (offset - _block_at), static_cast<size_t>(k));
    done += k;
    offset += k;
  }
  return done;
}

// ---------------------------------------------------------------- cache

AudioStreamCache& AudioStreamCache::shared() {
  static AudioStreamCache c;
  return c;
}

std::shared_ptr<const AudioStream> AudioStreamCache::load(std::string_view path) {
  auto it = _streams.find(path);
  if (it != _streams.end()) return it->second;
  // _reader, when set, replaces the vfs as the place sounds come from.
  std::optional<std::string> bytes = _reader ? _reader(path) : vfs::read(path);
  std::shared_ptr<const AudioStream> s;
  if (!bytes) {
    log_line("[Audio] sound not found: " + std::string(path));
  } else {
    std::string error;
    // An Ogg stays compressed in memory and is decoded as it plays, while a WAV is decoded in full
    // now.
    s = AudioStream::is_ogg(*bytes) ? AudioStream::open_ogg(*bytes, std::string(path), &error)
                                    : AudioStream::decode_wav(*bytes, std::string(path), &error);
    if (!s) log_line("[Audio] sound not loaded: " + std::string(path) + " (" + error + ")");
  }
  // A null is stored as well, so a missing or broken sound is read and logged once, and later
  // calls return null straight from the map.
  _streams.emplace(std::string(path), s);
  return s;
}

bool AudioStreamCache::is_missing(std::string_view path) const {
  auto it = _streams.find(path);
  // True just for a path that load() has tried without success; one not asked for yet gives false.
  return it != _streams.end() && !it->second;
}

}  // namespace engine
