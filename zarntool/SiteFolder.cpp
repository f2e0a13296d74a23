// SPDX-License-Identifier: GPL-3.0-or-later
#include "zarntool/SiteFolder.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/win/FileSystemName.h"
#include "zarntool/ToolError.h"

namespace {

namespace fs = std::filesystem;

// Where a file is written before it is renamed over its place.
constexpr const char* PendingSuffix = ".zarn-pending";

std::string Shown(const fs::path& Path) { return FileSystemNameToUtf8(Path.string()); }

bool IsNamePart(const std::string& Part) {
  if (Part.empty() || Part.front() == '.') return false;
  return std::all_of(Part.begin(), Part.end(), [](char C) {
    return (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '.' || C == '-' || C == '_';
  });
}

// The names an earlier manifest lists, or nothing when the file is not one of
// ours. Lines that name no file we could have written are passed over: a
// manifest edited by hand never makes us remove anything else.
std::optional<std::set<std::string>> ReadManifest(const fs::path& File) {
  std::error_code error;
  if (!fs::is_regular_file(fs::symlink_status(File, error))) return std::nullopt;
  std::ifstream in(File, std::ios::binary);
  std::string line;
  if (!std::getline(in, line) || line != SiteManifestSignature) return std::nullopt;
  std::set<std::string> names;
  while (std::getline(in, line))
    if (IsSiteFileName(line)) names.insert(line);
  return names;
}

// The file's bytes written beside it, then renamed over it: a link in its
// place is replaced, not followed, and a reader never sees half a file.
void WriteFileSafely(const fs::path& Target, const std::vector<std::uint8_t>& Bytes) {
  fs::path pending = Target;
  pending += PendingSuffix;
  std::error_code error;
  fs::remove(pending, error);
  bool ok = true;
#ifdef _WIN32
  {
    std::ofstream out(pending, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
    out.close();
    ok = static_cast<bool>(out);
  }
#else
  const int fd = ::open(pending.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  ok = fd >= 0;
  for (std::size_t done = 0; ok && done < Bytes.size();) {
    const ssize_t wrote = ::write(fd, Bytes.data() + done, Bytes.size() - done);
    if (wrote <= 0) ok = false;
    else done += static_cast<std::size_t>(wrote);
  }
  if (fd >= 0 && ::close(fd) != 0) ok = false;
#endif
  if (ok) fs::rename(pending, Target, error);
  if (!ok || error) {
    fs::remove(pending, error);
    throw EToolFailure("cannot write " + Shown(Target));
  }
}

// Whether the file in the target's place, itself and not through a link,
// already holds exactly these bytes. Such a file is left as it is: a site
// written again over itself rewrites only what changed, and replacing a file
// costs the file system far more than reading it.
bool HoldsAlready(const fs::path& Target, const std::vector<std::uint8_t>& Bytes) {
  std::vector<std::uint8_t> held(Bytes.size());
#ifdef _WIN32
  std::error_code error;
  if (!fs::is_regular_file(fs::symlink_status(Target, error))) return false;
  if (fs::file_size(Target, error) != Bytes.size() || error) return false;
  std::ifstream in(Target, std::ios::binary);
  in.read(reinterpret_cast<char*>(held.data()), static_cast<std::streamsize>(held.size()));
  if (!in) return false;
#else
  // Not blocking: something listed as ours may have become a pipe.
  const int fd = ::open(Target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) == Bytes.size();
  for (std::size_t done = 0; ok && done < held.size();) {
    const ssize_t got = ::read(fd, held.data() + done, held.size() - done);
    if (got <= 0) ok = false;
    else done += static_cast<std::size_t>(got);
  }
  ::close(fd);
  if (!ok) return false;
#endif
  return held == Bytes;
}

void WriteTextSafely(const fs::path& Target, const std::string& Text) {
  const std::vector<std::uint8_t> bytes(Text.begin(), Text.end());
  if (!HoldsAlready(Target, bytes)) WriteFileSafely(Target, bytes);
}

bool FolderIsEmpty(const fs::path& Dir) {
  std::error_code error;
  return fs::directory_iterator(Dir, error) == fs::directory_iterator() && !error;
}

}  // namespace

bool IsSiteFileName(const std::string& Name) {
  const std::size_t slash = Name.find('/');
  if (slash == std::string::npos) return IsNamePart(Name);
  return IsNamePart(Name.substr(0, slash)) && IsNamePart(Name.substr(slash + 1));
}

std::string SiteManifestText(std::vector<std::string> Names) {
  std::sort(Names.begin(), Names.end());
  Names.erase(std::unique(Names.begin(), Names.end()), Names.end());
  std::string text = std::string(SiteManifestSignature) + "\n";
  for (const std::string& name : Names) text += name + "\n";
  return text;
}

TSiteWriteReport WriteSiteFolder(const fs::path& Dir, const std::vector<TSiteFile>& Files) {
  const std::string folder = Shown(Dir);
  std::error_code error;
  // The folder itself is the user's choice, a link to a folder included;
  // everything inside it is checked as it is, without following links.
  const fs::file_status status = fs::status(Dir, error);
  if (fs::exists(status) && !fs::is_directory(status)) throw EToolFailure(folder + " is not a folder; nothing written");

  std::set<std::string> earlier;
  if (fs::exists(status) && !FolderIsEmpty(Dir)) {
    const std::optional<std::set<std::string>> manifest = ReadManifest(Dir / SiteManifestName);
    if (!manifest)
      throw EToolFailure(folder + " is neither empty nor an earlier site (no " + std::string(SiteManifestName) +
                         "); nothing written");
    earlier = *manifest;
  }

  // Every check before the first byte is written.
  std::set<std::string> names, subfolders;
  for (const TSiteFile& file : Files) {
    if (!IsSiteFileName(file.Name) || file.Name == SiteManifestName || !names.insert(file.Name).second)
      throw EToolFailure("not a name for a file of the site: " + file.Name);
    if (const std::size_t slash = file.Name.find('/'); slash != std::string::npos)
      subfolders.insert(file.Name.substr(0, slash));
  }
  for (const std::string& sub : subfolders) {
    const fs::file_status subStatus = fs::symlink_status(Dir / sub, error);
    if (fs::exists(subStatus) && !fs::is_directory(subStatus))
      throw EToolFailure(Shown(Dir / sub) + " is in the way of the site's folder " + sub + " (" +
                         (fs::is_symlink(subStatus) ? "a link" : "not a folder") + "); nothing written");
  }
  for (const std::string& name : names) {
    const fs::file_status fileStatus = fs::symlink_status(Dir / fs::path(name), error);
    if (!fs::exists(fileStatus)) continue;
    if (fs::is_directory(fileStatus))
      throw EToolFailure(Shown(Dir / fs::path(name)) + " is a folder in the place of a file of the site; nothing written");
    if (!earlier.count(name))
      throw EToolFailure(Shown(Dir / fs::path(name)) + " was not written by an earlier site; nothing written");
  }

  fs::create_directories(Dir, error);
  if (!fs::is_directory(Dir)) throw EToolFailure("cannot create the folder " + folder);
  // The manifest first lists the old and the new files, so that a run cut
  // short still leaves a folder the next run takes as ours.
  std::vector<std::string> both(earlier.begin(), earlier.end());
  both.insert(both.end(), names.begin(), names.end());
  WriteTextSafely(Dir / SiteManifestName, SiteManifestText(both));
  for (const std::string& sub : subfolders) {
    fs::create_directory(Dir / sub, error);
    if (!fs::is_directory(fs::symlink_status(Dir / sub, error))) throw EToolFailure("cannot create " + Shown(Dir / sub));
  }

  TSiteWriteReport report;
  for (const TSiteFile& file : Files) {
    const fs::path target = Dir / fs::path(file.Name);
    // Only a file the earlier site wrote can already be in place.
    if (!earlier.count(file.Name) || !HoldsAlready(target, file.Bytes)) WriteFileSafely(target, file.Bytes);
    ++report.Written;
  }
  for (const std::string& name : earlier) {
    if (names.count(name)) continue;
    const fs::path old = Dir / fs::path(name);
    const fs::file_status oldStatus = fs::symlink_status(old, error);
    // A link goes, not what it points to; a folder in a file's place stays.
    if (fs::is_regular_file(oldStatus) || fs::is_symlink(oldStatus)) {
      fs::remove(old, error);
      report.Removed.push_back(name);
    }
  }
  WriteTextSafely(Dir / SiteManifestName, SiteManifestText(std::vector<std::string>(names.begin(), names.end())));
  return report;
}
