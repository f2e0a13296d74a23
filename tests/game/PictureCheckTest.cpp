// SPDX-License-Identifier: GPL-3.0-or-later
// The install check's picture test against the window's decoding: for
// pictures made by our JPEG writer and damaged every way below, CheckJPEG
// says exactly what DecodeJPEG says (readable, or the same failure in the
// same words), so the check cannot call a picture unreadable that the window
// draws, nor the other way round.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/FileBytes.h"
#include "data/GameFiles.h"
#include "game/InstallCheck.h"
#include "platform/jpeg/JPEGDecoder.h"
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/ItemFileWriter.h"
#include "tools/writers/JpegWriter.h"

namespace {

using TJpegBytes = std::vector<std::uint8_t>;

TJpegBytes Picture(int Width, int Height, int Quality, TChroma Chroma) {
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      const unsigned mixed = static_cast<unsigned>(x * 7919 + y * 104729) * 2654435761u;
      // Smooth in part, noisy in part: long and short Huffman codes both.
      rgb.push_back(static_cast<std::uint8_t>(x < Width / 2 ? x * 5 : mixed >> 24));
      rgb.push_back(static_cast<std::uint8_t>(y * 7));
      rgb.push_back(static_cast<std::uint8_t>((mixed >> 8) & 0xFF));
    }
  return EncodeJpeg(Width, Height, rgb, Quality, Chroma);
}

std::string Outcome(const TReadStatus& Status) {
  if (Status) return "readable";
  return "kind " + std::to_string(static_cast<int>(Status.Error().Kind)) + ": " + Status.Error().Detail;
}

std::string FullDecodingOf(const TJpegBytes& Bytes) {
  std::vector<std::uint8_t> pixels;
  return Outcome(DecodeJPEG(Bytes, [&pixels](int Width, int Height) {
    pixels.assign(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height) * 3, 0);
    return TRgbRows{pixels.data(), static_cast<std::ptrdiff_t>(Width) * 3};
  }));
}

// Where a marker's segment starts (its 0xFF), or the size when there is none.
std::size_t MarkerAt(const TJpegBytes& Bytes, std::uint8_t Marker) {
  for (std::size_t i = 0; i + 1 < Bytes.size(); ++i)
    if (Bytes[i] == 0xFF && Bytes[i + 1] == Marker) return i;
  return Bytes.size();
}

struct TTally {
  int Readable = 0;
  int Refused = 0;
};

// Checks one damaged picture and counts what the full decoding said of it.
void ExpectSameVerdict(const TJpegBytes& Bytes, const std::string& What, TTally& Tally) {
  const std::string full = FullDecodingOf(Bytes);
  EXPECT_EQ(Outcome(CheckJPEG(Bytes)), full) << What;
  ++(full == "readable" ? Tally.Readable : Tally.Refused);
}

struct TSource {
  const char* Name;
  TJpegBytes Bytes;
};

std::vector<TSource> Sources() {
  return {
      {"4:2:0, odd size, quality 50", Picture(37, 23, 50, TChroma::Halved)},
      {"4:4:4, odd size, quality 95", Picture(29, 41, 95, TChroma::Full)},
      {"4:2:0, several MCU rows, quality 85", Picture(64, 48, 85, TChroma::Halved)},
  };
}

TEST(PictureCheck, UndamagedPicturesAreReadable) {
  for (const TSource& source : Sources()) {
    EXPECT_EQ(FullDecodingOf(source.Bytes), "readable") << source.Name;
    EXPECT_EQ(Outcome(CheckJPEG(source.Bytes)), "readable") << source.Name;
  }
}

// Every byte of the tables and the frame, set to values that break lengths,
// table classes, component numbers, sizes and precisions.
TEST(PictureCheck, SameVerdictOnEveryDamagedHeaderByte) {
  TTally tally;
  for (const TSource& source : Sources()) {
    const std::size_t scanStart = MarkerAt(source.Bytes, 0xDA);
    ASSERT_LT(scanStart, source.Bytes.size()) << source.Name;
    for (std::size_t at = 0; at < scanStart + 14; ++at)
      for (const int value : {0x00, 0x01, 0x10, 0x7F, 0xFF, source.Bytes[at] ^ 0x01, source.Bytes[at] ^ 0x80}) {
        TJpegBytes damaged = source.Bytes;
        damaged[at] = static_cast<std::uint8_t>(value);
        ExpectSameVerdict(damaged, std::string(source.Name) + ", byte " + std::to_string(at) + " = " +
                                       std::to_string(value), tally);
      }
  }
  EXPECT_GT(tally.Readable, 100);
  EXPECT_GT(tally.Refused, 100);
}

// The frame's sampling factors, each component's set to every layout libjpeg
// may or may not upsample: the chroma layouts it smooths (4:2:0, 4:2:2,
// 4:4:0), those it repeats (4:1:1) and those it refuses (thirds).
TEST(PictureCheck, SameVerdictOnEverySamplingOfTheFrame) {
  const int factors[] = {0x11, 0x12, 0x21, 0x22, 0x13, 0x31, 0x14, 0x41, 0x23, 0x32, 0x44, 0x00, 0x15};
  TTally tally;
  bool halvedRowsRead = false;
  for (const TSource& source : Sources()) {
    const std::size_t frame = MarkerAt(source.Bytes, 0xC0);
    ASSERT_LT(frame, source.Bytes.size()) << source.Name;
    ASSERT_EQ(source.Bytes[frame + 9], 3) << "three components";
    for (const int luma : factors)
      for (const int blue : factors)
        for (const int red : factors) {
          TJpegBytes damaged = source.Bytes;
          damaged[frame + 11] = static_cast<std::uint8_t>(luma);
          damaged[frame + 14] = static_cast<std::uint8_t>(blue);
          damaged[frame + 17] = static_cast<std::uint8_t>(red);
          ExpectSameVerdict(damaged, std::string(source.Name) + ", sampling " + std::to_string(luma) + " " +
                                         std::to_string(blue) + " " + std::to_string(red), tally);
          if (luma == 0x12 && blue == 0x11 && red == 0x11) halvedRowsRead = FullDecodingOf(damaged) == "readable";
        }
  }
  EXPECT_TRUE(halvedRowsRead) << "a 4:4:0 frame is readable in full";
  EXPECT_GT(tally.Readable, 100);
  EXPECT_GT(tally.Refused, 100);
}

// The coded data damaged, cut short anywhere, or followed by anything: the
// library warns and goes on, and both must go on alike.
TEST(PictureCheck, SameVerdictOnDamagedAndCutCodedData) {
  TTally tally;
  for (const TSource& source : Sources()) {
    const std::size_t scanStart = MarkerAt(source.Bytes, 0xDA);
    for (std::size_t size = 0; size < source.Bytes.size(); ++size)
      ExpectSameVerdict(TJpegBytes(source.Bytes.begin(), source.Bytes.begin() + static_cast<std::ptrdiff_t>(size)),
                        std::string(source.Name) + ", cut to " + std::to_string(size), tally);
    for (std::size_t at = scanStart + 14; at < source.Bytes.size(); at += 3)
      for (const int value : {0x00, 0xFF, source.Bytes[at] ^ 0x24}) {
        TJpegBytes damaged = source.Bytes;
        damaged[at] = static_cast<std::uint8_t>(value);
        ExpectSameVerdict(damaged, std::string(source.Name) + ", coded byte " + std::to_string(at) + " = " +
                                       std::to_string(value), tally);
      }
    TJpegBytes followed = source.Bytes;
    followed.insert(followed.end(), {0xFF, 0xC0, 0x00, 0x02, 0xFF, 0xD9, 0x12});
    ExpectSameVerdict(followed, std::string(source.Name) + ", a frame after the end", tally);
  }
  EXPECT_GT(tally.Readable, 100);
  EXPECT_GT(tally.Refused, 10);
}

// Every unit with a picture, every fifth one damaged its own way, some in
// the second archive: the check reads them side by side, and tells them in
// unit order with the words the full decoding has for each.
TEST(PictureCheck, TheInstallCheckTellsEachPictureInUnitOrder) {
  TArrayUnitInfo units;
  InitUnitInfo(units);
  const TJpegBytes good = Picture(40, 24, 80, TChroma::Halved);
  std::vector<TJpegBytes> pictures(UnitCount, good);
  for (int u = 0; u < UnitCount; u += 5) {
    TJpegBytes& damaged = pictures[static_cast<std::size_t>(u)];
    switch (u / 5 % 3) {
      case 0:  // no scan at all
        damaged.resize(MarkerAt(damaged, 0xDA));
        break;
      case 1:  // luma three samples wide, chroma two: thirds of a sample
        damaged[MarkerAt(damaged, 0xC0) + 11] = 0x31;
        damaged[MarkerAt(damaged, 0xC0) + 14] = 0x21;
        break;
      default:  // a Huffman table of no class
        damaged[MarkerAt(damaged, 0xC4) + 4] = 0x7F;
        break;
    }
  }
  std::array<std::vector<TArchiveEntry>, GameArchiveCount> archives;
  for (auto& entries : archives) entries.push_back({"FILLER.BIN", {1, 2, 3}});
  for (int u = 0; u < UnitCount; ++u)
    archives[u % 3 == 0 ? ArchiveZarn2 : ArchiveZarn].push_back(
        {units[static_cast<std::size_t>(u)].PictureFile, pictures[static_cast<std::size_t>(u)]});
  TGameFiles files;
  for (int a = 0; a < GameArchiveCount; ++a)
    files.Archives[static_cast<std::size_t>(a)] = TFileBytes(BuildArchive(archives[static_cast<std::size_t>(a)]));
  files.ItemFile = TFileBytes(EncodeItemFile({}));
  TGameModel::TOpenResult game = TGameModel::Open(std::move(files));
  ASSERT_TRUE(game) << game.Error().Detail;

  std::vector<int> toldUnits;
  for (const TFinding& finding : CheckInstall(**game)) {
    if (finding.Code != TFindingCode::PictureUnreadable) continue;
    ASSERT_TRUE(finding.Unit.has_value());
    const int u = *finding.Unit;
    toldUnits.push_back(u);
    const std::string words = FullDecodingOf(pictures[static_cast<std::size_t>(u)]);
    ASSERT_NE(words, "readable");
    EXPECT_NE(finding.Message.find(words.substr(words.find(": ") + 2)), std::string::npos) << finding.Message;
  }
  std::vector<int> expected;
  for (int u = 0; u < UnitCount; u += 5) expected.push_back(u);
  EXPECT_EQ(toldUnits, expected);
}

}  // namespace
