// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/SitePictureFiles.h"

#include <optional>

#include "catalogue/UnitClasses.h"
#include "output/PngWriter.h"

namespace {

// Turns the pictures a game model decodes into named files under img/ and hands the names back for
// the site's data. A name is built first, then the picture is fetched; one that draws nothing
// yields an empty name. Depending on making_, the bytes go straight into files_, or a closure that
// makes them goes into later_ under the same name, for MakeFile to run on request. So naming has
// to come before MakeFile or LaterNames.
constexpr const char* ImageFolder = "img/";

// Pads with zeros and never cuts: 7 at width 3 gives "007", 12345 at width 4 stays "12345". The
// size test also keeps the unsigned subtraction from wrapping.
std::string Padded(unsigned Number, int Width) {
  std::string text = std::to_string(Number);
  if (static_cast<int>(text.size()) < Width) text.insert(0, static_cast<std::size_t>(Width) - text.size(), '0');
  return text;
}

std::vector<std::uint8_t> PngOf(const TSpriteImage& Image) { return EncodePng(Image.Rgba8(), Image.Width, Image.Height); }

// A glyph strip as the button draws it: every pixel of the strip's
// transparent colour (its bottom-left pixel) transparent, the rest opaque.
std::vector<std::uint8_t> GlyphPngOf(const TSpriteImage& Strip) {
  // An empty strip has no bottom-left pixel to read below.
  if (Strip.Width <= 0 || Strip.Height <= 0) return {};
  // Rows run from the top, so the last one starts at (Height - 1) * Width: index 20 for a strip 10
  // wide and 3 high.
  const std::uint16_t transparent = Strip.Pixels[static_cast<std::size_t>(Strip.Height - 1) * static_cast<std::size_t>(Strip.Width)];
  TSpriteImage masked = Strip;
  for (std::size_t i = 0; i < masked.Pixels.size(); ++i) masked.Coded[i] = masked.Pixels[i] != transparent ? 1 : 0;
  return PngOf(masked);
}

// The file of a cell's picture, named by what it shows, so that one picture
// is written once however many cells show it.
std::string CellIconFile(const TCellIcon& Icon) {
  switch (Icon.Kind) {
    case TCellIconKind::None:
      return {};
    case TCellIconKind::Item:
      return ImageFolder + std::string("item-") + Padded(ItemIconNumber(Icon.Number), 4) + ".png";
    case TCellIconKind::Target:
      return ImageFolder + std::string("target-") + std::to_string(Icon.Number) + ".png";
    case TCellIconKind::Sensor:
      return ImageFolder + std::string("sensor-") + std::to_string(Icon.Number) + ".png";
    case TCellIconKind::Command:
      // Icon 5 alone gives command-005.png, with a second icon 12 command-005-012.png.
      return ImageFolder + std::string("command-") + Padded(Icon.Number, 3) +
             (Icon.Second == NoSecondCommandIcon ? "" : "-" + Padded(Icon.Second, 3)) + ".png";
  }
  return {};
}

}  // namespace

std::string TSitePictureFiles::CellIcon(const TCellIcon& Icon) {
  // Leaves before the prefix is inserted, as inserting at position 4 of an empty name would throw.
  if (Icon.Kind == TCellIconKind::None) return {};
  std::string name = CellIconFile(Icon);
  name.insert(std::string_view(ImageFolder).size(), prefix_);
  const auto known = cellFiles_.find(name);
  if (known != cellFiles_.end()) return known->second;
  // The entry is made empty before decoding, so a picture that turns out missing is remembered too
  // and not tried again.
  std::string& file = cellFiles_[name];
  if (Icon.Kind == TCellIconKind::Item && ItemIconNumber(Icon.Number) == 0) return file;
  if (const std::optional<TSpriteImage> image = game_.CellIcon(Icon)) {
    if (making_ == TSitePictureMaking::WhenAsked) {
      if (image->Width > 0 && image->Height > 0) {
        // Keeps its own copy of the decoded image, which is local here; just the PNG encoding
        // waits.
        later_[name] = [kept = *image] { return PngOf(kept); };
        file = name;
      }
      return file;
    }
    std::vector<std::uint8_t> png = PngOf(*image);
    if (!png.empty()) {
      files_.push_back({name, std::move(png)});
      file = name;
    }
  }
  return file;
}

// Names stay in step with the strips, an empty one holding the place of a strip that draws
// nothing. Classes count from 0, categories from 1. Nothing is remembered between calls, so asking
// twice under WhenNamed adds the files twice.
std::vector<std::string> TSitePictureFiles::Glyphs(bool Classes) {
  const std::vector<TSpriteImage> strips =
      Classes ? game_.ClassGlyphs(ClassButtonExtents) : game_.CategoryGlyphs(CategoryButtonExtents);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < strips.size(); ++i) {
    const std::string name =
        ImageFolder + std::string(Classes ? "class-" : "category-") + std::to_string(i + (Classes ? 0 : 1)) + ".png";
    if (making_ == TSitePictureMaking::WhenAsked) {
      if (strips[i].Width > 0 && strips[i].Height > 0) {
        later_[name] = [kept = strips[i]] { return GlyphPngOf(kept); };
        names.push_back(name);
      } else {
        names.emplace_back();
      }
      continue;
    }
    std::vector<std::uint8_t> png = GlyphPngOf(strips[i]);
    if (png.empty()) {
      names.emplace_back();
      continue;
    }
    names.push_back(name);
    files_.push_back({names.back(), std::move(png)});
  }
  return names;
}

std::string TSitePictureFiles::UnitPicture(int Unit) {
  std::string name = ImageFolder + std::string("unit-") + Padded(static_cast<unsigned>(Unit), 2) + ".jpg";
  if (making_ == TSitePictureMaking::WhenAsked) {
    if (!game_.UnitPictureLookup(Unit).Found) return {};
    // Captures this, so the object must stay where it is, and the game alive, until the closure
    // has run.
    later_[name] = [this, Unit] {
      std::optional<std::vector<std::uint8_t>> jpeg = game_.UnitPicture(Unit);
      return jpeg ? *std::move(jpeg) : std::vector<std::uint8_t>();
    };
    return name;
  }
  std::optional<std::vector<std::uint8_t>> jpeg = game_.UnitPicture(Unit);
  if (!jpeg || jpeg->empty()) return {};
  files_.push_back({name, std::move(*jpeg)});
  return name;
}

// Runs the closure anew on each call and keeps no result.
std::vector<std::uint8_t> TSitePictureFiles::MakeFile(const std::string& Name) const {
  const auto made = later_.find(Name);
  return made != later_.end() ? made->second() : std::vector<std::uint8_t>();
}

std::vector<std::string> TSitePictureFiles::LaterNames() const {
  std::vector<std::string> names;
  for (const auto& [name, make] : later_) names.push_back(name);
  return names;
}
