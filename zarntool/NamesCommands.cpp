// SPDX-License-Identifier: GPL-3.0-or-later
// The name overlay in zarntool: --names for every output, and the
// translators' two commands, names template and names check.
#include <ostream>

#include "catalogue/TranslatedNames.h"
#include "report/ItemFields.h"
#include "zarntool/Commands.h"
#include "zarntool/ToolError.h"

namespace {

std::string KindWord(TNameKind kind) { return std::string(NameKindWords[static_cast<std::size_t>(kind)]); }

}  // namespace

int RunNamesTemplate(const TToolRun& run) {
  const auto game = OpenGame(LocateGame(run.GameDir).Dir, TGameScope::CatalogueOnly);
  *run.Out << NameOverlayTemplate(InstallNames(game->Items(), game->Units(), game->MiscIcons()));
  return ExitSuccess;
}

int RunNamesCheck(const TToolRun& run, const std::string& fileName) {
  // The file checked, whatever --names says.
  const auto game = OpenGame(LocateGame(run.GameDir).Dir, TGameScope::CatalogueOnly, fileName);
  const TTranslatedNames& names = *game->Names();
  const std::vector<TNameCount> counts = names.Coverage();
  std::vector<const TGameName*> missing;
  for (std::size_t n = 0; n < names.Names().size(); ++n)
    if (!names.Texts()[n]) missing.push_back(&names.Names()[n]);
  const auto categoryOf = [](const TNameCount& row) {
    return row.Category == 0 ? std::string() : std::string(CategoryName(row.Category));
  };

  auto table = [&] {
    TTable result;
    result.Columns = {"list", "kind", "category", "translated", "missing", "stale", "key", "source", "text", "line"};
    for (const TNameCount& row : counts) {
      result.Rows.push_back({"counts", KindWord(row.Kind), categoryOf(row), std::to_string(row.Translated),
                             std::to_string(row.Missing), std::to_string(row.Stale), "", "", "", ""});
      result.Blocks.push_back("counts");
    }
    for (const TGameName* name : missing) {
      result.Rows.push_back({"missing", KindWord(name->Kind), "", "", "", "", std::to_string(name->Key), name->Source, "", ""});
      result.Blocks.push_back("missing");
    }
    for (const TStaleName& stale : names.Stale()) {
      result.Rows.push_back({"stale", KindWord(stale.Kind), "", "", "", "", std::to_string(stale.Key), stale.Source,
                             stale.Text, std::to_string(stale.Line)});
      result.Blocks.push_back("stale");
    }
    return result;
  };
  WriteResult(*run.Out, run.Output, table, [&](TJsonWriter& json) {
    json.BeginObject();
    json.Key("counts");
    json.BeginArray();
    for (const TNameCount& row : counts) {
      json.BeginObject();
      json.Key("kind");
      json.String(KindWord(row.Kind));
      json.Key("category");
      if (row.Category == 0) json.Null();
      else json.String(CategoryName(row.Category));
      json.Key("translated");
      json.Number(row.Translated);
      json.Key("missing");
      json.Number(row.Missing);
      json.Key("stale");
      json.Number(row.Stale);
      json.EndObject();
    }
    json.EndArray();
    json.Key("missing");
    json.BeginArray();
    for (const TGameName* name : missing) {
      json.BeginObject();
      json.Key("kind");
      json.String(KindWord(name->Kind));
      json.Key("key");
      json.Number(name->Key);
      json.Key("source");
      json.String(name->Source);
      json.EndObject();
    }
    json.EndArray();
    json.Key("stale");
    json.BeginArray();
    for (const TStaleName& stale : names.Stale()) {
      json.BeginObject();
      json.Key("kind");
      json.String(KindWord(stale.Kind));
      json.Key("key");
      json.Number(stale.Key);
      json.Key("source");
      json.String(stale.Source);
      json.Key("text");
      json.String(stale.Text);
      json.Key("line");
      json.Number(stale.Line);
      json.EndObject();
    }
    json.EndArray();
    json.EndObject();
  });
  return ExitSuccess;
}
