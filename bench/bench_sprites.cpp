// SPDX-License-Identifier: GPL-3.0-or-later
// Two figures of the sprite path.
//
// 1. Decoding a 64 x 64 stored-pixel frame from the sprite's bytes, against
//    copying the same 64 * 64 * 2 pixel bytes from memory: what the ratio
//    watches is the decoder's cost per group on top of the pixel copies.
// 2. Start-up's glyph and icon building (24 + 12 glyph frames, 261 icon
//    slots): the game model's opening of the install, which cuts the icon
//    sets, and the window's own methods, which ask it for the glyphs and take
//    its icons; as an absolute time per build and against decoding the same
//    frames into plain memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "data/ZarnStream.h"
#include "platform/gui/Application.h"
#include "sprites/XPFDecoder.h"
#include "support/TempDir.h"
#include "data/GameFiles.h"
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/ItemFileWriter.h"
#include "tools/writers/XPFWriter.h"
#include "ui/ZarnV2ItemMain.h"
#include "data/FileBytes.h"
#include "game/GameLocation.h"

namespace {

constexpr std::uint16_t FrameSide = 64;
constexpr std::size_t FramePixels = std::size_t{FrameSide} * FrameSide;
constexpr const char* SpriteName = "BENCH.XPF";
constexpr const char* DecodeName = "DecodeFrame64x64";
constexpr const char* CopyName = "CopyPixelBytes64x64";
constexpr const char* GlyphsName = "StartupGlyphsAndIcons";
constexpr const char* BareName = "StartupFramesDecodedBare";
constexpr double DecodeTarget = 10.0;

TXPFFrameImage RandomFullFrame() {
  std::mt19937 random(64);
  TXPFFrameImage frame = SolidFrame(FrameSide, FrameSide, 0);
  for (auto& pixel : frame.Pixels) pixel = static_cast<std::uint16_t>(random());
  return frame;
}

// A frame shaped like the game's: varied pixels inside a rounded shape, the
// corners left uncoded so that rows carry skips as well as runs.
TXPFFrameImage ShapedFrame(std::uint16_t Width, std::uint16_t Height, std::uint32_t Seed) {
  std::mt19937 random(Seed);
  TXPFFrameImage frame = SolidFrame(Width, Height, 0);
  const double cx = (Width - 1) / 2.0, cy = (Height - 1) / 2.0;
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * Width + x;
      frame.Pixels[i] = static_cast<std::uint16_t>(random());
      const double dx = (x - cx) / (cx + 1), dy = (y - cy) / (cy + 1);
      frame.Coded[i] = dx * dx * dx * dx + dy * dy * dy * dy <= 1.0;
    }
  }
  return frame;
}

TBytes ShapedSprite(std::uint16_t Width, std::uint16_t Height, int Frames, std::uint32_t Seed) {
  TXPFSprite sprite;
  sprite.Width = Width;
  sprite.Height = Height;
  for (int k = 0; k < Frames; ++k) sprite.Frames.push_back(ShapedFrame(Width, Height, Seed + k));
  return EncodeXPF(sprite);
}

// The glyph and icon sprites where start-up looks for them; the other
// archives hold a filler entry so that the set opens.
struct TSpriteUse {
  int Archive;
  const char* Name;
  std::uint16_t Width, Height;
  int Frames;
  std::vector<std::uint16_t> Decoded;  // the frames start-up draws
};

std::vector<TSpriteUse> StartupSprites() {
  std::vector<std::uint16_t> category, unitClass, commands;
  for (int n = 1; n <= 7; ++n)
    for (int k : {3 * n, 3 * n + 2, 3 * n + 1}) category.push_back(static_cast<std::uint16_t>(k));
  for (int n = 0; n < 12; ++n) unitClass.push_back(static_cast<std::uint16_t>(n));
  for (int n = 0; n < 256; ++n) commands.push_back(static_cast<std::uint16_t>(n));
  return {{ArchiveRuk, "nsp-btn.xpf", 115, 33, 24, category},
          {ArchiveRuk2, "ft-but1J.xpf", 71, 27, 12, unitClass},
          {ArchiveRuk, "aticon.xpf", 24, 24, 2, {0, 1}},
          {ArchiveRuk, "vwicon.xpf", 24, 24, 2, {1, 0}},
          {ArchiveRuk2, "NSC-Cicn.xpf", 32, 32, 256, commands}};
}

void WriteStartupGame(const std::filesystem::path& Dir, const std::vector<TSpriteUse>& Sprites) {
  std::vector<std::vector<TArchiveEntry>> archives(GameArchiveCount);
  std::uint32_t seed = 1;
  for (const TSpriteUse& sprite : Sprites) {
    archives[sprite.Archive].push_back(
        {sprite.Name, ShapedSprite(sprite.Width, sprite.Height, sprite.Frames, seed)});
    seed += 1000;
  }
  for (int i = 0; i < GameArchiveCount; ++i) {
    if (archives[i].empty()) archives[i].push_back({"FILLER.BIN", TBytes{1, 2, 3, 4}});
    WriteBytes((Dir / ArchiveFileNames[i]).string(), BuildArchive(archives[i]));
  }
  WriteBytes((Dir / ItemFileName).string(), EncodeItemFile({}));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  TApplication application(argc, argv);

  // Figure 1: one 64 x 64 frame.
  TTempDir dir;
  const TXPFFrameImage frame = RandomFullFrame();
  TXPFSprite sprite;
  sprite.Width = FrameSide;
  sprite.Height = FrameSide;
  sprite.Frames.push_back(frame);
  const std::string archivePath = dir.File("bench.dat");
  WriteBytes(archivePath, BuildArchive({{SpriteName, EncodeXPF(sprite)}}));

  const TReadResult<TZarnStream> archive = OpenZarnStreamFile(archivePath);
  const TZarnStreamIndex* found = archive ? archive->FindFile(SpriteName) : nullptr;
  const std::vector<std::uint8_t> entry = found != nullptr ? archive->ReadEntry(*found) : std::vector<std::uint8_t>();
  const TReadResult<TXPFHeader> headerRead = ReadXPFHeader(entry);
  if (!headerRead) {
    std::cerr << "bench sprite not readable\n";
    return 1;
  }
  const TXPFHeader header = *headerRead;

  std::vector<std::uint16_t> bitmap(FramePixels);
  TPixelRows16 view{reinterpret_cast<std::uint8_t*>(bitmap.data()),
                    static_cast<std::ptrdiff_t>(FrameSide * sizeof(std::uint16_t)), FrameSide, FrameSide};
  benchmark::RegisterBenchmark(DecodeName, [&](benchmark::State& State) {
    for (auto _ : State) {
      DecodeXPFFrame(entry, header, 0, view);
      benchmark::DoNotOptimize(bitmap.data());
      benchmark::ClobberMemory();
    }
  });
  std::vector<std::uint16_t> copy(FramePixels);
  benchmark::RegisterBenchmark(CopyName, [&](benchmark::State& State) {
    for (auto _ : State) {
      std::memcpy(copy.data(), frame.Pixels.data(), FramePixels * sizeof(std::uint16_t));
      benchmark::DoNotOptimize(copy.data());
      benchmark::ClobberMemory();
    }
  });

  // Figure 2: start-up's glyphs and icon sets on a game of their own.
  TTempDir gameDir;
  const std::vector<TSpriteUse> sprites = StartupSprites();
  WriteStartupGame(gameDir.Path(), sprites);
  TFrmZarnV2ItemMain window(gameDir.Path());
  const TGameModel::TOpenResult game = OpenInstall({gameDir.Path()});
  if (!game) {
    std::cerr << "bench game not readable: " << game.Error().Detail << "\n";
    return 1;
  }
  benchmark::RegisterBenchmark(GlyphsName, [&](benchmark::State& State) {
    for (auto _ : State) {
      TGameModel::TOpenResult opened = OpenInstall({gameDir.Path()});
      if (!opened) {
        State.SkipWithError("bench game not readable");
        return;
      }
      window.CutGlyphsAndIcons(std::move(*opened));
      benchmark::ClobberMemory();
    }
  })->Unit(benchmark::kMicrosecond);
  // The same frames, each sprite read from its archive once and each frame
  // decoded once into memory of its own size: what the building cannot do
  // without.
  std::vector<std::uint16_t> scratch;
  benchmark::RegisterBenchmark(BareName, [&](benchmark::State& State) {
    for (auto _ : State) {
      for (const TSpriteUse& use : sprites) {
        const TGameArchive& source = (*game)->Archive(use.Archive);
        const std::optional<TGameArchiveEntry> spriteEntry = source.Find(use.Name);
        const std::vector<std::uint8_t> bytes = spriteEntry ? source.Read(*spriteEntry) : std::vector<std::uint8_t>();
        const TReadResult<TXPFHeader> spriteRead = ReadXPFHeader(bytes);
        if (!spriteRead) {
          State.SkipWithError("sprite not readable");
          return;
        }
        const TXPFHeader& spriteHeader = *spriteRead;
        scratch.assign(std::size_t{spriteHeader.Width} * spriteHeader.Height, 0);
        const TPixelRows16 rows{reinterpret_cast<std::uint8_t*>(scratch.data()),
                                static_cast<std::ptrdiff_t>(spriteHeader.Width * sizeof(std::uint16_t)),
                                spriteHeader.Width, spriteHeader.Height};
        for (std::uint16_t k : use.Decoded) DecodeXPFFrame(bytes, spriteHeader, k, rows);
        benchmark::DoNotOptimize(scratch.data());
      }
    }
  })->Unit(benchmark::kMicrosecond);

  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  // A decoder that drew nothing would make the ratio meaningless.
  if (reporter.Ran(DecodeName) && bitmap != frame.Pixels) {
    std::cerr << "decoded frame differs from the encoded pixels\n";
    return 1;
  }
  if (reporter.Ran(GlyphsName) &&
      (window.CommandIcon(255) == nullptr || window.CommandIcon(255)->Width() != 32 ||
       window.TargetIcon(3) == nullptr || window.TargetIcon(3)->Width() != 48)) {
    std::cerr << "start-up icons were not built\n";
    return 1;
  }
  const double glyphs = reporter.RealTime(GlyphsName);
  if (glyphs > 0) {
    std::printf("start-up glyph and icon building (24 + 12 glyph frames, 261 icons): %.1f us per build\n",
                glyphs);
  }
  PrintRatio("startup_glyphs_icons/bare_decode", glyphs, reporter.RealTime(BareName));
  PrintRatio("decode_frame_64x64/copy_pixels", reporter.RealTime(DecodeName), reporter.RealTime(CopyName),
             DecodeTarget);
  return 0;
}
