// SPDX-License-Identifier: GPL-3.0-or-later
// zarntool site: the catalogue as a static website (SiteWriter.h).
#include "zarntool/SiteWriter.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>

#include "catalogue/UnitClasses.h"
#include "output/HtmlText.h"
#include "output/Json.h"
#include "platform/win/FileSystemName.h"
#include "report/ItemFields.h"
#include "report/SitePictureFiles.h"
#include "zarntool/Game.h"
#include "zarntool/SiteAssets.h"
#include "zarntool/ToolError.h"

namespace {

// Turns an opened game model into the full list of site files in memory, then runs the command
// that writes that list to a folder. The data script is made first, because making it fills the
// picture collectors; their files are taken next, then the built-in assets are added and the list
// is sorted by name. The pictures-only build fills the same kind of collector by asking for
// pictures directly. The command reads every install and builds the whole list before the output
// folder is touched, so a failed read leaves that folder as it was.
constexpr const char* DataFile = "data.js";
constexpr const char* PageFile = "index.html";
constexpr std::string_view TitlePlaceholder = "@SITE_TITLE@";

std::string DataScript(const TGameModel& Game, TSitePictureFiles& Images, const std::string& Title,
                       const TSiteAgainst* Against, TSitePictureFiles* OldImages) {
  const std::string json = JsonText(RecordJson(SiteData(Game, {Title, Against, OldImages}, Images)));
  // A script, not a JSON file: a page opened from file:// may not fetch.
  return "window.ZARN_DATA = " + json + ";\n";
}

std::vector<std::uint8_t> Bytes(std::string_view Text) { return {Text.begin(), Text.end()}; }

}  // namespace

std::vector<TSiteFile> BuildSite(const TGameModel& Game, const std::string& Utf8Title, const TSiteAgainst* Against) {
  TSitePictureFiles images(Game);
  // The older install's pictures get a collector and a name prefix of their own, so a picture of
  // the same name in both installs ends up as two files.
  std::optional<TSitePictureFiles> oldImages;
  if (Against != nullptr) oldImages.emplace(Against->Old, "previous-");
  // Has to run before TakeFiles below: the record is built with these collectors, and a picture
  // asked for after the taking would be missing from the list.
  const std::string data = DataScript(Game, images, Utf8Title, Against, oldImages ? &*oldImages : nullptr);
  std::vector<TSiteFile> files;
  for (TSitePictureFile& file : images.TakeFiles()) files.push_back({std::move(file.Name), std::move(file.Bytes)});
  if (oldImages)
    for (TSitePictureFile& file : oldImages->TakeFiles()) files.push_back({std::move(file.Name), std::move(file.Bytes)});
  files.push_back({DataFile, Bytes(data)});
  for (const TEmbeddedFile& asset : SiteAssets()) {
    std::string text(reinterpret_cast<const char*>(asset.Bytes.data()), asset.Bytes.size());
    if (asset.Name == PageFile) {
      // The title is also in the page itself, for what reads it without running the script.
      for (std::size_t at; (at = text.find(TitlePlaceholder)) != std::string::npos;)
        text.replace(at, TitlePlaceholder.size(), HtmlEscaped(Utf8Title));
    }
    files.push_back({std::string(asset.Name), Bytes(text)});
  }
  // Makes the order independent of how the pictures were collected. Names compare byte by byte, so
  // "img/item-0008.png" comes before "index.html" ('m' before 'n').
  std::sort(files.begin(), files.end(), [](const TSiteFile& A, const TSiteFile& B) { return A.Name < B.Name; });
  return files;
}

// What the calls return is dropped; the result is what the collector hands over at the end, in its
// own order and not sorted as BuildSite's is.
std::vector<TSiteFile> BuildSiteImages(const TGameModel& Game) {
  TSitePictureFiles images(Game);
  images.Glyphs(true);
  images.Glyphs(false);
  for (int u = 0; u < UnitCount; ++u) images.UnitPicture(u);
  const TArrayItemInfo& items = Game.Items();
  for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
    for (int u = 0; u < UnitCount; ++u)
      for (const TItemTableRow& row : Game.ItemTable(u, category).Rows)
        for (const TItemTableCell& cell : row.Cells) images.CellIcon(cell.Icon);
    // Goes through the items themselves, so one that no unit's table lists still has its row's
    // icons made.
    for (std::size_t i = 0; i < items.size(); ++i)
      if (ItemCategory(items[i]) == category)
        for (const TItemTableCell& cell : MakeItemTableRow(items, Game.MiscIcons(), category, static_cast<int>(i)).Cells)
          images.CellIcon(cell.Icon);
  }
  // Not bound to the category loop, so an item whose category lies outside that range is covered
  // too.
  for (const TItemInfo& item : items) images.CellIcon({TCellIconKind::Item, item.IconNo, NoSecondCommandIcon});
  std::vector<TSiteFile> files;
  for (TSitePictureFile& file : images.TakeFiles()) files.push_back({std::move(file.Name), std::move(file.Bytes)});
  return files;
}

namespace {

// Whether two names name the same folder (either may not exist yet).
bool SameFolder(const std::string& A, const std::string& B) {
  std::error_code error;
  // Compares the folders themselves, so two spellings or a link match. It gives false when a
  // folder is missing, and the paths are then compared as text.
  if (std::filesystem::equivalent(A, B, error)) return true;
  const auto normal = [](const std::string& Path) {
    std::error_code ignored;
    return std::filesystem::weakly_canonical(std::filesystem::absolute(Path, ignored), ignored).lexically_normal();
  };
  std::filesystem::path x = normal(A), y = normal(B);
  // A trailing separator leaves an empty file name: "old/" becomes "old" here and equals a plain
  // "old".
  if (!x.has_filename()) x = x.parent_path();
  if (!y.has_filename()) y = y.parent_path();
  return x == y;
}

}  // namespace

int RunSite(const TToolRun& Run, const std::string& OutputDir, const std::string& Title,
            const std::optional<std::string>& AgainstDir, const std::string& Label, const std::string& AgainstLabel) {
  const std::string gameDir = LocateGame(Run.GameDir).Dir;
  if (AgainstDir) {
    if (SameFolder(*AgainstDir, OutputDir))
      throw EToolUsage("--against names the output folder " + FileSystemNameToUtf8(OutputDir) +
                       "; give the older game's folder");
    if (SameFolder(*AgainstDir, gameDir))
      throw EToolUsage("--against names the game directory itself (" + FileSystemNameToUtf8(gameDir) +
                       "); give the older game's folder");
  }
  const auto game = OpenGame(gameDir, TGameScope::Everything, Run.NamesFile);
  std::vector<TSiteFile> files;
  if (AgainstDir) {
    // Both installs are read before anything is written.
    constexpr std::string_view againstArgument = "--against OLD_DIR";
    // The older install is opened without a name overlay; Run.NamesFile applies to the current one
    // alone.
    const auto old = OpenGame(LocateGame(*AgainstDir, againstArgument).Dir, TGameScope::Everything, std::nullopt,
                              againstArgument);
    const TCatalogueDiff diff = DiffCatalogues(*old, *game);
    const TSiteAgainst against{*old, diff, Label.empty() ? DefaultSiteLabel : Label,
                               AgainstLabel.empty() ? DefaultAgainstLabel : AgainstLabel};
    // Called inside this block, while the older model and the diff are still alive; the files own
    // their bytes and outlive both.
    files = BuildSite(*game, Title, &against);
  } else {
    files = BuildSite(*game, Title);
  }
  const TSiteWriteReport report = WriteSiteFolder(OutputDir, files);
  const std::string folder = FileSystemNameToUtf8(OutputDir);
  std::string line = std::to_string(report.Written) + " files written to " + folder;
  if (!report.Removed.empty()) line += "; " + std::to_string(report.Removed.size()) + " of the earlier site removed";
  // The text line only counts the removed files, while the JSON lists their names.
  WriteReport(*Run.Out, Run.Output, line, [&] {
    return TJson{{"folder", folder}, {"written", report.Written}, {"removed", report.Removed}};
  });
  return ExitSuccess;
}
