#include "data/CommonPGM.h"

#include "platform/win/CodePage932.h"
#include "platform/win/IniFile.h"
#include "platform/win/ModulePath.h"
#include "platform/win/Registry.h"

namespace {

constexpr const char* SettingsFileName = "ZarnV2.ini";
constexpr const char* SettingsSection = "Path";
constexpr const char* SettingsInstallDirKey = "ZarnDir";
constexpr const char* GameRegistryKey = "SOFTWARE\\Orvane\\Zarn";
constexpr const char* AppPathsRegistryKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\ZarnJP.exe";
constexpr const char* PathValueName = "path";

// Windows-form directories (C:\Games\Zarn) live in the Wine prefix; others pass unchanged.
std::string AsGameDir(const TRegistry& registry, const std::string& dir) {
  return IncludeTrailingDelimiter932(registry.MapDosPath(dir), PathDelimiter);
}

// Each look-up has a reader of its own, gone before the next source is tried.
std::string ReadRegistryPath(const char* key) {
  TRegistry registry;
  registry.OpenKeyReadOnly(key);  // a missing key shows up as a missing value
  const std::string value = registry.ReadString(PathValueName);
  return value.empty() ? value : AsGameDir(registry, value);
}

}  // namespace

void ClearSettingInfo(TSettingInfo& Info) { Info.InstallDir.clear(); }

void LoadSettingInfo(TSettingInfo& Info) {
  LoadSettingInfo(Info, IncludeTrailingDelimiter932(GetModuleDirectory(), PathDelimiter) + SettingsFileName);
}

void LoadSettingInfo(TSettingInfo& Info, const std::string& IniFileName) {
  const std::string value = GetPrivateProfileString(SettingsSection, SettingsInstallDirKey, "", IniFileName);
  if (!value.empty()) Info.InstallDir = value;
}

std::string GetGameDir() {
  TGameDirSource ignored;
  return GetGameDir(ignored);
}

std::string GetGameDir(const std::string& IniFileName) {
  TGameDirSource ignored;
  return GetGameDir(IniFileName, ignored);
}

std::string GetGameDir(TGameDirSource& Source) {
  return GetGameDir(IncludeTrailingDelimiter932(GetModuleDirectory(), PathDelimiter) + SettingsFileName, Source);
}

std::string GetGameDir(const std::string& IniFileName, TGameDirSource& Source) {
  Source = TGameDirSource::None;
  TSettingInfo info;
  ClearSettingInfo(info);
  LoadSettingInfo(info, IniFileName);
  if (!info.InstallDir.empty()) {
    Source = TGameDirSource::Settings;
    return AsGameDir(TRegistry(), info.InstallDir);
  }
  std::string result = ReadRegistryPath(GameRegistryKey);
  if (result.empty()) result = ReadRegistryPath(AppPathsRegistryKey);
  if (!result.empty()) Source = TGameDirSource::Registry;
  return result;
}
