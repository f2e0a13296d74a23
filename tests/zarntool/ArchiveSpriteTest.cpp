// SPDX-License-Identifier: GPL-3.0-or-later
// archive list, archive extract and sprite: entries and sprites as ordinary
// files, byte for byte and pixel for pixel what the readers give.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "data/ZarnStream.h"
#include "data/FileBytes.h"
#include <stdexcept>
#include "platform/win/CharUpper932.h"
#include "platform/win/CodePage932.h"
#include "sprites/XPFDecoder.h"
#include "support/GameFixture.h"
#include "zarntool/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> FileBytes(const fs::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TZarnStream OpenArchive(const fs::path& Path) {
  TReadResult<TZarnStream> archive = OpenZarnStreamFile(Path.string());
  if (!archive) throw std::runtime_error(archive.Error().Detail);
  return std::move(*archive);
}

struct TRgbaImage {
  int Width = 0, Height = 0;
  std::vector<std::uint8_t> Pixels;
};

// Decoded by libpng, a decoder of its own, not the tool's encoder.
TRgbaImage ReadPng(const fs::path& Path) {
  const std::vector<std::uint8_t> bytes = FileBytes(Path);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  TRgbaImage result;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return result;
  image.format = PNG_FORMAT_RGBA;
  result.Pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, result.Pixels.data(), 0, nullptr)) return {};
  result.Width = static_cast<int>(image.width);
  result.Height = static_cast<int>(image.height);
  return result;
}

// The PNG pixel at (x, y) shows the 5-6-5 pixel: transparent exactly where
// no run of the frame coded it, else its colour with every bit kept.
void ExpectPixel(const TRgbaImage& Png, int X, int Y, std::uint16_t Pixel, bool Coded) {
  const std::uint8_t* rgba = Png.Pixels.data() + (static_cast<std::size_t>(Y) * Png.Width + X) * 4;
  if (!Coded) {
    EXPECT_EQ(rgba[3], 0) << X << "," << Y;
    return;
  }
  EXPECT_EQ(rgba[3], 255) << X << "," << Y;
  EXPECT_EQ(rgba[0] >> 3, Pixel >> 11) << X << "," << Y;
  EXPECT_EQ(rgba[1] >> 2, (Pixel >> 5) & 0x3F) << X << "," << Y;
  EXPECT_EQ(rgba[2] >> 3, Pixel & 0x1F) << X << "," << Y;
}

}  // namespace

TEST(ZarnToolArchive, ListAndExtractEveryArchiveOfTheDemo) {
  const TTempDir out;
  std::size_t entriesChecked = 0;
  for (const char* file : ArchiveFileNames) {
    SCOPED_TRACE(file);
    const TZarnStream archive = OpenArchive(DemoDir() / file);

    const TJson list = ToolJson(DemoDir(), {"archive", "list", file});
    ASSERT_EQ(list.size(), archive.Index().size());
    for (std::size_t k = 0; k < list.size(); ++k) {
      const TZarnStreamIndex& entry = archive.Index()[k];
      EXPECT_EQ(list[k]["name"], Cp932ToUtf8(entry.NameText()));
      EXPECT_EQ(list[k]["offset"], entry.Offset);
      EXPECT_EQ(list[k]["size"], entry.Size);
    }

    // Into a folder that does not exist yet, given with a trailing slash.
    const fs::path folder = fs::path(out.Path()) / file;
    const TProgramResult result =
        RunTool({"--game-dir", DemoDir().string(), "archive", "extract", file, "-o", folder.string() + "/"});
    ASSERT_EQ(result.ExitStatus, 0) << result.Err;
    // Every name the list shows is a file, an entry of size 0 an empty one;
    // a later entry of a name already written is the one no look-up finds.
    std::set<std::string> names;
    for (const TZarnStreamIndex& entry : archive.Index()) {
      const std::string name(entry.NameText());
      if (!names.insert(CharUpper932(name)).second) continue;
      const std::vector<std::uint8_t> expected = archive.ReadEntry(*archive.FindFile(name));
      EXPECT_EQ(FileBytes(folder / Cp932ToUtf8(name)), expected) << name;
      ++entriesChecked;
    }
    std::size_t files = 0;
    for (const auto& ignored : fs::directory_iterator(folder)) files += ignored.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, names.size());
  }
  EXPECT_GT(entriesChecked, 400u);
}

TEST(ZarnToolArchive, ExtractRefusesNamesThatLeaveTheFolder) {
  const TTempDir work;
  const TBytes payload = {1, 2, 3};
  WriteBytes(work / "odd.dat", BuildArchive({{"../evil.txt", payload},
                                             {"/abs.txt", payload},
                                             {"a\\b.txt", payload},
                                             {"..", payload},
                                             {"good.txt", {7, 8, 9}}}));
  const fs::path target = fs::path(work.Path()) / "out";
  const TProgramResult all = RunTool({"archive", "extract", work / "odd.dat", "-o", target.string()});
  EXPECT_EQ(all.ExitStatus, 1);
  EXPECT_EQ(SplitLines(all.Err).size(), 4u) << all.Err;
  EXPECT_NE(all.Err.find("refused"), std::string::npos) << all.Err;
  // The good entry is written, nothing else anywhere.
  EXPECT_EQ(FileBytes(target / "good.txt"), (std::vector<std::uint8_t>{7, 8, 9}));
  std::size_t everything = 0;
  for (const auto& ignored : fs::recursive_directory_iterator(work.Path())) {
    (void)ignored;
    ++everything;
  }
  EXPECT_EQ(everything, 3u) << "odd.dat, out and out/good.txt";
  EXPECT_FALSE(fs::exists("/abs.txt"));

  // A named entry the archive lacks: the others are still written, then exit 1.
  const fs::path named = fs::path(work.Path()) / "named";
  const TProgramResult some = RunTool({"archive", "extract", work / "odd.dat", "GOOD.TXT", "none.txt", "-o", named});
  EXPECT_EQ(some.ExitStatus, 1);
  EXPECT_EQ(SplitLines(some.Err).size(), 1u) << some.Err;
  EXPECT_EQ(FileBytes(named / "good.txt"), (std::vector<std::uint8_t>{7, 8, 9}));
}

TEST(ZarnToolSprite, PngHoldsTheDecodersPixels) {
  struct TCase {
    const char* Archive;
    const char* Name;
    std::optional<int> Frame;
  } cases[] = {
      {"ruk.dat", "nsp-btn.xpf", std::nullopt},  // every frame side by side
      {"ruk.dat", "aticon.xpf", 1},
      {"ruk2.dat", "NSC-Cicn.xpf", 17},
  };
  const TTempDir out;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string png = out / (std::string(c.Name) + ".png");
    std::vector<std::string> args = {"--game-dir", DemoDir().string(), "sprite", c.Archive, c.Name, "-o", png};
    if (c.Frame) args.insert(args.end(), {"--frame", std::to_string(*c.Frame)});
    const TProgramResult result = RunTool(args);
    ASSERT_EQ(result.ExitStatus, 0) << result.Err;

    const TZarnStream archive = OpenArchive(DemoDir() / c.Archive);
    ASSERT_NE(archive.FindFile(c.Name), nullptr);
    const std::vector<std::uint8_t> sprite = archive.ReadEntry(*archive.FindFile(c.Name));
    const TReadResult<TXPFHeader> headerRead = ReadXPFHeader(sprite);
    ASSERT_TRUE(headerRead);
    TXPFHeader header = *headerRead;
    const int first = c.Frame.value_or(0), count = c.Frame ? 1 : header.FrameCount;
    const TRgbaImage image = ReadPng(png);
    ASSERT_EQ(image.Width, header.Width * count);
    ASSERT_EQ(image.Height, header.Height);
    int opaque = 0, transparent = 0;
    for (int k = 0; k < count; ++k) {
      std::vector<std::uint16_t> frame(std::size_t{header.Width} * header.Height, 0);
      std::vector<std::uint8_t> coded(frame.size(), 0);
      TPixelRows16 rows{reinterpret_cast<std::uint8_t*>(frame.data()), header.Width * 2, header.Width, header.Height,
                        coded.data(), header.Width};
      DecodeXPFFrame(sprite, header, static_cast<std::uint16_t>(first + k), rows);
      for (int y = 0; y < header.Height; ++y)
        for (int x = 0; x < header.Width; ++x) {
          const std::size_t at = static_cast<std::size_t>(y) * header.Width + x;
          ExpectPixel(image, k * header.Width + x, y, frame[at], coded[at] != 0);
          (coded[at] != 0 ? opaque : transparent) += 1;
        }
    }
    EXPECT_GT(opaque, 0);
  }
}

// What list shows, extract writes: an entry of size 0 as an empty file, by
// name too; a second entry of a name already written is skipped and named.
TEST(ZarnToolArchive, ListAndExtractAgreeOnEmptyAndRepeatedEntries) {
  const TTempDir work;
  WriteBytes(work / "mixed.dat", BuildArchive({{"EMPTY.XPF", {}}, {"DUP.BIN", {1}}, {"dup.bin", {2}}, {"LAST", {3, 4}}}));
  const TProgramResult list = RunTool({"--format", "csv", "archive", "list", work / "mixed.dat"});
  ASSERT_EQ(list.ExitStatus, 0) << list.Err;
  EXPECT_EQ(ParseCsv(list.Out).size(), 5u) << "a header and four entries";

  const fs::path all = fs::path(work.Path()) / "all";
  const TProgramResult extracted = RunTool({"archive", "extract", work / "mixed.dat", "-o", all.string()});
  EXPECT_EQ(extracted.ExitStatus, 0) << extracted.Err;
  EXPECT_TRUE(fs::is_regular_file(all / "EMPTY.XPF"));
  EXPECT_EQ(FileBytes(all / "EMPTY.XPF"), std::vector<std::uint8_t>{});
  EXPECT_EQ(FileBytes(all / "DUP.BIN"), std::vector<std::uint8_t>{1});
  EXPECT_EQ(FileBytes(all / "LAST"), (std::vector<std::uint8_t>{3, 4}));
  EXPECT_EQ(SplitLines(extracted.Out),
            std::vector<std::string>{"3 entries written to " + all.string() +
                                     "; not written: dup.bin (an earlier entry has that name)"});

  const fs::path named = fs::path(work.Path()) / "named";
  const TProgramResult one = RunTool({"archive", "extract", work / "mixed.dat", "empty.xpf", "-o", named.string()});
  EXPECT_EQ(one.ExitStatus, 0) << one.Err;
  EXPECT_TRUE(fs::is_regular_file(named / "EMPTY.XPF"));
  EXPECT_EQ(fs::file_size(named / "EMPTY.XPF"), 0u);
}

// A file of the user's that stands where an entry would go is kept, and said
// so, unless --force; the other entries are written either way.
TEST(ZarnToolArchive, ExtractKeepsExistingFilesUnlessForced) {
  const TTempDir work;
  const TBytes entry = {7, 8, 9};
  WriteBytes(work / "two.dat", BuildArchive({{"mine.txt", entry}, {"new.txt", {1}}}));
  const fs::path out = fs::path(work.Path()) / "out";
  struct TCase {
    const char* What;
    std::vector<std::string> Extra;
    int Status;
    std::vector<std::uint8_t> Mine;  // what mine.txt holds afterwards
  } cases[] = {
      {"kept", {}, 1, {'o', 'l', 'd'}},
      {"kept, for json too", {"--format", "json"}, 1, {'o', 'l', 'd'}},
      {"forced", {"--force"}, 0, entry},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    fs::remove_all(out);
    fs::create_directories(out);
    std::ofstream(out / "mine.txt", std::ios::binary) << "old";
    std::vector<std::string> args = {"archive", "extract", work / "two.dat", "-o", out.string()};
    args.insert(args.end(), c.Extra.begin(), c.Extra.end());
    const TProgramResult result = RunTool(args);
    EXPECT_EQ(result.ExitStatus, c.Status) << result.Err;
    EXPECT_EQ(FileBytes(out / "mine.txt"), c.Mine);
    EXPECT_EQ(FileBytes(out / "new.txt"), (std::vector<std::uint8_t>{1}));
    if (c.Status == 0) {
      EXPECT_TRUE(result.Err.empty()) << result.Err;
      EXPECT_NE(result.Out.find("2 entries written"), std::string::npos) << result.Out;
    } else if (c.Extra.empty()) {
      // The closing line counts what was written and names what was not, and how to get it.
      EXPECT_EQ(result.Out, "1 entries written to " + out.string() +
                                "; not written: mine.txt (already there; --force overwrites)\n");
      EXPECT_NE(result.Err.find("mine.txt"), std::string::npos) << result.Err;
    } else {
      const TJson report = TJson::parse(result.Out);
      EXPECT_EQ(report["written"], 1);
      EXPECT_EQ(report["kept"], TJson::array({"mine.txt"}));
    }
  }
}

// A sprite's entry name may leave out its ".XPF", as mounts takes it.
TEST(ZarnToolSprite, TheNameMayLeaveOutItsEnding) {
  const TTempDir out;
  const std::string dir = DemoDir().string();
  const TProgramResult whole = RunTool({"--game-dir", dir, "sprite", "zarn2.dat", "ITEM-008.XPF", "-o", out / "a.png"});
  const TProgramResult bare = RunTool({"--game-dir", dir, "sprite", "zarn2.dat", "item-008", "-o", out / "b.png"});
  ASSERT_EQ(whole.ExitStatus, 0) << whole.Err;
  ASSERT_EQ(bare.ExitStatus, 0) << bare.Err;
  EXPECT_FALSE(FileBytes(out / "a.png").empty());
  EXPECT_EQ(FileBytes(out / "a.png"), FileBytes(out / "b.png"));
  // Only the ending is added: a name that is no entry either way is still missing.
  const TProgramResult none = RunTool({"--game-dir", dir, "sprite", "zarn2.dat", "ITEM-0", "-o", out / "c.png"});
  EXPECT_EQ(none.ExitStatus, 1);
  EXPECT_NE(none.Err.find("no entry ITEM-0 in"), std::string::npos) << none.Err;
}
