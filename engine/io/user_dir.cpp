/*
 * Locates the per-user folder and provides file operations around it. user_dir::root takes the
 * override or the default and creates the folder on demand; path joins a cleaned relative name to
 * it, and contains is the check remove_tree makes before deleting. The writers in files create
 * missing parent folders through make_dirs and report by IoResult. write_atomic goes through a
 * temporary file, a sync and a rename; rename falls back on read_all and write_atomic when the
 * target is on another file system.
 */
#include "engine/io/user_dir.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>
#include <system_error>

#include "engine/core/log.h"
#include "engine/io/path_util.h"

namespace engine {

namespace stdfs = std::filesystem;

namespace {

// Guards g_override, where an empty string means that the default root applies.
std::mutex g_mutex;
std::string g_override;

std::string errno_text(const std::string& what, const std::string& path, int err) {
  return what + " " + path + ": " + std::strerror(err);
}

// Tries XDG_DATA_HOME, HOME, the password database and /tmp in turn: with HOME=/home/a and no XDG
// value the result is /home/a/.local/share/quintarra.
std::string default_root() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The XDG rules say a relative value is to be ignored.
  if (xdg && xdg[0] == '/') return path_util::join(xdg, "quintarra");
  std::string home;
  if (const char* h = std::getenv("HOME"); h && h[0] == '/') home = h;
  if (home.empty()) {
    if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  }
  if (home.empty()) home = "/tmp";
  return path_util::join(home, ".local/share/quintarra");
}

// Stops at one character, so "/" itself survives.
std::string strip_trailing_slash(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

}  // namespace

namespace user_dir {

std::string root() {
  std::string dir;
  {
    // Held only while the folder is chosen; the disk work below runs without the lock.
    std::lock_guard lock(g_mutex);
    dir = g_override.empty() ? default_root() : g_override;
  }
  dir = strip_trailing_slash(dir);
  // A folder that already exists keeps its permissions; one made here is narrowed to its owner.
  if (!files::is_dir(dir)) {
    IoResult r = files::make_dirs(dir);
    if (!r) {
      log_warning_once("user_dir:" + dir, "[UserDir] could not create the user folder: " + r.error);
      // Empty means there is no usable folder. Callers must test for it before joining, since
      // join("", "a") gives "a", a path relative to the working directory.
      return {};
    }
    ::chmod(dir.c_str(), 0700);
  }
  return dir;
}

std::string path(std::string_view relative) {
  auto clean = path_util::normalise_relative(relative);
  if (!clean) {
    log_warning("[UserDir] path refused: " + std::string(relative.substr(0, 120)));
    return {};
  }
  std::string r = root();
  if (r.empty()) return {};
  return path_util::join(r, *clean);
}

bool contains(const std::string& disk_path) {
  std::string r = root();
  if (r.empty() || disk_path.empty()) return false;
  std::error_code ec;
  // Resolves symlinks in the part of the path that exists and accepts a rest that does not, so a
  // link inside the folder that leads out of it counts as outside.
  stdfs::path base = stdfs::weakly_canonical(r, ec);
  if (ec) return false;
  stdfs::path target = stdfs::weakly_canonical(stdfs::absolute(disk_path, ec), ec);
  if (ec) return false;
  auto b = base.lexically_normal(), t = target.lexically_normal();
  // Compares whole components, not letters. With base /data/a, /data/a/b matches the base and
  // leaves "b" over; /data/ab already differs at the second name, and /data/a leaves nothing over,
  // so both are refused.
  auto [bi, ti] = std::mismatch(b.begin(), b.end(), t.begin(), t.end());
  if (bi != b.end()) return false;
  // Strictly inside: something must follow the base (an empty trailing
  // element of "dir/" does not count).
  for (; ti != t.end(); ++ti)
    if (!ti->empty()) return true;
  return false;
}

void set_override(std::string dir) {
  std::lock_guard lock(g_mutex);
  g_override = std::move(dir);
}

void clear_override() {
  std::lock_guard lock(g_mutex);
  g_override.clear();
}

}  // namespace user_dir

std::string executable_dir() {
  std::error_code ec;
  // Linux's link to the running program; where it cannot be read, the working directory stands in.
  stdfs::path exe = stdfs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return stdfs::current_path(ec).string();
  return exe.parent_path().string();
}

namespace files {

// stat follows symlinks, so a link whose target is gone does not exist here; is_dir and is_file
// judge the target in the same way.
bool exists(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool is_dir(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_file(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

IoResult make_dirs(const std::string& path) {
  if (path.empty()) return IoResult::failure("empty path");
  std::error_code ec;
  stdfs::create_directories(path, ec);
  if (ec) return IoResult::failure("mkdir " + path + ": " + ec.message());
  // Success is reported only once a folder is seen at the path.
  if (!is_dir(path)) return IoResult::failure("mkdir " + path + ": " + std::strerror(ENOTDIR));
  return IoResult::success();
}

// Whatever is not a folder counts as a file, devices and pipes included. Names are sorted because
// directory order is unspecified, and a folder that cannot be opened gives an empty list.
static std::vector<std::string> list_kind(const std::string& dir, bool want_dirs) {
  std::vector<std::string> out;
  std::error_code ec;
  stdfs::directory_iterator it(dir, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code ec2;
    bool d = it->is_directory(ec2);
    if (ec2) continue;
    if (d == want_dirs) out.push_back(it->path().filename().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> list_files(const std::string& dir) { return list_kind(dir, false); }
std::vector<std::string> list_dirs(const std::string& dir) { return list_kind(dir, true); }

std::optional<int64_t> size(const std::string& path) {
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<int64_t>(st.st_size);
}

std::optional<std::string> read_all(const std::string& path) { return read_all(path, nullptr); }

std::optional<std::string> read_all(const std::string& path, std::string* error) {
  return read_all(path, error, std::numeric_limits<size_t>::max());
}

std::optional<std::string> read_all(const std::string& path, std::string* error, size_t max_bytes) {
  auto fail = [&](const char* what, int err) -> std::optional<std::string> {
    if (error) *error = errno_text(what, path, err);
    return std::nullopt;
  };
  if (path.empty()) return fail("open", ENOENT);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail("open", errno);
  struct stat st{};
  // Opening a folder read-only succeeds, so it is turned away here and not by open.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int err = S_ISDIR(st.st_mode) ? EISDIR : errno ? errno : EINVAL;
    ::close(fd);
    return fail("open", err);
  }
  // Refuses a large file before reading any of it; a file of exactly max_bytes passes.
  if (static_cast<uint64_t>(st.st_size) > max_bytes) {
    ::close(fd);
    return fail("open", EFBIG);
  }
  std::string out;
  out.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  // Reads until read returns 0. st_size only sizes the reservation, as the file may change
  // meanwhile, and some files, such as those in /proc, report 0 yet have content.
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      return fail("read", err);
    }
    if (n == 0) break;
    // The file may grow while it is read.
    if (out.size() + static_cast<size_t>(n) > max_bytes) {
      ::close(fd);
      return fail("read", EFBIG);
    }
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

// Repeats until every byte is taken, since one write may accept only a part. err is set only when
// the result is false.
static bool write_fully(int fd, std::string_view bytes, int& err) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      err = n < 0 ? errno : EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Readers see either the old content or the whole new one: rename replaces the name in one step,
// which works because the temporary file lies in the target's own folder.
IoResult write_atomic(const std::string& path, std::string_view bytes) {
  if (path.empty() || path.back() == '/') return IoResult::failure("invalid path: " + path);
  stdfs::path target(path);
  std::string folder = target.parent_path().string();
  if (!folder.empty()) {
    IoResult r = make_dirs(folder);
    if (!r) return r;
  }
  static std::atomic<unsigned> counter{0};
  // The process id keeps processes apart and the counter keeps calls within one process apart, as
  // in "save.json.tmp.4242.1". remove_orphaned_temps parses this shape, so the two must change
  // together.
  const std::string tmp = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++counter);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return IoResult::failure(errno_text("open", tmp, errno));
  int err = 0;
  bool ok = write_fully(fd, bytes, err);
  // Synced before the rename; otherwise a crash could leave the final name on a file whose data
  // never reached the disk.
  if (ok && ::fsync(fd) != 0) {
    err = errno;
    ok = false;
  }
  // Closes in every case, but keeps an earlier error as the one to report.
  if (::close(fd) != 0 && ok) {
    err = errno;
    ok = false;
  }
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    err = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return IoResult::failure(errno_text("write", path, err));
  }
  // Make the rename itself durable.
  int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new file is in place by now, so a folder that cannot be opened does not turn the save into
  // a failure.
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  remove_orphaned_temps(path);
  return IoResult::success();
}

// "<name>.tmp.<pid>.<n>" of a process that is gone: a save killed between
// writing its temporary file and the rename.
void remove_orphaned_temps(const std::string& path) {
  const stdfs::path target(path);
  const std::string prefix = target.filename().string() + ".tmp.";
  std::error_code ec;
  const stdfs::path folder = target.has_parent_path() ? target.parent_path() : stdfs::path(".");
  for (stdfs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const std::string rest = name.substr(prefix.size());
    const size_t dot = rest.find('.');
    // "4242.1" splits into process 4242 and count 1; "save.json.tmp.old" has no second dot and is
    // left alone.
    if (dot == 0 || dot == std::string::npos) continue;
    const std::string pid_text = rest.substr(0, dot);
    const std::string n_text = rest.substr(dot + 1);
    auto digits = [](const std::string& t) {
      return !t.empty() && t.size() < 12 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(pid_text) || !digits(n_text)) continue;
    // At most 11 digits get here, so stoll cannot overflow. Signal 0 below sends nothing and only
    // asks whether the process exists; any error but ESRCH, such as EPERM for another user's
    // process, counts as alive. A number that is 0 or above INT32_MAX is not asked about, and its
    // file is removed.
    const long long pid = std::stoll(pid_text);
    // A live process (this one included) may be between its write and its rename.
    if (pid > 0 && pid <= INT32_MAX && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) continue;
    ::unlink(it->path().c_str());
  }
}

IoResult append(const std::string& path, std::string_view bytes) {
  if (path.empty()) return IoResult::failure("empty path");
  std::string folder = stdfs::path(path).parent_path().string();
  if (!folder.empty()) {
    IoResult r = make_dirs(folder);
    if (!r) return r;
  }
  // O_APPEND puts each write at the file's current end, even when others append too. Unlike
  // write_atomic, a failure can leave a part of the bytes behind, and nothing is synced.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return IoResult::failure(errno_text("open", path, errno));
  int err = 0;
  bool ok = write_fully(fd, bytes, err);
  if (::close(fd) != 0 && ok) {
    err = errno;
    ok = false;
  }
  return ok ? IoResult::success() : IoResult::failure(errno_text("append", path, err));
}

IoResult rename(const std::string& from, const std::string& to) {
  if (from.empty() || to.empty()) return IoResult::failure("empty path");
  std::string folder = stdfs::path(to).parent_path().string();
  if (!folder.empty()) {
    IoResult r = make_dirs(folder);
    if (!r) return r;
  }
  if (::rename(from.c_str(), to.c_str()) == 0) return IoResult::success();
  // Only EXDEV leads to the copy; any other error is returned with both paths in its text.
  if (errno != EXDEV) return IoResult::failure(errno_text("rename", from + " -> " + to, errno));
  // Another file system: copy atomically, then drop the source.
  auto bytes = read_all(from);
  if (!bytes) return IoResult::failure(errno_text("read", from, errno ? errno : EIO));
  IoResult w = write_atomic(to, *bytes);
  if (!w) return w;
  // Reached only once the copy is synced and in place, so an earlier failure leaves the source
  // intact. If the removal itself fails, both files exist and the caller gets that error.
  return remove_file(from);
}

IoResult remove_file(const std::string& path) {
  if (path.empty()) return IoResult::failure("empty path");
  // is_dir follows symlinks, so a link to a folder is refused as well.
  if (is_dir(path)) return IoResult::failure(errno_text("unlink", path, EISDIR));
  if (::unlink(path.c_str()) != 0) return IoResult::failure(errno_text("unlink", path, errno));
  return IoResult::success();
}

IoResult remove_tree(const std::string& path) {
  // contains is strict, so the user folder itself is refused along with everything outside it.
  if (!user_dir::contains(path)) {
    log_warning("[UserDir] removal refused outside the user folder: " + path);
    return IoResult::failure("outside the user folder: " + path);
  }
  std::error_code ec;
  stdfs::remove_all(path, ec);
  // A path that is already gone sets no error and counts as removed.
  if (ec) return IoResult::failure("remove " + path + ": " + ec.message());
  return IoResult::success();
}

}  // namespace files

}  // namespace engine
