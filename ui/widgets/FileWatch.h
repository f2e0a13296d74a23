// SPDX-License-Identifier: GPL-3.0-or-later
// Watching a few files of one folder for changes, a burst of writes counting
// as one change.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

class TFileWatch : public QObject {
  Q_OBJECT
 public:
  // Paths are file system names, all in Folder. OnChange runs from the
  // message loop once the files have been quiet for SettleMs milliseconds.
  TFileWatch(QObject* Parent, const std::string& Folder, const std::vector<std::string>& Paths, int SettleMs);
  std::function<void()> OnChange;

 private:
  struct TStamp {
    bool Exists = false;
    qint64 Size = 0;
    qint64 ModifiedMs = 0;
    quint64 Inode = 0;
    bool operator==(const TStamp&) const = default;
  };
  static TStamp StampOf(const QString& Path);
  void Arm();
  void Settled();

  QFileSystemWatcher watcher_;
  QTimer settle_;
  std::vector<QString> paths_;
  std::map<QString, TStamp> stamps_;
  bool fileSignalled_ = false;
};
