// SPDX-License-Identifier: GPL-3.0-or-later
#include "zarntool/SarifLog.h"

#include <algorithm>
#include <optional>

#include "ZarnVersion.h"
#include "data/GameFiles.h"
#include "game/InstallCheck.h"
#include "output/JsonWriter.h"
#include "zarntool/RecordTable.h"

namespace {

constexpr const char* SarifSchema = "https://json.schemastore.org/sarif-2.1.0.json";
constexpr const char* GameDirBase = "GAMEDIR";

std::optional<std::string> TextField(const TRecord& finding, const char* name) {
  const TRecordValue* value = FieldOf(finding, name);
  if (value == nullptr) return std::nullopt;
  if (const std::string* text = std::get_if<std::string>(value)) return *text;
  if (const std::int64_t* number = std::get_if<std::int64_t>(value)) return std::to_string(*number);
  return std::nullopt;
}

// A relative URI of one file name: what is not unreserved is percent-encoded.
std::string PercentEncoded(const std::string& utf8, bool keepSlashes) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~' || (keepSlashes && (c == '/' || c == ':'));
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      out += Hex[byte >> 4];
      out += Hex[byte & 15];
    }
  }
  return out;
}

void WriteLogicalLocation(TJsonWriter& json, const std::string& name, const std::string& qualified, const char* kind) {
  json.BeginObject();
  json.Key("name");
  json.String(name);
  json.Key("fullyQualifiedName");
  json.String(qualified);
  json.Key("kind");
  json.String(kind);
  json.EndObject();
}

void WriteResult(TJsonWriter& json, const TRecord& finding) {
  const std::string code = TextField(finding, "code").value_or("");
  const std::optional<TFindingCode> kind = FindingCodeNamed(code);
  const std::optional<std::string> archive = TextField(finding, "archive");
  const std::optional<std::string> entry = TextField(finding, "entry");
  const std::optional<std::string> item = TextField(finding, "item");
  const std::optional<std::string> unit = TextField(finding, "unit");
  json.BeginObject();
  json.Key("ruleId");
  json.String(code);
  if (kind) {
    json.Key("ruleIndex");
    json.Number(static_cast<std::uint64_t>(*kind));
  }
  json.Key("level");
  json.String(TextField(finding, "severity").value_or("warning"));
  json.Key("message");
  json.BeginObject();
  json.Key("text");
  json.String(TextField(finding, "message").value_or(""));
  json.EndObject();
  // The file to mend: the archive (or the executable) the finding is in,
  // else the item file that holds the item's record. A unit's picture that
  // is in no archive has no file, only its unit and entry.
  const std::optional<std::string> file = archive ? archive : item ? std::optional<std::string>(ItemFileName) : std::nullopt;
  json.Key("locations");
  json.BeginArray();
  json.BeginObject();
  if (file) {
    json.Key("physicalLocation");
    json.BeginObject();
    json.Key("artifactLocation");
    json.BeginObject();
    json.Key("uri");
    json.String(PercentEncoded(*file, false));
    json.Key("uriBaseId");
    json.String(GameDirBase);
    json.EndObject();
    json.EndObject();
  }
  json.Key("logicalLocations");
  json.BeginArray();
  if (entry) WriteLogicalLocation(json, *entry, (archive ? *archive + "/" : std::string()) + *entry, "resource");
  if (item) WriteLogicalLocation(json, "item " + *item, std::string(ItemFileName) + "/item " + *item, "element");
  if (unit) WriteLogicalLocation(json, "unit " + *unit, "unit " + *unit, "element");
  if (!entry && !item && !unit && file) WriteLogicalLocation(json, *file, *file, "module");
  json.EndArray();
  json.EndObject();
  json.EndArray();
  json.EndObject();
}

}  // namespace

std::string FolderFileUri(const std::string& Utf8Folder) {
  std::string path = Utf8Folder;
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.empty() || path.back() != '/') path += '/';
  // A drive letter's path ("C:/Games/") takes the third slash of "file:///".
  if (path.front() != '/') path.insert(path.begin(), '/');
  return "file://" + PercentEncoded(path, true);
}

void WriteSarifLog(std::ostream& Out, const std::vector<TRecord>& Findings, const std::string& GameDirUri) {
  TJsonWriter json(Out);
  json.BeginObject();
  json.Key("$schema");
  json.String(SarifSchema);
  json.Key("version");
  json.String("2.1.0");
  json.Key("runs");
  json.BeginArray();
  json.BeginObject();
  json.Key("tool");
  json.BeginObject();
  json.Key("driver");
  json.BeginObject();
  json.Key("name");
  json.String("zarntool");
  json.Key("version");
  json.String(ZarnVersion);
  json.Key("rules");
  json.BeginArray();
  for (const TFindingKind& kind : FindingKinds()) {
    json.BeginObject();
    json.Key("id");
    json.String(kind.Name);
    json.Key("shortDescription");
    json.BeginObject();
    json.Key("text");
    json.String(kind.What);
    json.EndObject();
    json.Key("defaultConfiguration");
    json.BeginObject();
    json.Key("level");
    json.String(SeverityName(kind.Severity));
    json.EndObject();
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  json.EndObject();
  json.Key("originalUriBaseIds");
  json.BeginObject();
  json.Key("GAMEDIR");
  json.BeginObject();
  json.Key("uri");
  json.String(GameDirUri);
  json.EndObject();
  json.EndObject();
  json.Key("results");
  json.BeginArray();
  for (const TRecord& finding : Findings) WriteResult(json, finding);
  json.EndArray();
  json.EndObject();
  json.EndArray();
  json.EndObject();
  json.Flush();
  Out << '\n';
}
