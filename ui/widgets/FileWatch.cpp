// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/FileWatch.h"

#include <sys/stat.h>

#include <QFile>

TFileWatch::TFileWatch(QObject* Parent, const std::string& Folder, const std::vector<std::string>& Paths, int SettleMs)
    : QObject(Parent) {
  for (const std::string& path : Paths) paths_.push_back(QFile::decodeName(QByteArray::fromStdString(path)));
  settle_.setSingleShot(true);
  settle_.setInterval(SettleMs);
  connect(&settle_, &QTimer::timeout, this, [this] { Settled(); });
  // Every signal starts the quiet time again, so a burst ends in one change.
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] {
    fileSignalled_ = true;
    settle_.start();
  });
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { settle_.start(); });
  // The folder too: an editor, like the game's own tools, often writes a new
  // file and renames it over the old one, and a replaced file drops out of
  // the watch.
  watcher_.addPath(QFile::decodeName(QByteArray::fromStdString(Folder)));
  Arm();
  for (const QString& path : paths_) stamps_[path] = StampOf(path);
}

// Size, time and inode: a file renamed over another is a change even when
// its size and time happen to be the same.
TFileWatch::TStamp TFileWatch::StampOf(const QString& Path) {
  struct stat info {};
  if (::stat(QFile::encodeName(Path).constData(), &info) != 0) return {};
  return {true, static_cast<qint64>(info.st_size),
          static_cast<qint64>(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000,
          static_cast<quint64>(info.st_ino)};
}

void TFileWatch::Arm() {
  const QStringList watched = watcher_.files();
  for (const QString& path : paths_)
    if (!watched.contains(path) && QFile::exists(path)) watcher_.addPath(path);
}

void TFileWatch::Settled() {
  Arm();
  bool changed = fileSignalled_;
  fileSignalled_ = false;
  for (const QString& path : paths_) {
    const TStamp stamp = StampOf(path);
    if (!(stamps_[path] == stamp)) changed = true;
    stamps_[path] = stamp;
  }
  // Other files of the folder come and go without a reload.
  if (changed && OnChange) OnChange();
}
