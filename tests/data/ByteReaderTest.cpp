// SPDX-License-Identifier: GPL-3.0-or-later
// The checked reader every format reader goes through: byte order, and what a
// read past the end does to the value, the position and the flag.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "data/ByteReader.h"

namespace {

using TBytes = std::vector<std::uint8_t>;

const TBytes Sample{0x12, 0x34, 0x56, 0x78, 0x9A};

TEST(ByteReader, NumbersInBothByteOrders) {
  const struct {
    const char* Name;
    std::function<std::uint32_t(TByteReader&)> Read;
    std::uint32_t Value;
    std::size_t Width;
  } cases[] = {
      {"U8", [](TByteReader& In) { return In.ReadU8(); }, 0x12, 1},
      {"LE16", [](TByteReader& In) { return In.ReadLE16(); }, 0x3412, 2},
      {"BE16", [](TByteReader& In) { return In.ReadBE16(); }, 0x1234, 2},
      {"LE32", [](TByteReader& In) { return In.ReadLE32(); }, 0x78563412, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TByteReader in(Sample);
    EXPECT_EQ(c.Read(in), c.Value);
    EXPECT_TRUE(in.Ok());
    EXPECT_EQ(in.Position(), c.Width);
    EXPECT_EQ(in.Remaining(), Sample.size() - c.Width);

    // The same read with one byte too few: 0, at the end, failed.
    TByteReader cut(std::span<const std::uint8_t>(Sample.data(), c.Width - 1));
    EXPECT_EQ(c.Read(cut), 0u);
    EXPECT_FALSE(cut.Ok());
    EXPECT_EQ(cut.Position(), c.Width - 1);
    EXPECT_EQ(cut.Remaining(), 0u);
  }
  // Top bits survive: no sign extension anywhere.
  const TBytes high{0xFF, 0xFE, 0xFD, 0xFC};
  TByteReader le(high), be(high);
  EXPECT_EQ(le.ReadLE32(), 0xFCFDFEFFu);
  EXPECT_EQ(be.ReadBE16(), 0xFFFEu);
}

TEST(ByteReader, FailureIsStickyAndEveryLaterReadIsZero) {
  TByteReader in(Sample);
  EXPECT_EQ(in.ReadBE16(), 0x1234);
  EXPECT_EQ(in.ReadLE32(), 0u);  // only three bytes left
  EXPECT_FALSE(in.Ok());
  // A short read consumes what was left, so nothing after it reads as data.
  EXPECT_EQ(in.ReadU8(), 0);
  EXPECT_TRUE(in.ReadBytes(1).empty());
  EXPECT_EQ(in.Position(), Sample.size());
  // Going back is allowed, but the flag stays down.
  in.Seek(0);
  EXPECT_EQ(in.ReadU8(), 0x12);
  EXPECT_FALSE(in.Ok());
}

TEST(ByteReader, SeekSkipAndByteRuns) {
  const struct {
    const char* Name;
    std::function<void(TByteReader&)> Move;
    bool Ok;
    std::size_t Position;
  } cases[] = {
      {"seek inside", [](TByteReader& In) { In.Seek(3); }, true, 3},
      {"seek to the end", [](TByteReader& In) { In.Seek(5); }, true, 5},
      {"seek past the end", [](TByteReader& In) { In.Seek(6); }, false, 5},
      {"skip inside", [](TByteReader& In) { In.Skip(4); }, true, 4},
      {"skip to the end", [](TByteReader& In) { In.Skip(5); }, true, 5},
      {"skip past the end", [](TByteReader& In) { In.Skip(6); }, false, 5},
      {"skip of a huge count", [](TByteReader& In) { In.Skip(SIZE_MAX); }, false, 5},
      {"bytes to the end", [](TByteReader& In) { In.ReadBytes(5); }, true, 5},
      {"bytes past the end", [](TByteReader& In) { In.ReadBytes(6); }, false, 5},
      {"no bytes at the end", [](TByteReader& In) { In.Seek(5); In.ReadBytes(0); }, true, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TByteReader in(Sample);
    c.Move(in);
    EXPECT_EQ(in.Ok(), c.Ok);
    EXPECT_EQ(in.Position(), c.Position);
  }

  TByteReader in(Sample);
  in.Skip(1);
  const std::span<const std::uint8_t> run = in.ReadBytes(3);
  EXPECT_EQ(TBytes(run.begin(), run.end()), (TBytes{0x34, 0x56, 0x78}));
  EXPECT_TRUE(in.ReadBytes(2).empty());  // one byte left: none are handed out
  EXPECT_FALSE(in.Ok());
}

TEST(ByteReader, EmptyBytesFailTheFirstRead) {
  TByteReader in{std::span<const std::uint8_t>()};
  EXPECT_TRUE(in.Ok());
  EXPECT_EQ(in.Size(), 0u);
  EXPECT_EQ(in.ReadU8(), 0);
  EXPECT_FALSE(in.Ok());
}

}  // namespace
