// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demo/DemoCache.h"

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <system_error>

#include "tools/demo/DemoInstall.h"
#include "tools/demo/DemoNames.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* CacheHomeVariable = "XDG_CACHE_HOME";
constexpr const char* HomeVariable = "HOME";
constexpr const char* DefaultCacheFolder = ".cache";
constexpr const char* ProgramFolder = "ZarnV2Item";
constexpr const char* DemoFolder = "demo";
// A generation in progress writes into "demo.partial-PID" beside the demo's place.
constexpr std::string_view PartialPrefix = "demo.partial-";

fs::path HomeDirectory() {
  const char* home = std::getenv(HomeVariable);
  if (home != nullptr && *home != '\0') return home;
  const passwd* user = ::getpwuid(::getuid());
  return user != nullptr && user->pw_dir != nullptr ? fs::path(user->pw_dir) : fs::path();
}

bool ProcessIsAlive(pid_t Pid) { return Pid > 0 && (::kill(Pid, 0) == 0 || errno == EPERM); }

// What generations that never finished left behind: the folders of processes
// that no longer run. A generation still running elsewhere keeps its own.
void RemoveAbandonedPartials(const fs::path& Parent) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(Parent, error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(PartialPrefix)) continue;
    char* end = nullptr;
    const long pid = std::strtol(name.c_str() + PartialPrefix.size(), &end, 10);
    if (end != nullptr && *end == '\0' && (pid == ::getpid() || !ProcessIsAlive(static_cast<pid_t>(pid))))
      fs::remove_all(entry.path(), error);
  }
}

}  // namespace

std::string DemoCacheDirectory() {
  const char* cacheHome = std::getenv(CacheHomeVariable);
  fs::path base;
  if (cacheHome != nullptr && fs::path(cacheHome).is_absolute()) {
    base = cacheHome;
  } else {
    const fs::path home = HomeDirectory();
    if (home.empty()) throw EDemoCacheError("no home folder to keep the demo install in (HOME is not set)");
    base = home / DefaultCacheFolder;
  }
  return (base / ProgramFolder / DemoFolder).lexically_normal().string();
}

bool IsDemoCacheDirectory(const std::string& Dir) {
  if (Dir.empty()) return false;
  try {
    // "a/b/" normalises to "a/b/" with an empty last part, which "a/b" does not have.
    fs::path given = fs::path(Dir).lexically_normal();
    if (!given.has_filename()) given = given.parent_path();
    return given == fs::path(DemoCacheDirectory());
  } catch (const EDemoCacheError&) {
    return false;  // without a home folder there is no demo cache
  }
}

TDemoCache PrepareDemoCache() {
  const fs::path dir = DemoCacheDirectory();
  std::error_code error;
  // A folder without the name overlay was written before the demo had one:
  // it is written anew, so that what the README shows on the demo works there.
  const bool earlier = fs::is_directory(dir, error);
  if (earlier && fs::exists(dir / DemoNameOverlayFile, error)) return {dir.string(), false};

  const fs::path parent = dir.parent_path();
  const fs::path partial = parent / (std::string(PartialPrefix) + std::to_string(::getpid()));
  try {
    fs::create_directories(parent);
    RemoveAbandonedPartials(parent);
    WriteDemoInstall(partial.string());
  } catch (const std::exception& failure) {
    fs::remove_all(partial, error);
    throw EDemoCacheError("cannot write the demo install into " + parent.string() + ": " + failure.what());
  }
  std::error_code renameError;
  if (earlier) {
    // Moved aside first: a rename does not replace a folder that has files.
    const fs::path aside = parent / (std::string(PartialPrefix) + std::to_string(::getpid()) + ".old");
    fs::rename(dir, aside, renameError);
    if (!renameError) fs::remove_all(aside, error);
  }
  fs::rename(partial, dir, renameError);
  if (renameError) {
    fs::remove_all(partial, error);
    // Another run may have put its own whole install there first; that one serves.
    if (fs::is_directory(dir, error)) return {dir.string(), false};
    throw EDemoCacheError("cannot move the demo install into " + dir.string() + ": " + renameError.message());
  }
  return {dir.string(), true};
}
