// SPDX-License-Identifier: GPL-3.0-or-later
// Archives the viewer never reads still have to exist and open; they get a few
// entries of the kinds a game keeps there: small sprites, sounds, map data.
#include "tools/demo/Filler.h"

#include <array>
#include <cmath>
#include <string>

#include "data/ZarnStream.h"
#include "sprites/XPFDecoder.h"
#include "tools/demo/Canvas.h"
#include "tools/demo/Random.h"
#include "tools/writers/XPFWriter.h"

namespace {

constexpr std::uint64_t FillerSeed = 0x46494C4C4552ULL;
constexpr int SpriteSize = 32;
constexpr int SpriteFrames = 4;
constexpr std::uint8_t FillerSkipBlock = 1;
constexpr std::uint32_t SampleRate = 11025;
constexpr int SoundSamples = 2205;  // a fifth of a second
constexpr int MapSide = 32;

const std::array<const char*, GameArchiveCount> ArchivePrefixes = {
    "qel", "vob", "ruk", "ru2", "tez", "yem", "jox", "fup", "fp2", "zrn", "zr2"};

// A few frames of a spinning marker, coded with the fill colour only.
TBytes MarkerSprite(TDemoRandom& Rng) {
  TXPFSprite sprite;
  sprite.Flags = XPFFlagFill | XPFFlagSkipBlock;
  sprite.Width = SpriteSize;
  sprite.Height = SpriteSize;
  const double r = Rng.Range(6, 12);
  for (int f = 0; f < SpriteFrames; ++f) {
    TDemoCanvas c(SpriteSize, SpriteSize);
    const double a = f * 0.785398;
    c.Line(16 - r * std::cos(a), 16 - r * std::sin(a), 16 + r * std::cos(a), 16 + r * std::sin(a), 3, TDemoRgb{});
    c.FillEllipse(16, 16, 3, 3, TDemoRgb{});
    TXPFFrameImage frame = c.ToFrame();
    frame.SkipBlockLength = FillerSkipBlock;
    sprite.Frames.push_back(std::move(frame));
  }
  return EncodeXPF(sprite);
}

TBytes TileSprite(TDemoRandom& Rng) {
  TXPFSprite sprite;
  sprite.Flags = XPFFlagStored;
  sprite.Width = SpriteSize;
  sprite.Height = SpriteSize;
  TDemoCanvas c(SpriteSize, SpriteSize);
  const TDemoRgb base = FromHue(Rng.Unit(), 0.4, 0.5);
  for (int y = 0; y < SpriteSize; ++y)
    for (int x = 0; x < SpriteSize; ++x) c.Set(x, y, Shade(base, 0.8 + 0.4 * Rng.Unit()));
  sprite.Frames.push_back(c.ToFrame());
  return EncodeXPF(sprite);
}

void AppendText(TBytes& Out, const char* Text) {
  for (const char* p = Text; *p; ++p) Out.push_back(static_cast<std::uint8_t>(*p));
}

// An 8-bit mono PCM wave: a short falling blip.
TBytes Sound(TDemoRandom& Rng) {
  TBytes out;
  AppendText(out, "RIFF");
  AppendLE32(out, 36 + SoundSamples);
  AppendText(out, "WAVEfmt ");
  AppendLE32(out, 16);
  AppendLE16(out, 1);  // PCM
  AppendLE16(out, 1);  // mono
  AppendLE32(out, SampleRate);
  AppendLE32(out, SampleRate);
  AppendLE16(out, 1);
  AppendLE16(out, 8);
  AppendText(out, "data");
  AppendLE32(out, SoundSamples);
  const double pitch = 600 + Rng.Range(0, 900);
  for (int i = 0; i < SoundSamples; ++i) {
    const double t = static_cast<double>(i) / SampleRate, fade = 1.0 - static_cast<double>(i) / SoundSamples;
    out.push_back(static_cast<std::uint8_t>(128 + 90 * fade * std::sin(6.2831853 * pitch * (1 - t) * t)));
  }
  return out;
}

// A small height map: a side length and one byte per cell.
TBytes MapData(TDemoRandom& Rng) {
  TBytes out;
  AppendLE16(out, MapSide);
  AppendLE16(out, MapSide);
  for (int i = 0; i < MapSide * MapSide; ++i) out.push_back(static_cast<std::uint8_t>(Rng.Range(0, 15)));
  return out;
}

}  // namespace

std::vector<TArchiveEntry> FillerEntries(int ArchiveNo) {
  TDemoRandom rng(FillerSeed + static_cast<std::uint64_t>(ArchiveNo));
  const std::string prefix = ArchivePrefixes.at(static_cast<std::size_t>(ArchiveNo));
  return {
      {prefix + "-mk.xpf", MarkerSprite(rng)},
      {prefix + "-tl.xpf", TileSprite(rng)},
      {prefix + "001.wav", Sound(rng)},
      {prefix + "map.dat", MapData(rng)},
  };
}
