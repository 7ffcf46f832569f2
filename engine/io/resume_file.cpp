/*
 * Wraps one POSIX descriptor for reads and writes at chosen offsets. write goes through write_at
 * at _pos, which is kept here because pread and pwrite leave the descriptor's own offset alone.
 * open has to come first: on a closed object the operations fail by IoResult or nullopt. Written
 * data is forced to disk only by sync.
 */
#include "engine/io/resume_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/io/user_dir.h"

namespace engine {

namespace {
IoResult errno_failure(const char* what, const std::string& path, int err) {
  return IoResult::failure(std::string(what) + " " + path + ": " + std::strerror(err));
}
}  // namespace

ResumeFile::~ResumeFile() { close(); }

ResumeFile::ResumeFile(ResumeFile&& other) noexcept : _fd(other._fd), _pos(other._pos), _path(std::move(other._path)) {
  // The source gives up the descriptor, or both destructors would close it.
  other._fd = -1;
}

ResumeFile& ResumeFile::operator=(ResumeFile&& other) noexcept {
  if (this != &other) {
    close();
    _fd = other._fd;
    _pos = other._pos;
    _path = std::move(other._path);
    other._fd = -1;
  }
  return *this;
}

IoResult ResumeFile::open(const std::string& path) {
  close();
  if (path.empty()) return IoResult::failure("empty path");
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (!folder.empty()) {
    IoResult r = files::make_dirs(folder);
    if (!r) return r;
  }
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return errno_failure("open", path, errno);
  _fd = fd;
  // Starts at the front even when the file has content; to resume, the caller seeks to size()
  // first, or write replaces the bytes from 0 on.
  _pos = 0;
  _path = path;
  return IoResult::success();
}

std::optional<int64_t> ResumeFile::size() const {
  struct stat st;
  if (_fd < 0 || ::fstat(_fd, &st) != 0) return std::nullopt;
  return static_cast<int64_t>(st.st_size);
}

IoResult ResumeFile::seek(int64_t offset) {
  if (_fd < 0) return IoResult::failure("file closed");
  if (offset < 0) return errno_failure("seek", _path, EINVAL);
  _pos = offset;
  return IoResult::success();
}

IoResult ResumeFile::write(std::string_view bytes) {
  IoResult r = write_at(_pos, bytes);
  // After a failure _pos stays put although write_at may have stored a first part; repeating the
  // same write covers that part again.
  if (r) _pos += static_cast<int64_t>(bytes.size());
  return r;
}

IoResult ResumeFile::write_at(int64_t offset, std::string_view bytes) {
  if (_fd < 0) return IoResult::failure("file closed");
  if (offset < 0) return errno_failure("write", _path, EINVAL);
  while (!bytes.empty()) {
    // pwrite may take only a part: if 4 of 10 bytes at offset 100 are taken, the next round writes
    // 6 at 104.
    ssize_t n = ::pwrite(_fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return errno_failure("write", _path, n < 0 ? errno : EIO);
    bytes.remove_prefix(static_cast<size_t>(n));
    offset += n;
  }
  return IoResult::success();
}

std::optional<std::string> ResumeFile::read_at(int64_t offset, size_t count) const {
  if (_fd < 0 || offset < 0) return std::nullopt;
  std::string out(count, '\0');
  size_t got = 0;
  while (got < count) {
    ssize_t n = ::pread(_fd, out.data() + got, count - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    // End of file is no error: 8 bytes asked at offset 6 of a 10-byte file give 4, and an offset
    // past the end gives an empty string.
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  out.resize(got);
  return out;
}

IoResult ResumeFile::truncate(int64_t size) {
  if (_fd < 0) return IoResult::failure("file closed");
  if (size < 0 || ::ftruncate(_fd, static_cast<off_t>(size)) != 0) return errno_failure("truncate", _path, size < 0 ? EINVAL : errno);
  // Pulled back so that the next write does not leave a hole past the new end.
  if (_pos > size) _pos = size;
  return IoResult::success();
}

IoResult ResumeFile::sync() {
  if (_fd < 0) return IoResult::failure("file closed");
  if (::fsync(_fd) != 0) return errno_failure("fsync", _path, errno);
  return IoResult::success();
}

void ResumeFile::close() {
  if (_fd >= 0) ::close(_fd);
  _fd = -1;
  _pos = 0;
}

}  // namespace engine
