// SPDX-License-Identifier: GPL-3.0-or-later
// A POSIX signal turned into an event of the message loop.
#pragma once

#include <functional>
#include <memory>

#include <QObject>

class QSocketNotifier;

// While it lives, each delivery of the signal runs the action from the
// message loop (deliveries that come faster than the loop may run as one).
// One per process and signal: the handler can only reach static state.
class TSignalNotifier : public QObject {
  Q_OBJECT
 public:
  TSignalNotifier(int SignalNumber, std::function<void()> Action, QObject* Parent = nullptr);
  ~TSignalNotifier() override;
  TSignalNotifier(const TSignalNotifier&) = delete;
  TSignalNotifier& operator=(const TSignalNotifier&) = delete;

 private:
  int signal_;
  int readFd_ = -1;
  std::function<void()> action_;
  QSocketNotifier* notifier_ = nullptr;
};

// Whether the process holds the signal ignored (as a starter may hand it on).
bool SignalIgnored(int SignalNumber);
