// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/ProgramRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

// Starts child programs with fork and execve, either waiting in one call that gathers standard
// output and error through two pipes, or leaving the child running behind an object until Stop
// ends it. Both ways build the argument and environment arrays before the fork, so the child has
// only descriptors to arrange before execve. A child that fails there leaves through _exit(127),
// which runs none of the parent's destructors or buffer flushes.
extern char** environ;

namespace {

// Both ends of a pipe, closed with the object.
class TPipe {
 public:
  // O_CLOEXEC closes both ends at execve. The copies that dup2 puts on descriptors 1 and 2 do not
  // carry the flag, so the program keeps just those.
  TPipe() {
    if (pipe2(fds_.data(), O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  }
  ~TPipe() {
    CloseRead();
    CloseWrite();
  }
  TPipe(const TPipe&) = delete;
  TPipe& operator=(const TPipe&) = delete;
  int Read() const { return fds_[0]; }
  int Write() const { return fds_[1]; }
  void CloseRead() { Close(fds_[0]); }
  void CloseWrite() { Close(fds_[1]); }

 private:
  // Resetting the caller's descriptor to -1 makes a second close do nothing, as when the
  // destructor follows CloseWrite; the number may belong to another file by then.
  static void Close(int& Fd) {
    if (Fd >= 0) close(Fd);
    Fd = -1;
  }
  std::array<int, 2> fds_{-1, -1};
};

// Inherited entries named in Changes are dropped before the new values are appended: with HOME=/a
// inherited and HOME changed to /b, only HOME=/b remains.
std::vector<std::string> ChildEnvironment(const std::vector<TEnvChange>& Changes) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    bool changed = false;
    for (const TEnvChange& change : Changes) changed = changed || change.Name == name;
    if (!changed) result.push_back(text);
  }
  for (const TEnvChange& change : Changes)
    if (change.Value) result.push_back(change.Name + "=" + *change.Value);
  return result;
}

// The pointers lead into the strings' own buffers, so Strings must stay alive and unchanged until
// execve. The null ends the array, as execve requires.
std::vector<char*> PointersOf(std::vector<std::string>& Strings) {
  std::vector<char*> pointers;
  for (std::string& s : Strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

TProgramResult RunProgramAndWait(const std::string& Program, const std::vector<std::string>& Args,
                                 const std::vector<TEnvChange>& Env, std::chrono::seconds TimeLimit) {
  std::vector<std::string> argStrings{Program};
  argStrings.insert(argStrings.end(), Args.begin(), Args.end());
  std::vector<std::string> envStrings = ChildEnvironment(Env);
  std::vector<char*> argv = PointersOf(argStrings), envp = PointersOf(envStrings);

  TPipe out, err;
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int devNull = open("/dev/null", O_RDONLY);
    if (devNull < 0 || dup2(devNull, STDIN_FILENO) < 0 || dup2(out.Write(), STDOUT_FILENO) < 0 ||
        dup2(err.Write(), STDERR_FILENO) < 0)
      _exit(127);
    execve(Program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  // A read reports the end only once every write end is closed; with the parent's still open, the
  // loop below would run until the deadline.
  out.CloseWrite();
  err.CloseWrite();

  TProgramResult result;
  const auto deadline = std::chrono::steady_clock::now() + TimeLimit;
  // Both pipes are watched together, since a child blocked on a full error pipe would never finish
  // its output.
  std::array<pollfd, 2> fds{pollfd{out.Read(), POLLIN, 0}, pollfd{err.Read(), POLLIN, 0}};
  std::array<std::string*, 2> sinks{&result.Out, &result.Err};
  bool timedOut = false;
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    // Recomputed each round, so steady output cannot extend the limit. Less than a millisecond
    // left rounds to 0 and counts as timed out.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    if (poll(fds.data(), fds.size(), static_cast<int>(left.count())) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      // A closed pipe may report POLLHUP without POLLIN, so any event leads to a read, whose 0
      // then retires the descriptor as -1, which poll ignores.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0)
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      else if (n == 0 || errno != EINTR)
        fds[i].fd = -1;
    }
  }
  if (timedOut) kill(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // An exit with 3 gives 3; death by a signal or a time-out gives -1.
  result.ExitStatus = !timedOut && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TBackgroundProgram::TBackgroundProgram(const std::string& Program, const std::vector<std::string>& Args,
                                       const std::vector<TEnvChange>& Env, const std::string& OutputFile,
                                       int PassFd) {
  constexpr int PassedFd = 3;
  std::vector<std::string> argStrings{Program};
  argStrings.insert(argStrings.end(), Args.begin(), Args.end());
  std::vector<std::string> envStrings = ChildEnvironment(Env);
  std::vector<char*> argv = PointersOf(argStrings), envp = PointersOf(envStrings);
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int devNull = open("/dev/null", O_RDONLY);
    const int output = open(OutputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (devNull < 0 || output < 0 || dup2(devNull, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0 ||
        dup2(output, STDERR_FILENO) < 0)
      _exit(127);
    // dup2 onto itself would keep the close-on-exec flag.
    if (PassFd == PassedFd ? fcntl(PassedFd, F_SETFD, 0) < 0 : PassFd >= 0 && dup2(PassFd, PassedFd) < 0) _exit(127);
    execve(Program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  pid_ = child;
}

TBackgroundProgram::~TBackgroundProgram() { Stop(); }

void TBackgroundProgram::Stop(std::chrono::seconds Limit) {
  if (pid_ < 0) return;
  kill(pid_, SIGTERM);
  constexpr auto poll = std::chrono::milliseconds(20);
  const auto deadline = std::chrono::steady_clock::now() + Limit;
  int status = 0;
  // With WNOHANG, 0 means still running; the child's pid or an error ends the loop.
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(poll);
  }
  // Once waited for, the pid may be reused, so forgetting it keeps a later Stop or the destructor
  // from signalling another process.
  pid_ = -1;
}

// "a\n\nb" gives "a", "" and "b"; "a\n" gives just "a", and empty text gives no lines. A carriage
// return stays in its line.
std::vector<std::string> SplitLines(const std::string& Text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < Text.size()) {
    const std::size_t end = Text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(Text.substr(start));
      break;
    }
    lines.push_back(Text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}
