// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/FileWatch.h"

#include <sys/stat.h>

#include <map>

#include <QFile>
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

struct TFileWatch::TWatcher {
  struct TStamp {
    bool Exists = false;
    qint64 Size = 0;
    qint64 ModifiedMs = 0;
    quint64 Inode = 0;
    bool operator==(const TStamp&) const = default;
  };

  // Size, time and inode: a file renamed over another is a change even when
  // its size and time happen to be the same.
  static TStamp StampOf(const QString& Path) {
    struct stat info {};
    if (::stat(QFile::encodeName(Path).constData(), &info) != 0) return {};
    return {true, static_cast<qint64>(info.st_size),
            static_cast<qint64>(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000,
            static_cast<quint64>(info.st_ino)};
  }

  QObject Context;  // the connections' lifetime
  QFileSystemWatcher Watcher;
  QTimer Settle;
  std::vector<QString> Paths;
  std::map<QString, TStamp> Stamps;
  bool FileSignalled = false;

  void Arm() {
    const QStringList watched = Watcher.files();
    for (const QString& path : Paths)
      if (!watched.contains(path) && QFile::exists(path)) Watcher.addPath(path);
  }

  // Whether a watched file is other than it was when last looked at.
  bool Changed() {
    Arm();
    bool changed = FileSignalled;
    FileSignalled = false;
    for (const QString& path : Paths) {
      const TStamp stamp = StampOf(path);
      if (!(Stamps[path] == stamp)) changed = true;
      Stamps[path] = stamp;
    }
    return changed;
  }
};

TFileWatch::TFileWatch(const std::string& Folder, const std::vector<std::string>& Paths, int SettleMs)
    : watcher_(std::make_unique<TWatcher>()) {
  TWatcher& w = *watcher_;
  for (const std::string& path : Paths) w.Paths.push_back(QFile::decodeName(QByteArray::fromStdString(path)));
  w.Settle.setSingleShot(true);
  w.Settle.setInterval(SettleMs);
  // Other files of the folder come and go without a reload.
  QObject::connect(&w.Settle, &QTimer::timeout, &w.Context, [this] {
    if (watcher_->Changed() && OnChange) OnChange();
  });
  // Every signal starts the quiet time again, so a burst ends in one change.
  QObject::connect(&w.Watcher, &QFileSystemWatcher::fileChanged, &w.Context, [&w] {
    w.FileSignalled = true;
    w.Settle.start();
  });
  QObject::connect(&w.Watcher, &QFileSystemWatcher::directoryChanged, &w.Context, [&w] { w.Settle.start(); });
  // The folder too: an editor, like the game's own tools, often writes a new
  // file and renames it over the old one, and a replaced file drops out of
  // the watch.
  w.Watcher.addPath(QFile::decodeName(QByteArray::fromStdString(Folder)));
  w.Arm();
  for (const QString& path : w.Paths) w.Stamps[path] = TWatcher::StampOf(path);
}

TFileWatch::~TFileWatch() = default;

void TFileWatch::Stop() {
  TWatcher& w = *watcher_;
  w.Settle.stop();
  const QStringList files = w.Watcher.files(), folders = w.Watcher.directories();
  if (!files.isEmpty()) w.Watcher.removePaths(files);
  if (!folders.isEmpty()) w.Watcher.removePaths(folders);
  w.Paths.clear();
}
