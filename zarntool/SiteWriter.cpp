// SPDX-License-Identifier: GPL-3.0-or-later
// zarntool site: the catalogue as a static website (SiteWriter.h).
#include "zarntool/SiteWriter.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>

#include "catalogue/UnitClasses.h"
#include "output/Json.h"
#include "output/PngWriter.h"
#include "platform/win/FileSystemName.h"
#include "report/ItemFields.h"
#include "zarntool/Commands.h"
#include "zarntool/SiteAssets.h"
#include "zarntool/ToolError.h"

namespace {

constexpr const char* ImageFolder = "img/";
constexpr const char* DataFile = "data.js";
constexpr const char* PageFile = "index.html";
constexpr std::string_view TitlePlaceholder = "@SITE_TITLE@";

std::string Padded(unsigned number, int width) {
  std::string text = std::to_string(number);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
  return text;
}

std::vector<std::uint8_t> PngOf(const TSpriteImage& image) { return EncodePng(image.Rgba8(), image.Width, image.Height); }

// A glyph strip as the button draws it: every pixel of the strip's
// transparent colour (its bottom-left pixel) transparent, the rest opaque.
std::vector<std::uint8_t> GlyphPngOf(const TSpriteImage& strip) {
  if (strip.Width <= 0 || strip.Height <= 0) return {};
  const std::uint16_t transparent = strip.Pixels[static_cast<std::size_t>(strip.Height - 1) * static_cast<std::size_t>(strip.Width)];
  TSpriteImage masked = strip;
  for (std::size_t i = 0; i < masked.Pixels.size(); ++i) masked.Coded[i] = masked.Pixels[i] != transparent ? 1 : 0;
  return PngOf(masked);
}

// The file of a cell's picture, named by what it shows, so that one picture
// is written once however many cells show it.
std::string CellIconFile(const TCellIcon& icon) {
  switch (icon.Kind) {
    case TCellIconKind::None:
      return {};
    case TCellIconKind::Item:
      return ImageFolder + std::string("item-") + Padded(ItemIconNumber(icon.Number), 4) + ".png";
    case TCellIconKind::Target:
      return ImageFolder + std::string("target-") + std::to_string(icon.Number) + ".png";
    case TCellIconKind::Sensor:
      return ImageFolder + std::string("sensor-") + std::to_string(icon.Number) + ".png";
    case TCellIconKind::Command:
      return ImageFolder + std::string("command-") + Padded(icon.Number, 3) +
             (icon.Second == NoSecondCommandIcon ? "" : "-" + Padded(icon.Second, 3)) + ".png";
  }
  return {};
}

// The pictures of a site as files beside its page: every cell icon of every
// table, the glyph strips, the unit pictures, each written once.
class TSiteImages final : public TSitePictures {
 public:
  // Prefix: put before each file's name in the image folder, for the
  // pictures of an older install beside this one's.
  explicit TSiteImages(const TGameModel& game, std::string prefix = {}) : game_(game), prefix_(std::move(prefix)) {}

  // The file of a cell's icon, made when first asked for; empty when the
  // game has no picture for it (the window then draws none either).
  std::string CellIcon(const TCellIcon& icon) override {
    if (icon.Kind == TCellIconKind::None) return {};
    std::string name = CellIconFile(icon);
    name.insert(std::string_view(ImageFolder).size(), prefix_);
    const auto known = cellFiles_.find(name);
    if (known != cellFiles_.end()) return known->second;
    std::string& file = cellFiles_[name];
    if (icon.Kind == TCellIconKind::Item && ItemIconNumber(icon.Number) == 0) return file;
    if (const std::optional<TSpriteImage> image = game_.CellIcon(icon)) {
      std::vector<std::uint8_t> png = PngOf(*image);
      if (!png.empty()) {
        files_.push_back({name, std::move(png)});
        file = name;
      }
    }
    return file;
  }

  // The glyph strips; an empty name where the game has none.
  std::vector<std::string> Glyphs(bool classes) override {
    const std::vector<TSpriteImage> strips =
        classes ? game_.ClassGlyphs(ClassButtonExtents) : game_.CategoryGlyphs(CategoryButtonExtents);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < strips.size(); ++i) {
      std::vector<std::uint8_t> png = GlyphPngOf(strips[i]);
      if (png.empty()) {
        names.emplace_back();
        continue;
      }
      names.push_back(ImageFolder + std::string(classes ? "class-" : "category-") + std::to_string(i + (classes ? 0 : 1)) +
                      ".png");
      files_.push_back({names.back(), std::move(png)});
    }
    return names;
  }

  std::string UnitPicture(int unit) override {
    std::optional<std::vector<std::uint8_t>> jpeg = game_.UnitPicture(unit);
    if (!jpeg || jpeg->empty()) return {};
    std::string name = ImageFolder + std::string("unit-") + Padded(static_cast<unsigned>(unit), 2) + ".jpg";
    files_.push_back({name, std::move(*jpeg)});
    return name;
  }

  std::vector<TSiteFile> TakeFiles() { return std::move(files_); }

 private:
  const TGameModel& game_;
  std::string prefix_;
  std::map<std::string, std::string> cellFiles_;
  std::vector<TSiteFile> files_;
};

std::string HtmlEscaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string DataScript(const TGameModel& game, TSiteImages& images, const std::string& title,
                       const TSiteAgainst* against, TSiteImages* oldImages) {
  const std::string json = JsonText(RecordJson(SiteData(game, {title, against, oldImages}, images)));
  // A script, not a JSON file: a page opened from file:// may not fetch.
  return "window.ZARN_DATA = " + json + ";\n";
}

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace

std::vector<TSiteFile> BuildSite(const TGameModel& Game, const std::string& Utf8Title, const TSiteAgainst* Against) {
  TSiteImages images(Game);
  std::optional<TSiteImages> oldImages;
  if (Against != nullptr) oldImages.emplace(Against->Old, "previous-");
  const std::string data = DataScript(Game, images, Utf8Title, Against, oldImages ? &*oldImages : nullptr);
  std::vector<TSiteFile> files = images.TakeFiles();
  if (oldImages)
    for (TSiteFile& file : oldImages->TakeFiles()) files.push_back(std::move(file));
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
  std::sort(files.begin(), files.end(), [](const TSiteFile& a, const TSiteFile& b) { return a.Name < b.Name; });
  return files;
}

std::vector<TSiteFile> BuildSiteImages(const TGameModel& Game) {
  TSiteImages images(Game);
  images.Glyphs(true);
  images.Glyphs(false);
  for (int u = 0; u < UnitCount; ++u) images.UnitPicture(u);
  const TArrayItemInfo& items = Game.Items();
  for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
    for (int u = 0; u < UnitCount; ++u)
      for (const TItemTableRow& row : Game.ItemTable(u, category).Rows)
        for (const TItemTableCell& cell : row.Cells) images.CellIcon(cell.Icon);
    for (std::size_t i = 0; i < items.size(); ++i)
      if (ItemCategory(items[i]) == category)
        for (const TItemTableCell& cell : MakeItemTableRow(items, Game.MiscIcons(), category, static_cast<int>(i)).Cells)
          images.CellIcon(cell.Icon);
  }
  for (const TItemInfo& item : items) images.CellIcon({TCellIconKind::Item, item.IconNo, NoSecondCommandIcon});
  return images.TakeFiles();
}

namespace {

// Whether two names name the same folder (either may not exist yet).
bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error)) return true;
  const auto normal = [](const std::string& path) {
    std::error_code ignored;
    return std::filesystem::weakly_canonical(std::filesystem::absolute(path, ignored), ignored).lexically_normal();
  };
  std::filesystem::path x = normal(a), y = normal(b);
  if (!x.has_filename()) x = x.parent_path();
  if (!y.has_filename()) y = y.parent_path();
  return x == y;
}

}  // namespace

int RunSite(const TToolRun& run, const std::string& outputDir, const std::string& title,
            const std::optional<std::string>& againstDir, const std::string& label, const std::string& againstLabel) {
  const std::string gameDir = LocateGame(run.GameDir).Dir;
  if (againstDir) {
    if (SameFolder(*againstDir, outputDir))
      throw EToolUsage("--against names the output folder " + FileSystemNameToUtf8(outputDir) +
                       "; give the older game's folder");
    if (SameFolder(*againstDir, gameDir))
      throw EToolUsage("--against names the game directory itself (" + FileSystemNameToUtf8(gameDir) +
                       "); give the older game's folder");
  }
  const auto game = OpenGame(gameDir, TGameScope::Everything, run.NamesFile);
  std::vector<TSiteFile> files;
  if (againstDir) {
    // Both installs are read before anything is written.
    const auto old = OpenGame(LocateGame(*againstDir).Dir, TGameScope::Everything);
    const TCatalogueDiff diff = DiffCatalogues(*old, *game);
    const TSiteAgainst against{*old, diff, label.empty() ? DefaultSiteLabel : label,
                               againstLabel.empty() ? DefaultAgainstLabel : againstLabel};
    files = BuildSite(*game, title, &against);
  } else {
    files = BuildSite(*game, title);
  }
  const TSiteWriteReport report = WriteSiteFolder(outputDir, files);
  const std::string folder = FileSystemNameToUtf8(outputDir);
  std::string line = std::to_string(report.Written) + " files written to " + folder;
  if (!report.Removed.empty()) line += "; " + std::to_string(report.Removed.size()) + " of the earlier site removed";
  WriteReport(*run.Out, run.Output, line, [&] {
    return TJson{{"folder", folder}, {"written", report.Written}, {"removed", report.Removed}};
  });
  return ExitSuccess;
}
