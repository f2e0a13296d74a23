// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/CommonPGM.h"

#include "platform/win/ConfigDirectory.h"
#include "platform/win/Cp932OrUtf8.h"
#include "platform/win/IniFile.h"
#include "platform/win/ModulePath.h"
#include "platform/win/Registry.h"

namespace {

constexpr const char* SettingsFileName = "ZarnV2.ini";
constexpr const char* UserSettingsFolder = "ZarnV2Item";
constexpr const char* SettingsSection = "Path";
constexpr const char* SettingsInstallDirKey = "ZarnDir";
constexpr const char* SettingsNamesKey = "names";
constexpr const char* GameRegistryKey = "SOFTWARE\\Orvane\\Zarn";
constexpr const char* AppPathsRegistryKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\ZarnJP.exe";
constexpr const char* RegistryRootName = "HKLM\\";
constexpr const char* PathValueName = "path";

// The boundary of the path rule: text that names the game's folder, as
// characters in UTF-8, becomes the file system's name. A Windows-form folder
// (C:\Games\Zarn) lives in the Wine prefix; other text passes unchanged. The
// delimiter test runs on characters, so ソ or 表 (0x5C as their second byte in
// code page 932) can neither pass for a delimiter nor lose their last byte.
std::string AsGameDir(const TRegistry& Registry, const std::string& Utf8Text) {
  return IncludeTrailingPathDelimiter(FileSystemNameFromUtf8(Registry.MapDosPath(Utf8Text)));
}

// Each look-up has a reader of its own, gone before the next source is tried.
TReadResult<std::string> ReadRegistryPath(const char* Key) {
  TRegistry registry;
  registry.OpenKeyReadOnly(Key);  // a missing key shows up as a missing value
  const std::optional<std::string> value = registry.ReadStringUtf8(PathValueName);
  if (!value)
    return ReadFailed(TErrorKind::RegistryValue, std::string("Invalid data type for '") + PathValueName + "'");
  return value->empty() ? *value : AsGameDir(registry, *value);
}

std::string SettingsFileBesideProgram() {
  return IncludeTrailingPathDelimiter(GetModuleDirectory()) + SettingsFileName;
}

}  // namespace

void ClearSettingInfo(TSettingInfo& Info) { Info.InstallDir.clear(); }

void LoadSettingInfo(TSettingInfo& Info, const std::string& IniFileName) {
  const std::string value = GetPrivateProfileString(SettingsSection, SettingsInstallDirKey, "", IniFileName);
  if (!value.empty()) Info.InstallDir = value;
}

std::optional<std::string> LoadNamesSetting(const std::string& IniFileName) {
  const std::string value = GetPrivateProfileString(SettingsSection, SettingsNamesKey, "", IniFileName);
  if (value.empty()) return std::nullopt;
  return ExpandHomeFolder(value);
}

std::vector<std::string> SettingsFileNames() {
  std::vector<std::string> files = {SettingsFileBesideProgram()};
  const std::string configDirectory = GetUserConfigDirectory();
  if (!configDirectory.empty())
    files.push_back(IncludeTrailingPathDelimiter(configDirectory) + UserSettingsFolder + FileSystemDelimiter +
                    SettingsFileName);
  return files;
}

TReadResult<TGameDirLocation> GetGameDir(const std::string& GameDirOption, const std::vector<std::string>& SettingsFiles) {
  if (!GameDirOption.empty())
    return TGameDirLocation{IncludeTrailingPathDelimiter(GameDirOption), TGameDirSource::Option, {}};
  for (const std::string& file : SettingsFiles) {
    TSettingInfo info;
    ClearSettingInfo(info);
    LoadSettingInfo(info, file);
    if (!info.InstallDir.empty()) {
      // A settings file written on Linux is UTF-8, a Windows user's copy code page 932.
      // A Linux user writes ~/Games/Zarn as the shell would take it.
      return TGameDirLocation{ExpandHomeFolder(AsGameDir(TRegistry(), Utf8OrCp932ToUtf8(info.InstallDir))),
                              TGameDirSource::SettingsFile, FileSystemNameToUtf8(file)};
    }
  }
  for (const char* key : {GameRegistryKey, AppPathsRegistryKey}) {
    std::string dir = TRY(ReadRegistryPath(key));
    if (!dir.empty()) return TGameDirLocation{std::move(dir), TGameDirSource::Registry, std::string(RegistryRootName) + key};
  }
  return TGameDirLocation{};
}

const char* GameDirSourceName(TGameDirSource Source) {
  switch (Source) {
    case TGameDirSource::Option: return "option";
    case TGameDirSource::SettingsFile: return "settings";
    case TGameDirSource::Registry: return "registry";
    case TGameDirSource::None: break;
  }
  return "";
}
