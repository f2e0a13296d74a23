// SPDX-License-Identifier: GPL-3.0-or-later
// One selection (SpdBtnEngineClick, from a click on the pressed button) on a unit with a 40-item list: 64 x 64
// item icons and a 276 x 344 unit picture, against the work that no selection
// can skip: decoding that JPEG and the 40 icon sprites. The window's own share
// (grid filling, copies of the kind icons, column sizing) is what the ratio
// watches.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "catalogue/ItemInfoManage.h"
#include "data/ZarnStream.h"
#include "platform/gui/Application.h"
#include "platform/gui/JPEGImage.h"
#include "sprites/XPFDecoder.h"
#include "support/TempDir.h"
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/ItemFileWriter.h"
#include "tools/writers/JpegWriter.h"
#include "tools/writers/XPFWriter.h"
#include "ui/SpeedButtonNames.h"
#include "ui/ZarnV2ItemMain.h"

namespace {

// Counts the records, the icon sprites and the list rows under the header alike; the start-up
// check and the bare loop rely on the three agreeing.
constexpr int ItemCount = 40;
constexpr std::uint16_t WeaponCode = 4002;  // carried by roster unit 0 alone
constexpr const char* UnitPicture = "G004.JPG";  // roster unit 0's picture
constexpr int PictureWidth = 276, PictureHeight = 344;
constexpr std::uint16_t IconSide = 64;
// With repetitions the reporter keeps the median of the five runs, which damps a single disturbed
// one.
constexpr int Repetitions = 5;
constexpr double TargetRatio = 2.0;
// The names serve both to register the benchmarks and to look up their times afterwards, so each
// is spelled once.
constexpr const char* ClickName = "SpdBtnEngineClick40Weapons";
constexpr const char* BareName = "DecodeJpegAnd40Icons";

std::string IconName(int N) {
  char name[24];
  std::snprintf(name, sizeof name, "ITEM-%03d.XPF", N);
  return name;
}

// Varied pixels in a rounded shape: rows carry skips as well as runs.
TBytes IconSprite(std::uint16_t Side, std::uint32_t Seed, int Frames = 1) {
  std::mt19937 random(Seed);
  TXPFSprite sprite;
  sprite.Width = Side;
  sprite.Height = Side;
  for (int k = 0; k < Frames; ++k) {
    TXPFFrameImage frame = SolidFrame(Side, Side, 0);
    const double c = (Side - 1) / 2.0;
    for (int y = 0; y < Side; ++y) {
      for (int x = 0; x < Side; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * Side + x;
        frame.Pixels[i] = static_cast<std::uint16_t>(random());
        const double dx = (x - c) / (c + 1), dy = (y - c) / (c + 1);
        frame.Coded[i] = dx * dx * dx * dx + dy * dy * dy * dy <= 1.0;
      }
    }
    sprite.Frames.push_back(frame);
  }
  return EncodeXPF(sprite);
}

// A picture with gradients and noise, so that the JPEG is not trivially flat.
TBytes UnitJpeg() {
  std::mt19937 random(276);
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(PictureWidth) * PictureHeight * 3);
  for (int y = 0; y < PictureHeight; ++y) {
    for (int x = 0; x < PictureWidth; ++x) {
      // Rows are packed without padding, 276 * 3 = 828 bytes each, so pixel (1, 1) starts at byte
      // 831.
      std::uint8_t* p = rgb.data() + (static_cast<std::size_t>(y) * PictureWidth + x) * 3;
      p[0] = static_cast<std::uint8_t>(x * 255 / PictureWidth + random() % 32);
      p[1] = static_cast<std::uint8_t>(y * 255 / PictureHeight + random() % 32);
      p[2] = static_cast<std::uint8_t>((x + y) % 256);
    }
  }
  return EncodeJpeg(PictureWidth, PictureHeight, rgb, 85);
}

TArrayItemInfo Weapons() {
  const std::string syllables[] = {"\x83\x8C", "\x81\x5B", "\x83\x55", "\x83\x4B", "\x83\x93"};
  TArrayItemInfo items;
  for (int i = 0; i < ItemCount; ++i) {
    TItemInfo item;
    std::string name;
    // Three to nine two-byte pieces, then the record's number: lengths vary for the column sizing,
    // and no two names are equal.
    for (int s = 0; s < 3 + i % 7; ++s) name += syllables[(i + s) % 5];
    name += std::to_string(i + 1);
    item.Name = name;
    // Numbered from 1, as WriteGame numbers the icon sprites, so each record has a picture of its
    // own.
    item.IconNo = static_cast<std::uint16_t>(i + 1);
    // One code for all the records puts them all in the same unit's list.
    item.ItemCode = WeaponCode;
    item.TechLevel = static_cast<std::uint8_t>(i % 10 + 1);
    item.ValueW = static_cast<std::uint16_t>(i * 3);
    item.ValueS = static_cast<std::uint16_t>(i * 7);
    item.ValueC = static_cast<std::uint16_t>(i * 11);
    item.EnergyUse = static_cast<std::uint16_t>(10 + i);
    item.FirePower = static_cast<std::uint16_t>(100 + 13 * i);
    item.Range = static_cast<std::uint16_t>(60 + 17 * i);
    item.CoolDown = static_cast<std::uint16_t>(25 + 9 * i);
    item.TargetKind = static_cast<std::uint8_t>(i % 3 + 1);
    items.push_back(item);
  }
  return items;
}

void WriteGame(const TTempDir& Dir, const TBytes& Jpeg) {
  std::vector<std::vector<TArchiveEntry>> archives(GameArchiveCount);
  for (int n = 1; n <= ItemCount; ++n)
    archives[ArchiveZarn2].push_back({IconName(n), IconSprite(IconSide, static_cast<std::uint32_t>(n))});
  archives[ArchiveZarn].push_back({UnitPicture, Jpeg});
  archives[ArchiveRuk].push_back({"aticon.xpf", IconSprite(24, 500, 2)});
  archives[ArchiveRuk].push_back({"vwicon.xpf", IconSprite(24, 600, 2)});
  for (int i = 0; i < GameArchiveCount; ++i) {
    if (archives[i].empty()) archives[i].push_back({"FILLER.BIN", TBytes{1, 2, 3, 4}});
    WriteBytes(Dir.File(ArchiveFileNames[i]), BuildArchive(archives[i]));
  }
  WriteBytes(Dir.File("IINF.udf"), EncodeItemFile(Weapons()));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  TApplication application(argc, argv);
  std::vector<std::string> messages;
  SetMessageSink([&](const std::string& Text) { messages.push_back(Text); });

  TTempDir dir;
  const TBytes jpeg = UnitJpeg();
  WriteGame(dir, jpeg);

  TFrmZarnV2ItemMain window(dir.Path());
  window.DoCreate();
  if (!window.Ready() || !messages.empty()) {
    std::cerr << "start-up failed on the bench game\n";
    return 1;
  }
  // The weapon button, clicked again and again: each click shows the
  // selection anew, as a user's click on the pressed button does.
  const int weapon = static_cast<int>(
      std::find(SpeedButtonNames.begin(), SpeedButtonNames.end(), "SpdBtnWeapon") - SpeedButtonNames.begin());
  window.ClickSpeedButton(weapon);
  const TStringGrid* grid = window.FindComponent<TStringGrid>("StgItem");
  if (grid == nullptr || grid->RowCount() != ItemCount + 1 || grid->Objects(0, 1) == nullptr) {
    std::cerr << "the weapon list is not what the bench expects\n";
    return 1;
  }

  benchmark::RegisterBenchmark(ClickName, [&](benchmark::State& State) {
    for (auto _ : State) {
      window.ClickSpeedButton(weapon);
      benchmark::ClobberMemory();
    }
  })->Unit(benchmark::kMicrosecond)->Repetitions(Repetitions);

  // The picture decoded from the same bytes, and every icon looked up, its
  // header read and its frame decoded into a bitmap of its own.
  benchmark::RegisterBenchmark(BareName, [&](benchmark::State& State) {
    const TGameArchive& icons = window.View().Game()->Archive(ArchiveZarn2);
    for (auto _ : State) {
      TJPEGImage picture;
      picture.LoadFromBytes(jpeg);
      const TBitmap decoded = picture.Decode();
      benchmark::DoNotOptimize(decoded.ScanLine(0));
      for (int n = 1; n <= ItemCount; ++n) {
        const std::optional<TGameArchiveEntry> entry = icons.Find(IconName(n));
        const std::vector<std::uint8_t> sprite = entry ? icons.Read(*entry) : std::vector<std::uint8_t>();
        const TReadResult<TXPFHeader> headerRead = ReadXPFHeader(sprite);
        if (!headerRead) {
          State.SkipWithError("icon not readable");
          return;
        }
        const TXPFHeader& header = *headerRead;
        TBitmap icon;
        icon.SetPixelFormat(TPixelFormat::pf16bit);
        icon.SetSize(header.Width, header.Height);
        const TPixelRows16 rows{icon.ScanLine(0), icon.BytesPerLine(), icon.Width(), icon.Height()};
        DecodeXPFFrame(sprite, header, 0, rows);
        benchmark::DoNotOptimize(icon.ScanLine(0));
      }
    }
  })->Unit(benchmark::kMicrosecond)->Repetitions(Repetitions);

  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  SetMessageSink(nullptr);

  if (!messages.empty()) {
    std::cerr << "the window reported an error while benchmarked\n";
    return 1;
  }
  const double click = reporter.RealTime(ClickName);
  if (click > 0) std::printf("one SpdBtnEngineClick (40 weapons): median %.1f us\n", click);
  PrintRatio("click/jpeg_and_icons", click, reporter.RealTime(BareName), TargetRatio);
  return 0;
}
