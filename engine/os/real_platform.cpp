/*
 * Answers Platform's questions from the operating system, SDL and compile-time macros, and starts
 * other programs. URLs and folders go through spawn_detached too, with xdg-open as the program.
 * That function forks twice, so the started program is no child of this process, and learns over a
 * pipe whether the exec worked. executable_path and launch_arguments read /proc, and supply what
 * restart() in the base needs.
 */
#include "engine/os/real_platform.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/io/user_dir.h"

#ifdef __APPLE__
#include <TargetConditionals.h>
#endif

namespace engine {

namespace {

bool is_source_tree(const std::filesystem::path& dir) {
  std::error_code ec;
  return std::filesystem::is_regular_file(dir / "CMakeLists.txt", ec) &&
         std::filesystem::is_directory(dir / "engine", ec) && std::filesystem::is_directory(dir / "data", ec);
}

// PATH lookup done before fork, so the child only has to exec.
std::string resolve_program(const std::string& program) {
  // A name with a slash is a path already and skips the search, as in a shell.
  if (program.find('/') != std::string::npos) return program;
  const char* path = std::getenv("PATH");
  std::string_view dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t i = 0;
  // "<=" lets a trailing colon count: "/bin:" yields "/bin" and then an empty entry, which stands
  // for the current directory.
  while (i <= dirs.size()) {
    size_t j = dirs.find(':', i);
    if (j == std::string_view::npos) j = dirs.size();
    std::string dir(dirs.substr(i, j - i));
    if (dir.empty()) dir = ".";
    std::string candidate = dir + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    i = j + 1;
  }
  return {};
}

// Reads exactly n bytes, going on after short reads and interrupted calls. False means end-of-file
// or an error came first; spawn_detached takes that as "no exec error was reported".
bool read_full(int fd, void* buf, size_t n) {
  auto* p = static_cast<char*>(buf);
  while (n > 0) {
    ssize_t r = ::read(fd, p, n);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= static_cast<size_t>(r);
  }
  return true;
}

}  // namespace

std::string RealPlatform::os_name() const {
#if defined(__ANDROID__)
  return "android";
#elif defined(__EMSCRIPTEN__)
  return "web";
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
  return "ios";
#else
  return "macos";
#endif
#elif defined(_WIN32)
  return "windows";
#else
  return "linux";
#endif
}

bool RealPlatform::native_touch_screen() const { return SDL_GetNumTouchDevices() > 0; }

int RealPlatform::cpu_count() const {
  long n = ::sysconf(_SC_NPROCESSORS_ONLN);
  // sysconf returns -1 when it can't tell; callers still get at least 1.
  return n > 0 ? static_cast<int>(n) : 1;
}

bool RealPlatform::is_dev_build() const {
#ifdef QUINTARRA_DEV
  return true;
#else
  return false;
#endif
}

bool RealPlatform::is_dev_run() const { return is_dev_build() && !project_dir().empty(); }

std::string RealPlatform::project_dir() const {
  if (!is_dev_build()) return {};
  // The variable counts only if it names a real source tree; otherwise the search climbs from the
  // executable's folder.
  if (const char* src = std::getenv("QUINTARRA_SOURCE_DIR"); src && *src && is_source_tree(src)) return src;
  std::filesystem::path p = executable_dir();
  for (; !p.empty(); p = p.parent_path()) {
    if (is_source_tree(p)) return p.string();
    // The parent of the root is the root itself, so without this stop the loop would not end.
    if (p == p.root_path()) break;
  }
  return {};
}

bool RealPlatform::is_debug_build() const {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

int64_t RealPlatform::pid() const { return static_cast<int64_t>(::getpid()); }

IoResult RealPlatform::spawn_detached(const std::string& program, const std::vector<std::string>& args) {
  const std::string exe = resolve_program(program);
  if (exe.empty()) return IoResult::failure(program + ": " + std::strerror(ENOENT));
  // Everything the child needs is built before fork: between fork and exec
  // only async-signal-safe calls are allowed.
  std::vector<std::string> owned;
  owned.reserve(args.size() + 1);
  owned.push_back(program);
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers refer to the strings inside `owned`, so it must be complete before this loop and
  // stay unchanged until exec. argv[0] is the name as asked for, not the resolved path.
  for (auto& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The grandchild reports a failed exec through this pipe; a clean exec
  // closes it (close-on-exec) and the parent reads end-of-file.
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return IoResult::failure(std::string("pipe: ") + std::strerror(errno));
  pid_t child = ::fork();
  if (child < 0) {
    // Saved first, because close may overwrite errno.
    int err = errno;
    ::close(fds[0]);
    ::close(fds[1]);
    return IoResult::failure(std::string("fork: ") + std::strerror(err));
  }
  if (child == 0) {
    ::close(fds[0]);
    ::setsid();
    pid_t grandchild = ::fork();
    // The middle process leaves at once, so the parent's waitpid is short and the orphaned
    // grandchild is reaped by the system. _exit skips the exit handlers and stdio buffers copied
    // from the parent.
    if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
    // A blocked signal mask and ignored signals survive exec, so the new program would inherit
    // them.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    int devnull = ::open("/dev/null", O_RDONLY);
    if (devnull >= 0) {
      ::dup2(devnull, STDIN_FILENO);
      // If stdin was closed, open may return descriptor 0 itself, which must then stay open.
      if (devnull != STDIN_FILENO) ::close(devnull);
    }
    ::execv(exe.c_str(), argv.data());
    int err = errno;
    // Reached only if execv failed, as it doesn't return on success.
    ssize_t ignored = ::write(fds[1], &err, sizeof err);
    (void)ignored;
    _exit(127);
  }
  ::close(fds[1]);
  // The parent's write end had to be closed first: while it is open, the read below could not see
  // end-of-file. This wait reaps the middle process, so no zombie is left.
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int exec_err = 0;
  const bool exec_failed = read_full(fds[0], &exec_err, sizeof exec_err);
  ::close(fds[0]);
  // Checked before exec_failed: if the second fork failed, the pipe closes without a report and
  // would look like a successful exec.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return IoResult::failure("fork: " + program);
  if (exec_failed) return IoResult::failure(program + ": " + std::strerror(exec_err));
  return IoResult::success();
}

IoResult RealPlatform::launch_url(const std::string& url) { return spawn_detached("xdg-open", {url}); }

IoResult RealPlatform::launch_folder(const std::string& abs_path) { return spawn_detached("xdg-open", {abs_path}); }

std::string RealPlatform::executable_path() const {
  std::error_code ec;
  // On an error the path is empty, which start_detached refuses, so restart() fails without
  // quitting.
  return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

std::vector<std::string> RealPlatform::launch_arguments() const {
  std::vector<std::string> out;
  auto cmdline = files::read_all("/proc/self/cmdline");
  if (!cmdline) return out;
  size_t i = 0;
  bool first = true;
  // Arguments are separated by NUL bytes and the first, the program name, is dropped. Empty
  // arguments are kept: "x", NUL, NUL, "--b", NUL gives "" and "--b". The final NUL adds no extra
  // entry, since i then equals the size.
  while (i < cmdline->size()) {
    size_t j = cmdline->find('\0', i);
    if (j == std::string::npos) j = cmdline->size();
    if (!first) out.push_back(cmdline->substr(i, j - i));
    first = false;
    i = j + 1;
  }
  return out;
}

}  // namespace engine
