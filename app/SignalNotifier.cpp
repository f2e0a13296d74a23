// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SignalNotifier.h"

#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace {

// Per signal, the write end of its pipe plus one (0: none), the one thing the
// handler touches.
volatile std::sig_atomic_t WakeFds[NSIG] = {};

// Only async-signal-safe calls here: one byte into a non-blocking pipe (a
// full pipe already holds a wake-up), with errno left as it was.
extern "C" void WakeTheLoop(int SignalNumber) {
  const int savedErrno = errno;
  const char byte = 1;
  const int fd = SignalNumber > 0 && SignalNumber < NSIG ? WakeFds[SignalNumber] - 1 : -1;
  if (fd >= 0) [[maybe_unused]] const auto written = ::write(fd, &byte, 1);
  errno = savedErrno;
}

}  // namespace

TSignalNotifier::TSignalNotifier(int SignalNumber, std::function<void()> Action, QObject* Parent)
    : QObject(Parent), signal_(SignalNumber), action_(std::move(Action)) {
  if (SignalNumber <= 0 || SignalNumber >= NSIG) throw std::runtime_error("no such signal: " + std::to_string(SignalNumber));
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("cannot make a pipe for signal " + std::to_string(SignalNumber));
  readFd_ = fds[0];
  WakeFds[SignalNumber] = fds[1] + 1;
  notifier_ = new QSocketNotifier(readFd_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    char bytes[64];
    while (::read(readFd_, bytes, sizeof bytes) > 0) {
    }
    if (action_) action_();
  });
  struct sigaction handling {};
  handling.sa_handler = WakeTheLoop;
  sigemptyset(&handling.sa_mask);
  handling.sa_flags = SA_RESTART;
  ::sigaction(signal_, &handling, nullptr);
  // A starter that blocked the signal until now (so that an early one waits
  // for this handler instead of ending the program) gets it delivered here.
  sigset_t mask;
  sigemptyset(&mask);
  sigaddset(&mask, signal_);
  ::pthread_sigmask(SIG_UNBLOCK, &mask, nullptr);
}

TSignalNotifier::~TSignalNotifier() {
  struct sigaction handling {};
  handling.sa_handler = SIG_DFL;
  sigemptyset(&handling.sa_mask);
  ::sigaction(signal_, &handling, nullptr);
  const int writeFd = WakeFds[signal_] - 1;
  WakeFds[signal_] = 0;
  ::close(writeFd);
  ::close(readFd_);
}

bool SignalIgnored(int SignalNumber) {
  struct sigaction current {};
  return ::sigaction(SignalNumber, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}
