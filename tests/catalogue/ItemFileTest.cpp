// SPDX-License-Identifier: GPL-3.0-or-later
// IINF.udf: body layouts by item code, names, and the state a cut file leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <random>

#include "catalogue/ItemInfoManage.h"
#include "data/FileBytes.h"
#include "CatalogueTestFiles.h"
#include "tools/writers/ItemFileWriter.h"

namespace {

// Joins its parts in the order given. The tests use it to put a hand-written head, record and body
// in front of records from EncodeItemRecord, so the bytes under test need not come from the
// writer.
TBytes Concat(std::initializer_list<TBytes> Parts) {
  TBytes out;
  for (const TBytes& part : Parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// Ten header bytes the reader must not care about, then the big-endian count.
TBytes FileHead(std::uint16_t Count) {
  TBytes head = {0xFF, 0x00, 0xAA, 0x55, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
  // The count lands at offsets 10 and 11, high byte first: FileHead(3) ends in 0x00 0x03 and is 12
  // bytes long, the shortest file that has a whole count.
  AppendBE16(head, Count);
  return head;
}

// A record whose code reads no body, placed after the record under test: it
// loads right only if the record before it consumed exactly its own bytes.
const TItemInfo Sentinel{.Name = "Z", .IconNo = 0xBEEF, .ItemCode = 0x0001};

// -- Every body layout against hand-written bytes ---------------------------

struct TLayoutCase {
  const char* Label;
  std::uint16_t ItemCode;
  TBytes Body;                     // skipped bytes written as 0
  std::vector<std::size_t> Skips;  // body offsets of the skipped bytes
  TItemInfo Expected;
};

// One table serves both directions: the reader test turns these bytes into items, the writer test
// turns the items into these bytes. Name and IconNo must agree with what RecordHead writes. The
// codes with a body sit at an edge of their layout's range, such as 1535 at the end of engine and
// 1792 at the start of power. Fields a layout does not carry are left out of Expected and so must
// read as their defaults.
std::vector<TLayoutCase> LayoutCases() {
  // The byte values differ from each other so that a shifted or swapped field shows. Offsets 12
  // and 13 hold 0x2A and 0x2B, which must read as StatA 0x2A2B; Aux is the single byte at 11, just
  // after the two skipped ones.
  const TBytes statBody = {0x11, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28,
                           0x00, 0x00, 0x29, 0x2A, 0x2B, 0x2C, 0x2D};
  auto stat = [](std::uint16_t Code) {
    return TItemInfo{.Name = "AB", .IconNo = 0x0102, .Aux = 0x29, .TechLevel = 0x11, .ItemCode = Code,
                     .ValueW = 0x2122, .ValueS = 0x2324, .ValueC = 0x2526, .EnergyUse = 0x2728,
                     .StatA = 0x2A2B, .StatB = 0x2C2D};
  };
  // Here the skipped pair comes before EnergyUse, at 7 and 8, not after it as in statBody. Slot
  // and CommandNo are the single bytes at 11 and 12, and Efficiency closes the body at 13 and 14.
  const TBytes miscBody = {0x11, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x00,
                           0x00, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66};
  auto misc = [](std::uint16_t Code) {
    return TItemInfo{.Name = "AB", .IconNo = 0x0102, .TechLevel = 0x11, .ItemCode = Code, .ValueW = 0x2122,
                     .ValueS = 0x2324, .ValueC = 0x2526, .EnergyUse = 0x6162, .Efficiency = 0x6566,
                     .Slot = 0x63, .CommandNo = 0x64};
  };
  // The sensor body alone has a third skipped byte, at 13 between SensorKind and Range. The last
  // case has an empty body, so its record ends right after the item code.
  return {
      {"engine", 1535, statBody, {9, 10}, stat(1535)},
      {"computer", 3327, statBody, {9, 10}, stat(3327)},
      {"armor", 4864, statBody, {9, 10}, stat(4864)},
      {"power", 1792,
       {0x11, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x00, 0x00, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36},
       {7, 8},
       TItemInfo{.Name = "AB", .IconNo = 0x0102, .Aux = 0x33, .TechLevel = 0x11, .ItemCode = 1792,
                 .ValueW = 0x2122, .ValueS = 0x2324, .ValueC = 0x2526, .EnergyRegen = 0x3132,
                 .MaxEnergy = 0x3435, .PowerKind = 0x36}},
      {"weapon", 3840,
       {0x11, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x00,
        0x00, 0x29, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47},
       {9, 10},
       TItemInfo{.Name = "AB", .IconNo = 0x0102, .Aux = 0x29, .TechLevel = 0x11, .ItemCode = 3840,
                 .ValueW = 0x2122, .ValueS = 0x2324, .ValueC = 0x2526, .EnergyUse = 0x2728,
                 .FirePower = 0x4142, .Range = 0x4344, .CoolDown = 0x4546, .TargetKind = 0x47}},
      {"sensor", 6399,
       {0x11, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x00, 0x00, 0x29, 0x51, 0x00, 0x52, 0x53},
       {9, 10, 13},
       TItemInfo{.Name = "AB", .IconNo = 0x0102, .Aux = 0x29, .TechLevel = 0x11, .ItemCode = 6399,
                 .ValueW = 0x2122, .ValueS = 0x2324, .ValueC = 0x2526, .EnergyUse = 0x2728, .Range = 0x5253,
                 .SensorKind = 0x51}},
      {"misc low range", 6912, miscBody, {7, 8}, misc(6912)},
      {"misc high range", 8959, miscBody, {7, 8}, misc(8959)},
      {"no body (high byte 30)", 7680, {}, {}, TItemInfo{.Name = "AB", .IconNo = 0x0102, .ItemCode = 7680}},
  };
}

// The seven bytes ahead of a body: name length 2, the name, IconNo 0x0102 and the code, both high
// byte first. Code 1535 is written as 0x05 0xFF.
TBytes RecordHead(std::uint16_t Code) {
  TBytes head = {0x02, 'A', 'B', 0x01, 0x02};
  AppendBE16(head, Code);
  return head;
}

TEST(ItemFile, EveryLayoutReadsItsFieldsFromTheirOffsets) {
  TTempDir dir;
  for (const TLayoutCase& c : LayoutCases()) {
    SCOPED_TRACE(c.Label);
    TBytes body = c.Body;
    // Expected is not changed along with the body, so a reader that took a skipped byte into a
    // field would give 0xEE there and fail the comparison.
    for (std::size_t skip : c.Skips) body[skip] = 0xEE;  // skipped bytes carry no meaning
    const std::string file =
        dir.Write("IINF.udf", Concat({FileHead(2), RecordHead(c.ItemCode), body, EncodeItemRecord(Sentinel)}));
    TArrayItemInfo items;
    // The mapping is a temporary that lasts until the end of this expression, so its bytes are
    // there for the load but not for the checks after it.
    ASSERT_TRUE(LoadItemInfo(MapFile(file)->Bytes(), items));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], c.Expected);
    EXPECT_EQ(items[1], Sentinel);
  }
}

// Compares the writer with the same hand-written bytes as the reader. A round trip alone would not
// notice a wrong offset that both sides shared. Skipped bytes must be written as 0, which is why
// the body is used here without the 0xEE marks.
TEST(ItemFileWriter, EveryLayoutWritesTheBytesTheReaderExpects) {
  for (const TLayoutCase& c : LayoutCases()) {
    SCOPED_TRACE(c.Label);
    EXPECT_EQ(EncodeItemRecord(c.Expected), Concat({RecordHead(c.ItemCode), c.Body}));
  }
}

// -- Layout boundaries -------------------------------------------------------

TItemInfo FullItem(std::uint16_t Code) {
  // Every field besides the code is set to a nonzero value, whether or not the code's layout
  // carries it. A field that the record does not hold therefore comes back different, as zero.
  return TItemInfo{.Name = "Full", .IconNo = 7, .Aux = 1, .TechLevel = 2, .ItemCode = Code, .ValueW = 3,
                   .ValueS = 4, .ValueC = 5, .EnergyUse = 6, .FirePower = 7, .Range = 8, .CoolDown = 9,
                   .TargetKind = 10, .EnergyRegen = 11, .MaxEnergy = 12, .PowerKind = 13, .Efficiency = 14,
                   .SensorKind = 15, .Slot = 16, .CommandNo = 17, .StatA = 18, .StatB = 19};
}

TEST(ItemFile, LayoutBoundariesChooseTheRightBody) {
  struct TBoundary {
    std::uint16_t Code;
    TItemLayout Layout;
    int BodySize;
  };
  // Holds the first and last code of each range and the codes just outside it. The edges fall on
  // multiples of 256, so the high byte decides: engine runs from 768 (0x0300) to 1535 (0x05FF).
  // Weapon and armor meet at 4863 and 4864 without a gap, while misc is split in two by 7680 to
  // 7935, which have no body.
  const TBoundary boundaries[] = {
      {0, TItemLayout::None, 0},         {767, TItemLayout::None, 0},       {768, TItemLayout::Engine, 16},
      {1001, TItemLayout::Engine, 16},   {1535, TItemLayout::Engine, 16},   {1536, TItemLayout::None, 0},
      {1600, TItemLayout::None, 0},      {1791, TItemLayout::None, 0},      {1792, TItemLayout::Power, 15},
      {2303, TItemLayout::Power, 15},    {2304, TItemLayout::None, 0},      {2815, TItemLayout::None, 0},
      {2816, TItemLayout::Computer, 16}, {3327, TItemLayout::Computer, 16}, {3328, TItemLayout::None, 0},
      {3839, TItemLayout::None, 0},      {3840, TItemLayout::Weapon, 19},   {4863, TItemLayout::Weapon, 19},
      {4864, TItemLayout::Armor, 16},    {5375, TItemLayout::Armor, 16},    {5376, TItemLayout::None, 0},
      {5887, TItemLayout::None, 0},      {5888, TItemLayout::Sensor, 16},   {6399, TItemLayout::Sensor, 16},
      {6400, TItemLayout::None, 0},      {6911, TItemLayout::None, 0},      {6912, TItemLayout::Misc, 15},
      {7679, TItemLayout::Misc, 15},     {7680, TItemLayout::None, 0},      {7935, TItemLayout::None, 0},
      {7936, TItemLayout::Misc, 15},     {8959, TItemLayout::Misc, 15},     {8960, TItemLayout::None, 0},
      {65535, TItemLayout::None, 0},
  };
  TTempDir dir;
  for (const TBoundary& b : boundaries) {
    SCOPED_TRACE(b.Code);
    EXPECT_EQ(ItemLayoutOf(b.Code), b.Layout);
    EXPECT_EQ(ItemBodySize(ItemLayoutOf(b.Code)), b.BodySize);

    const TItemInfo written = FullItem(b.Code);
    const TBytes record = EncodeItemRecord(written);
    // One length byte, the name, then two bytes each for IconNo and ItemCode. With the name "Full"
    // that makes 9 bytes without a body and 28 for a weapon.
    EXPECT_EQ(record.size(), 1 + written.Name.size() + 4 + static_cast<std::size_t>(b.BodySize));

    const std::string file = dir.Write("IINF.udf", EncodeItemFile({written, Sentinel}));
    TArrayItemInfo items;
    ASSERT_TRUE(LoadItemInfo(MapFile(file)->Bytes(), items));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1], Sentinel);
    // TechLevel is the first byte of every body, so it shows whether a body was read at all: 2 as
    // written, or 0 when the layout is None.
    EXPECT_EQ(items[0].TechLevel, b.Layout == TItemLayout::None ? 0 : written.TechLevel);
    // What was read, written again, gives the same record: the reader takes
    // every field the writer puts down and nothing else.
    EXPECT_EQ(EncodeItemRecord(items[0]), record);
  }
}

// -- Names -------------------------------------------------------------------

TEST(ItemFile, NameIsCutAtItsFirstZeroButAllItsBytesAreConsumed) {
  // A name of bytes on both sides of 0x80 with no zero among them; it must come back byte for
  // byte.
  const std::string humanoid = "\x83\x71\x83\x85\x81\x5B\x83\x7D\x83\x6D\x83\x43\x83\x68";
  struct TNameCase {
    std::string Stored;
    std::string Read;
  };
  // The strings with zeros inside are given an explicit length, since building them from the
  // literal alone would stop at the first zero. The last two cases fill the length byte to its
  // maximum of 255, one of them with the zero in the final place.
  const TNameCase cases[] = {
      {"", ""},
      {std::string("AB\0CD", 5), "AB"},
      {std::string("\0XYZ", 4), ""},
      {std::string(3, '\0'), ""},
      {humanoid, humanoid},
      {std::string(255, 'n'), std::string(255, 'n')},
      {std::string(254, 'n') + '\0', std::string(254, 'n')},
  };
  TTempDir dir;
  for (const TNameCase& c : cases) {
    SCOPED_TRACE(c.Stored.size());
    TItemInfo written = FullItem(7001);
    written.Name = c.Stored;
    // The sentinel proves that the bytes after the zero are consumed: for "AB\0CD" the reader
    // keeps two bytes but must step over all five, or the next record starts in the wrong place.
    const std::string file = dir.Write("IINF.udf", EncodeItemFile({written, Sentinel}));
    TArrayItemInfo items;
    ASSERT_TRUE(LoadItemInfo(MapFile(file)->Bytes(), items));
    ASSERT_EQ(items.size(), 2u);
    // Starts from what was written and clears what a misc body does not carry, so the fields left
    // set are exactly those that must survive the reading.
    TItemInfo expected = written;
    expected.Name = c.Read;
    expected.Aux = 0;  // misc bodies carry no Aux byte
    expected.FirePower = expected.Range = expected.CoolDown = expected.EnergyRegen = expected.MaxEnergy = 0;
    expected.TargetKind = expected.PowerKind = expected.SensorKind = 0;
    expected.StatA = expected.StatB = 0;
    EXPECT_EQ(items[0], expected);
    EXPECT_EQ(items[1], Sentinel);
  }
}

// The length is stored in one byte, so 255 is the most a name can have. The stored length and the
// bytes written must agree: 300 merely narrowed to a byte would give 44 and leave the reader lost
// in the name. Code 1 has no body, hence the 4 bytes after the name.
TEST(ItemFileWriter, NameLongerThan255BytesIsCut) {
  const std::string longName(300, 'x');
  TItemInfo item{.Name = longName, .ItemCode = 1};
  const TBytes record = EncodeItemRecord(item);
  ASSERT_EQ(record.size(), 1u + 255u + 4u);
  EXPECT_EQ(record[0], 255);
}

// -- Cut files ---------------------------------------------------------------

using TFieldCopy = std::function<void(TItemInfo&, const TItemInfo&)>;
// Makes a function that copies one named field, so that a table can list fields as data and the
// test can apply just those that a cut file still holds.
#define FIELD(f) [](TItemInfo& to, const TItemInfo& from) { to.f = from.f; }

struct TFieldEnd {
  std::size_t End;  // record offset just past the field
  TFieldCopy Copy;
};

// Record "NAME5": length byte, five name bytes, IconNo, ItemCode; the body starts at 10.
std::vector<TFieldEnd> CommonEnds() {
  // The fields that come first in every layout with a body, at the same offsets. ValueC ends at
  // 17; from there on the layouts differ, and each case adds its own ends through With.
  return {{6, FIELD(Name)},       {8, FIELD(IconNo)},  {10, FIELD(ItemCode)}, {11, FIELD(TechLevel)},
          {13, FIELD(ValueW)},    {15, FIELD(ValueS)}, {17, FIELD(ValueC)}};
}

// Takes the list by value, so each case extends its own copy.
std::vector<TFieldEnd> With(std::vector<TFieldEnd> Ends, std::initializer_list<TFieldEnd> More) {
  Ends.insert(Ends.end(), More);
  return Ends;
}

TEST(ItemFile, CutInsideAnyFieldKeepsTheFieldsBeforeIt) {
  struct TCutCase {
    const char* Label;
    std::uint16_t Code;
    std::vector<TFieldEnd> Ends;  // skipped bytes appear as gaps between ends
  };
  // Offsets count from the start of the record, so a body offset is 10 less. For the weapon, the
  // gap from 19 to 22 is two skipped bytes and then Aux at 21. Engine also stands for computer and
  // armor, whose bodies have the same shape.
  const TCutCase cases[] = {
      {"weapon", 4001,
       With(CommonEnds(), {{19, FIELD(EnergyUse)}, {22, FIELD(Aux)}, {24, FIELD(FirePower)},
                           {26, FIELD(Range)}, {28, FIELD(CoolDown)}, {29, FIELD(TargetKind)}})},
      {"misc", 7001,
       With(CommonEnds(), {{21, FIELD(EnergyUse)}, {22, FIELD(Slot)}, {23, FIELD(CommandNo)},
                           {25, FIELD(Efficiency)}})},
      {"power", 2001,
       With(CommonEnds(), {{21, FIELD(EnergyRegen)}, {22, FIELD(Aux)}, {24, FIELD(MaxEnergy)},
                           {25, FIELD(PowerKind)}})},
      {"sensor", 6001,
       With(CommonEnds(), {{19, FIELD(EnergyUse)}, {22, FIELD(Aux)}, {23, FIELD(SensorKind)},
                           {26, FIELD(Range)}})},
      {"engine", 1001,
       With(CommonEnds(), {{19, FIELD(EnergyUse)}, {22, FIELD(Aux)}, {24, FIELD(StatA)}, {26, FIELD(StatB)}})},
  };
  const TItemInfo first = FullItem(3001);
  TTempDir dir;
  for (const TCutCase& c : cases) {
    TItemInfo full = FullItem(c.Code);
    full.Name = "NAME5";
    const TBytes record = EncodeItemRecord(full);
    // Guards the table itself: the last field must end where the record does, 10 + 19 = 29 for the
    // weapon.
    ASSERT_EQ(record.size(), c.Ends.back().End) << c.Label;
    // The count promises three records: a whole one, the one that is cut, and one of which no byte
    // is present. The loader must still size the array to three.
    const TBytes before = Concat({FileHead(3), EncodeItemRecord(first)});
    for (std::size_t cut = 0; cut < record.size(); ++cut) {
      SCOPED_TRACE(std::string(c.Label) + " cut after " + std::to_string(cut) + " bytes");
      TBytes bytes = before;
      bytes.insert(bytes.end(), record.begin(), record.begin() + static_cast<std::ptrdiff_t>(cut));
      const std::string file = dir.Write("IINF.udf", bytes);

      TItemInfo expected;
      for (const TFieldEnd& field : c.Ends) {
        // A field counts only when all its bytes are there. With a cut after 14 bytes ValueW,
        // ending at 13, is kept, while ValueS, ending at 15, stays zero although its first byte
        // was present.
        if (field.End <= cut) field.Copy(expected, full);
      }
      TArrayItemInfo items;
      EXPECT_FALSE(LoadItemInfo(MapFile(file)->Bytes(), items));
      ASSERT_EQ(items.size(), 3u);
      // Compared as encoded records because first also sets fields that its computer layout does
      // not store; those are lost in the file, so comparing the items directly would fail.
      EXPECT_EQ(EncodeItemRecord(items[0]), EncodeItemRecord(first));
      EXPECT_EQ(items[1], expected);
      EXPECT_EQ(items[2], TItemInfo{});
    }
  }
}

// -- Whole-file cases ----------------------------------------------------------

TEST(ItemFile, HeaderAndCountCases) {
  const TItemInfo a = FullItem(1001), b = FullItem(2001);
  struct TFileCase {
    const char* Label;
    TBytes Bytes;
    bool Loads;
    std::size_t Size;
  };
  // The array's size follows the count in the header, not the records found, so a count of 3 over
  // two records fails and still leaves three items. Bytes beyond the counted records are no error.
  const TFileCase cases[] = {
      {"12 bytes, count 0", FileHead(0), true, 0},
      {"count below the records: the rest is ignored", EncodeItemFile({a, b}, 1), true, 1},
      {"trailing bytes", Concat({EncodeItemFile({a, b}), TBytes(40, 0xCC)}), true, 2},
      {"count one above the records", EncodeItemFile({a, b}, 3), false, 3},
      {"last record one byte short",
       [&] { TBytes bytes = EncodeItemFile({a, b}); bytes.pop_back(); return bytes; }(), false, 2},
  };
  TTempDir dir;
  for (const TFileCase& c : cases) {
    SCOPED_TRACE(c.Label);
    TArrayItemInfo items;
    EXPECT_EQ(LoadItemInfo(MapFile(dir.Write("IINF.udf", c.Bytes))->Bytes(), items).Ok(), c.Loads);
    EXPECT_EQ(items.size(), c.Size);
  }
}

TEST(ItemFile, FailureBeforeTheCountLeavesTheArrayAlone) {
  TTempDir dir;
  const TBytes twelve = FileHead(5);
  // Eleven bytes end in the middle of the count, so there is no size to give the array yet. This
  // is the opposite of a cut after the count, where the array is resized and partly filled.
  const std::string cases[] = {
      dir.Write("eleven.udf", TBytes(twelve.begin(), twelve.end() - 1)),
      dir.Write("empty.udf", {}),
      dir.File("missing.udf"),
      dir.File(""),  // the directory itself
  };
  for (const std::string& file : cases) {
    SCOPED_TRACE(file);
    // A file that cannot be read has no bytes to give.
    const TReadResult<TFileBytes> bytes = MapFile(file);
    // Starts with one item so that clearing or resizing the array before the count is known would
    // show.
    TArrayItemInfo items = {Sentinel};
    EXPECT_FALSE(LoadItemInfo(bytes ? bytes->Bytes() : std::span<const std::uint8_t>(), items));
    EXPECT_EQ(items, TArrayItemInfo{Sentinel});
  }
}

TEST(ItemFile, HugeCountInATinyFileFailsWithZeroRecords) {
  TTempDir dir;
  // The three bytes after the count announce a five-byte name and supply two. The unfinished name
  // must not be kept, so even the first of the 65535 items equals a default one.
  const std::string file = dir.Write("IINF.udf", Concat({FileHead(65535), {0x05, 'a', 'b'}}));
  TArrayItemInfo items;
  EXPECT_FALSE(LoadItemInfo(MapFile(file)->Bytes(), items));
  ASSERT_EQ(items.size(), 65535u);
  EXPECT_EQ(std::count(items.begin(), items.end(), TItemInfo{}), 65535);
}

TEST(ItemFile, BytesInMemoryReadAsTheFileDoes) {
  const TItemInfo a = FullItem(4001), b = FullItem(7001);
  const TBytes good = EncodeItemFile({a, b});
  struct TBytesCase {
    const char* Label;
    TBytes Bytes;
    bool Loads;
    std::size_t Size;
  };
  // Size 1 in the last two cases is the item each array starts with: without a whole count the
  // load must leave it in place. The second case loses the last three bytes of a misc record,
  // CommandNo and Efficiency.
  const TBytesCase cases[] = {
      {"two records", good, true, 2},
      {"cut inside the second record", TBytes(good.begin(), good.end() - 3), false, 2},
      {"count cut short", TBytes(good.begin(), good.begin() + 11), false, 1},
      {"no bytes", {}, false, 1},
  };
  TTempDir dir;
  for (const TBytesCase& c : cases) {
    SCOPED_TRACE(c.Label);
    TArrayItemInfo fromBytes = {Sentinel}, fromFile = {Sentinel};
    const TReadStatus status = LoadItemInfo(c.Bytes, fromBytes);
    EXPECT_EQ(status.Ok(), c.Loads);
    if (!status.Ok()) {
      EXPECT_EQ(status.Error().Kind, TErrorKind::CutShort);
    }
    EXPECT_EQ(LoadItemInfo(MapFile(dir.Write("IINF.udf", c.Bytes))->Bytes(), fromFile).Ok(), c.Loads);
    ASSERT_EQ(fromBytes.size(), c.Size);
    // Holds for the failing cases too: the partial state must not depend on where the bytes came
    // from.
    EXPECT_EQ(fromBytes, fromFile);
  }
}

TEST(ItemFile, DamagedFilesNeverBreakTheLoader) {
  std::vector<TItemInfo> source;
  for (std::uint16_t code : std::initializer_list<std::uint16_t>{1001, 2001, 3001, 4001, 5001, 6001, 7001, 8001, 7680, 0}) source.push_back(FullItem(code));
  const TBytes good = EncodeItemFile(source);
  // The fixed seed gives the same damage on every run, so a failing round can be repeated.
  std::mt19937 random(1234);
  TTempDir dir;
  for (int round = 0; round < 300; ++round) {
    TBytes bytes = good;
    const int flips = 1 + static_cast<int>(random() % 6);
    for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
    // The new length is anywhere from 0 to the full size, so the cut may fall in the header, in
    // the count or in a record.
    bytes.resize(random() % (bytes.size() + 1));
    TArrayItemInfo items;
    const bool loaded = LoadItemInfo(MapFile(dir.Write("IINF.udf", bytes))->Bytes(), items).Ok();
    if (bytes.size() >= 12) {
      // The count may itself have been overwritten, so the expected size is taken from the damaged
      // bytes: 0x01 0x02 means 258 items. Whether the load succeeds is left open here, since
      // changed values can still form a complete file.
      EXPECT_EQ(items.size(), static_cast<std::size_t>(bytes[10] << 8 | bytes[11]));
    } else {
      EXPECT_FALSE(loaded);
      EXPECT_TRUE(items.empty());
    }
    // A damaged length byte can claim no more than 255, which bounds each name whatever else was
    // changed.
    for (const TItemInfo& item : items) EXPECT_LE(item.Name.size(), 255u);
  }
}

}  // namespace
