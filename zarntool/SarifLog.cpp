// SPDX-License-Identifier: GPL-3.0-or-later
#include "zarntool/SarifLog.h"

#include <algorithm>
#include <optional>

#include "ZarnVersion.h"
#include "data/GameFiles.h"
#include "game/InstallCheck.h"
#include "output/Json.h"

namespace {

// Writes check's findings as a single SARIF document with one run. Each record is first rendered
// as JSON, and Result reads its members by name through TextOf, so it depends on the names and not
// on the record's layout. File locations are relative to a base id, whose URI the caller passes in
// and FolderFileUri can build. The rules follow the order of FindingKinds, which must agree with
// the numeric values of TFindingCode, because a result points to its rule by that number.
constexpr const char* SarifSchema = "https://json.schemastore.org/sarif-2.1.0.json";
constexpr const char* GameDirBase = "GAMEDIR";

// A URI's text of a name: what is not unreserved is percent-encoded.
std::string PercentEncoded(const std::string& Utf8, bool KeepSlashes) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : Utf8) {
    // Unsigned, because a plain char may be negative for bytes above 127 and would then give an
    // index outside Hex. The byte 0xC3 becomes "%C3": 12 is C, 3 is 3.
    const auto byte = static_cast<unsigned char>(c);
    // A slash or colon is kept only in a whole path; in a single name a slash becomes "%2F".
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~' || (KeepSlashes && (c == '/' || c == ':'));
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

// A finding's member as text: a name, or a number's digits; none for null.
std::optional<std::string> TextOf(const TJson& Finding, const char* Name) {
  const auto member = Finding.find(Name);
  if (member == Finding.end() || member->is_null()) return std::nullopt;
  return member->is_string() ? member->get<std::string>() : member->dump();
}

TJson LogicalLocation(const std::string& Name, const std::string& Qualified, const char* Kind) {
  return {{"name", Name}, {"fullyQualifiedName", Qualified}, {"kind", Kind}};
}

TJson Result(const TRecord& Record) {
  const TJson finding = RecordJson(Record);
  const std::string code = TextOf(finding, "code").value_or("");
  const std::optional<std::string> archive = TextOf(finding, "archive");
  const std::optional<std::string> entry = TextOf(finding, "entry");
  const std::optional<std::string> item = TextOf(finding, "item");
  const std::optional<std::string> unit = TextOf(finding, "unit");
  TJson result = {{"ruleId", code}};
  // A code without a known kind keeps its ruleId but gets no index.
  if (const std::optional<TFindingCode> kind = FindingCodeNamed(code)) result["ruleIndex"] = static_cast<int>(*kind);
  result["level"] = TextOf(finding, "severity").value_or("warning");
  result["message"] = {{"text", TextOf(finding, "message").value_or("")}};
  // The file to mend: the archive (or the executable) the finding is in,
  // else the item file that holds the item's record. A unit's picture that
  // is in no archive has no file, only its unit and entry.
  const std::optional<std::string> file = archive ? archive : item ? std::optional<std::string>(ItemFileName) : std::nullopt;
  TJson location = TJson::object();
  if (file)
    location["physicalLocation"] = {
        {"artifactLocation", {{"uri", PercentEncoded(*file, false)}, {"uriBaseId", GameDirBase}}}};
  TJson logical = TJson::array();
  // The qualified name is "archive/entry", or the entry alone when no archive is given.
  if (entry) logical.push_back(LogicalLocation(*entry, (archive ? *archive + "/" : std::string()) + *entry, "resource"));
  if (item) logical.push_back(LogicalLocation("item " + *item, std::string(ItemFileName) + "/item " + *item, "element"));
  if (unit) logical.push_back(LogicalLocation("unit " + *unit, "unit " + *unit, "element"));
  // The file itself is named only when there is no entry, item or unit to name.
  if (logical.empty() && file) logical.push_back(LogicalLocation(*file, *file, "module"));
  location["logicalLocations"] = std::move(logical);
  result["locations"] = TJson::array({std::move(location)});
  return result;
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
  TJson rules = TJson::array();
  // The position in this array is what ruleIndex refers to, so rules must not be sorted or left
  // out here.
  for (const TFindingKind& kind : FindingKinds())
    rules.push_back({{"id", kind.Name},
                     {"shortDescription", {{"text", kind.What}}},
                     {"defaultConfiguration", {{"level", SeverityName(kind.Severity)}}}});
  // Made as an array from the start: without findings the log then holds an empty list and not
  // null.
  TJson results = TJson::array();
  for (const TRecord& finding : Findings) results.push_back(Result(finding));
  const TJson run = {
      {"tool", {{"driver", {{"name", "zarntool"}, {"version", std::string(ZarnVersion)}, {"rules", std::move(rules)}}}}},
      {"originalUriBaseIds", {{GameDirBase, {{"uri", GameDirUri}}}}},
      {"results", std::move(results)}};
  const TJson log = {{"$schema", SarifSchema}, {"version", "2.1.0"}, {"runs", TJson::array({run})}};
  Out << JsonText(log) << '\n';
}
