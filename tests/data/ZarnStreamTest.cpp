#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "data/ZarnStream.h"
#include "tools/writers/ArchiveWriter.h"
#include "support/PeakMemory.h"
#include "support/TempDir.h"

namespace {

constexpr std::int32_t TableEnd3 = 4 + 17 * 3;
constexpr std::int32_t FileEnd = 400;

std::uint8_t PatternByte(std::int64_t position) { return static_cast<std::uint8_t>(position * 7 + 3); }

// Filler bytes from `from` up to `to`, each telling its own file position.
TBytes Pattern(std::int32_t from, std::int32_t to) {
  TBytes bytes;
  for (std::int32_t p = from; p < to; ++p) bytes.push_back(PatternByte(p));
  return bytes;
}

// Three records, offsets 100, 150 and 400: entries A.XPF (50 bytes) and b.jpg (250).
TBytes ThreeRecordArchive() {
  return BuildRawArchive(3, {{100, "A.XPF"}, {150, "b.jpg"}, {FileEnd, "END"}}, Pattern(TableEnd3, FileEnd));
}

class ZarnStreamTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const TBytes& bytes) {
    const std::string path = dir / name;
    WriteBytes(path, bytes);
    return path;
  }
  // An open archive denies others writing (on Windows the system enforces it),
  // so the archive lets go of its file before the file is written again.
  void OpenThree() {
    archive.Close();
    archive.Open(Write("three.dat", ThreeRecordArchive()));
  }

  TTempDir dir;
  TZarnStream archive;
};

TEST_F(ZarnStreamTest, FreshObjectIsClosed) {
  std::uint8_t byte = 0;
  EXPECT_EQ(archive.Stream, nullptr);
  EXPECT_EQ(archive.ArchiveSize, 0);
  EXPECT_TRUE(archive.Index.empty());
  EXPECT_EQ(archive.Current, -1);
  EXPECT_EQ(archive.FindFile("A.XPF"), 0);
  EXPECT_EQ(archive.ReadBuf(&byte, 1), 0);
  archive.SeekFile(5);
  EXPECT_EQ(archive.FilePos(), 0);
  EXPECT_EQ(archive.FileSize(), 0);
}

TEST_F(ZarnStreamTest, ReadsTheTable) {
  OpenThree();
  EXPECT_EQ(archive.ArchiveSize, FileEnd);
  ASSERT_EQ(archive.Index.size(), 2u);
  EXPECT_EQ(std::string(archive.Index[0].Name), "A.XPF");
  EXPECT_EQ(archive.Index[0].Offset, 100);
  EXPECT_EQ(archive.Index[0].Size, 50);
  EXPECT_EQ(std::string(archive.Index[1].Name), "b.jpg");
  EXPECT_EQ(archive.Index[1].Offset, 150);
  EXPECT_EQ(archive.Index[1].Size, 250);
  EXPECT_EQ(archive.Current, -1);
  EXPECT_EQ(archive.Stream->Position(), 0);
}

TEST_F(ZarnStreamTest, FreshArchiveHasNothingSelected) {
  OpenThree();
  std::uint8_t byte = 0;
  EXPECT_EQ(archive.ReadBuf(&byte, 1), 0);
  EXPECT_EQ(archive.FilePos(), 0);
  EXPECT_EQ(archive.FileSize(), 0);
  archive.SeekFile(120);
  EXPECT_EQ(archive.Stream->Position(), 0);
}

TEST_F(ZarnStreamTest, LooksNamesUpWithoutRegardToCase) {
  const struct {
    const char* name;
    std::int32_t result;
    std::int32_t current;
    std::int64_t position;  // file position afterwards
  } cases[] = {
      {"A.XPF", 50, 0, 100},
      {"a.xpf", 50, 0, 100},
      {"B.JPG", 250, 1, 150},
      {"b.jpg", 250, 1, 150},
      {"END", 0, -1, 0},     // the end record is no entry
      {"A.XP", 0, -1, 0},
      {"A.XPF ", 0, -1, 0},
      {"", 0, -1, 0},
      {"A.XPF.LONGER.NAME", 0, -1, 0},
  };
  for (const auto& c : cases) {
    OpenThree();
    EXPECT_EQ(archive.FindFile(c.name), c.result) << c.name;
    EXPECT_EQ(archive.Current, c.current) << c.name;
    EXPECT_EQ(archive.Stream->Position(), c.position) << c.name;
    EXPECT_EQ(archive.FilePos(), 0) << c.name;
    EXPECT_EQ(archive.FileSize(), c.result) << c.name;
  }
}

TEST_F(ZarnStreamTest, FailedLookupKeepsSelectionAndPosition) {
  OpenThree();
  ASSERT_EQ(archive.FindFile("a.xpf"), 50);
  std::uint8_t buffer[5];
  ASSERT_EQ(archive.ReadBuf(buffer, 5), 5);
  EXPECT_EQ(archive.FindFile("nothing.xpf"), 0);
  EXPECT_EQ(archive.Current, 0);
  EXPECT_EQ(archive.FilePos(), 5);
  EXPECT_EQ(archive.FileSize(), 50);
  EXPECT_EQ(archive.Stream->Position(), 105);
}

TEST_F(ZarnStreamTest, ReadsAreCutAtTheEntryEnd) {
  OpenThree();
  ASSERT_EQ(archive.FindFile("A.XPF"), 50);
  archive.SeekFile(47);
  EXPECT_EQ(archive.FilePos(), 47);
  std::uint8_t buffer[8] = {};
  EXPECT_EQ(archive.ReadBuf(buffer, 4), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(buffer[i], PatternByte(147 + i));
  EXPECT_EQ(archive.FilePos(), 50);
  std::memset(buffer, 0xAA, sizeof buffer);
  EXPECT_EQ(archive.ReadBuf(buffer, 4), 0);
  EXPECT_EQ(buffer[0], 0xAA);
  EXPECT_EQ(archive.FilePos(), 50);

  // Beyond the end, a read gives nothing; before the start it is not held back.
  archive.SeekFile(60);
  EXPECT_EQ(archive.ReadBuf(buffer, 1), 0);
  archive.SeekFile(-2);
  EXPECT_EQ(archive.ReadBuf(buffer, 4), 4);
  EXPECT_EQ(buffer[0], PatternByte(98));
  EXPECT_EQ(archive.FilePos(), 2);
}

TEST_F(ZarnStreamTest, WholeEntryAndStreamBeyondIt) {
  OpenThree();
  ASSERT_EQ(archive.FindFile("B.JPG"), 250);
  TBytes entry(300);
  EXPECT_EQ(archive.ReadBuf(entry.data(), 300), 250);
  entry.resize(250);
  EXPECT_EQ(entry, Pattern(150, 400));
  // The stream itself stops only at the end of the file.
  ASSERT_EQ(archive.FindFile("A.XPF"), 50);
  TBytes raw(80);
  EXPECT_EQ(archive.Stream->Read(raw.data(), 80), 80);
  EXPECT_EQ(raw, Pattern(100, 180));
}

TEST_F(ZarnStreamTest, FirstOfTwoEqualNamesWins) {
  archive.Open(Write("dup.dat", BuildRawArchive(4, {{100, "SAME.XPF"}, {110, "same.xpf"}, {130, "X"}, {160, "END"}},
                                                Pattern(4 + 17 * 4, 160))));
  EXPECT_EQ(archive.FindFile("Same.Xpf"), 10);
  EXPECT_EQ(archive.Current, 0);
  EXPECT_EQ(archive.FindFile("X"), 30);
}

TEST_F(ZarnStreamTest, ThirteenByteNameHasNoTerminator) {
  const std::string thirteen = "ABCDEFGH.IJKL";
  ASSERT_EQ(thirteen.size(), 13u);
  archive.Open(Write("long.dat", BuildRawArchive(3, {{60, thirteen}, {70, "ABCDEFGH.IJK"}, {90, "END"}}, Pattern(4 + 17 * 3, 90))));
  EXPECT_EQ(std::memcmp(archive.Index[0].Name, thirteen.data(), 13), 0);
  EXPECT_EQ(archive.FindFile("abcdefgh.ijkl"), 10);
  EXPECT_EQ(archive.Current, 0);
  EXPECT_EQ(archive.FindFile("ABCDEFGH.IJK"), 20);
  EXPECT_EQ(archive.Current, 1);
  EXPECT_EQ(archive.FindFile("ABCDEFGH.IJKLM"), 0);
  EXPECT_EQ(archive.Current, 1);
}

TEST_F(ZarnStreamTest, ShiftJisNamesCompareOnlySingleByteLetters) {
  // 0x83 0x61 is a double-byte character; its 0x61 must not turn into 'A'.
  archive.Open(Write("sjis.dat", BuildRawArchive(3, {{60, "\x83\x61.jpg"}, {70, "\x83\x41.JPG"}, {90, "END"}}, Pattern(4 + 17 * 3, 90))));
  EXPECT_EQ(archive.FindFile("\x83\x61.JPG"), 10);
  EXPECT_EQ(archive.Current, 0);
  EXPECT_EQ(archive.FindFile("\x83\x41.jpg"), 20);
  EXPECT_EQ(archive.Current, 1);
}

TEST_F(ZarnStreamTest, OddOffsetsNeverReadOutsideTheFile) {
  const struct {
    const char* description;
    std::int32_t offset;
    std::int32_t next;
    std::int32_t size;
  } cases[] = {
      {"entry beyond the file", 5000, 5100, 100},
      {"entry from before the file start", -50, 10, 60},
      {"falling offsets", 80, 70, -10},
      {"empty entry", 80, 80, 0},
      {"size too big for 32 bits", INT_MIN, INT_MAX, INT_MAX},
      {"entry at the very top", INT_MAX, INT_MAX, 0},
  };
  for (const auto& c : cases) {
    archive.Close();
    archive.Open(Write("odd.dat", BuildRawArchive(2, {{c.offset, "ODD"}, {c.next, "END"}}, Pattern(4 + 17 * 2, 200))));
    EXPECT_EQ(archive.FindFile("odd"), c.size) << c.description;
    EXPECT_EQ(archive.Current, 0) << c.description;  // selected, even when absent for callers
    std::uint8_t buffer[16] = {};
    EXPECT_EQ(archive.ReadBuf(buffer, sizeof buffer), 0) << c.description;
    archive.SeekFile(INT_MAX);
    EXPECT_EQ(archive.ReadBuf(buffer, sizeof buffer), 0) << c.description;
    archive.SeekFile(INT_MIN);
    EXPECT_EQ(archive.ReadBuf(buffer, sizeof buffer), 0) << c.description;
  }
}

TBytes CutShort(TBytes bytes, std::size_t cut) {
  bytes.resize(bytes.size() - cut);
  return bytes;
}

TEST_F(ZarnStreamTest, RefusesBadCountsAndCutTables) {
  const struct {
    const char* description;
    TBytes bytes;
  } cases[] = {
      {"empty file", {}},
      {"count cut short", {3, 0, 0}},
      {"N = 0", BuildRawArchive(0, {})},
      {"N = 1", BuildRawArchive(1, {{21, "END"}}, {1, 2, 3})},
      {"N = -1", BuildRawArchive(-1, {{100, "A"}, {200, "END"}}, TBytes(200))},
      {"most negative N", BuildRawArchive(INT_MIN, {{100, "A"}, {200, "END"}}, TBytes(200))},
      {"table cut inside a record", CutShort(BuildRawArchive(3, {{100, "A"}, {150, "B"}, {400, "END"}}), 5)},
      {"count larger than the records", BuildRawArchive(5, {{100, "A"}, {150, "B"}, {160, "END"}})},
      {"huge N in a tiny file", BuildRawArchive(INT_MAX, {{100, "A"}, {200, "END"}})},
      {"N just past what the file holds", BuildRawArchive(100000000, {}, TBytes(17 * 1000))},
  };
  const long residentBefore = PeakResidentKiB();
  for (const auto& c : cases) {
    const std::string path = Write("bad.dat", c.bytes);
    EXPECT_THROW(archive.Open(path), EZarnStreamError) << c.description;
    // The file stays open with an empty index until the archive is closed.
    EXPECT_NE(archive.Stream, nullptr) << c.description;
    EXPECT_TRUE(archive.Index.empty()) << c.description;
    EXPECT_EQ(archive.Current, -1) << c.description;
    EXPECT_EQ(archive.FindFile("A"), 0) << c.description;
    archive.Close();
    EXPECT_EQ(archive.Stream, nullptr) << c.description;
  }
  // A forged count must not make the reader allocate for it.
  EXPECT_LT(PeakResidentKiB() - residentBefore, 64 * 1024);
}

TEST_F(ZarnStreamTest, MissingFileRaisesTheFileOpenError) {
  OpenThree();
  ASSERT_EQ(archive.FindFile("A.XPF"), 50);
  EXPECT_THROW(archive.Open(dir / "missing.dat"), EFOpenError);
  EXPECT_EQ(archive.Stream, nullptr);
  EXPECT_TRUE(archive.Index.empty());
  EXPECT_EQ(archive.Current, -1);
  EXPECT_EQ(archive.ArchiveSize, 0);
}

TEST_F(ZarnStreamTest, CloseAndReopen) {
  OpenThree();
  ASSERT_EQ(archive.FindFile("b.jpg"), 250);
  archive.Close();
  EXPECT_EQ(archive.Stream, nullptr);
  EXPECT_EQ(archive.ArchiveSize, 0);
  EXPECT_TRUE(archive.Index.empty());
  EXPECT_EQ(archive.Current, -1);
  archive.Close();  // closing twice is harmless
  OpenThree();
  EXPECT_EQ(archive.Current, -1);
  EXPECT_EQ(archive.FindFile("b.jpg"), 250);
  // Opening again drops the selection.
  archive.Open(Write("other.dat", BuildArchive({{"ONE.BIN", {1, 2, 3}}})));
  EXPECT_EQ(archive.Current, -1);
  EXPECT_EQ(archive.FindFile("b.jpg"), 0);
  EXPECT_EQ(archive.FindFile("one.bin"), 3);
}

TEST_F(ZarnStreamTest, ReadEntryHandsOutTheSelectedEntrysBytesClampedToTheFile) {
  // b.jpg claims 250 bytes from 150; the file is cut so that only some are there.
  const struct {
    const char* description;
    std::size_t fileCut;  // bytes taken off the archive's end
    const char* select;
    TBytes expected;
  } cases[] = {
      {"whole entry", 0, "A.XPF", Pattern(100, 150)},
      {"last entry", 0, "b.jpg", Pattern(150, 400)},
      {"file ends inside the entry", 50, "b.jpg", Pattern(150, 350)},
      {"file ends at the entry's start", 250, "b.jpg", {}},
      {"entry wholly beyond the file", 260, "b.jpg", {}},
      {"nothing selected", 0, nullptr, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    archive.Close();
    archive.Open(Write("cut.dat", CutShort(ThreeRecordArchive(), c.fileCut)));
    if (c.select != nullptr) {
      ASSERT_GT(archive.FindFile(c.select), 0);
    }
    archive.SeekFile(7);  // wherever the archive stands, the entry is read from its start
    EXPECT_EQ(archive.ReadEntry(), c.expected);
  }
  archive.Close();
  EXPECT_TRUE(archive.ReadEntry().empty());
}

TEST_F(ZarnStreamTest, ReadEntryOfOddEntriesIsEmpty) {
  const struct {
    const char* description;
    std::int32_t offset;
    std::int32_t next;
  } cases[] = {
      {"falling offsets", 80, 70},
      {"empty entry", 80, 80},
      {"entry from before the file start", -50, 10},
      {"entry beyond the file", 5000, 5100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    archive.Close();
    archive.Open(Write("odd.dat", BuildRawArchive(2, {{c.offset, "ODD"}, {c.next, "END"}}, Pattern(4 + 17 * 2, 200))));
    archive.FindFile("ODD");
    ASSERT_EQ(archive.Current, 0);
    EXPECT_TRUE(archive.ReadEntry().empty());
  }
}

TEST(ZarnStreamIndex, ParsedFromBytesAsOpenReadsIt) {
  const TBytes bytes = ThreeRecordArchive();
  const TZarnStreamIndexes index = ReadZarnStreamIndex(bytes, FileEnd);
  ASSERT_EQ(index.size(), 2u);
  EXPECT_EQ(std::string(index[0].Name), "A.XPF");
  EXPECT_EQ(index[0].Offset, 100);
  EXPECT_EQ(index[0].Size, 50);
  EXPECT_EQ(std::string(index[1].Name), "b.jpg");
  EXPECT_EQ(index[1].Offset, 150);
  EXPECT_EQ(index[1].Size, 250);
  // The table alone is enough; what follows it is not looked at.
  const TZarnStreamIndexes fromTable =
      ReadZarnStreamIndex(std::span<const std::uint8_t>(bytes.data(), TableEnd3), FileEnd);
  ASSERT_EQ(fromTable.size(), 2u);
  EXPECT_EQ(fromTable[1].Size, 250);
}

TEST(ZarnStreamIndex, RefusesCountsAndTablesThatCannotBe) {
  const TBytes three = ThreeRecordArchive();
  const struct {
    const char* description;
    TBytes bytes;
    std::int64_t fileSize;
  } cases[] = {
      {"no bytes", {}, FileEnd},
      {"count cut short", {3, 0, 0}, FileEnd},
      {"N = 1", BuildRawArchive(1, {{21, "END"}}), FileEnd},
      {"N = -1", BuildRawArchive(-1, {{100, "A"}, {200, "END"}}), FileEnd},
      {"table cut inside its last record", CutShort(TBytes(three.begin(), three.begin() + TableEnd3), 1), FileEnd},
      {"file smaller than the table", three, TableEnd3 - 1},
      {"huge N", BuildRawArchive(INT_MAX, {{100, "A"}, {200, "END"}}), FileEnd},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(ReadZarnStreamIndex(c.bytes, c.fileSize), EZarnStreamError) << c.description;
  }
}

TEST(ArchiveWriter, WellFormedLayout) {
  const TBytes bytes = BuildArchive({{"A.XPF", {1, 2}}, {"ABCDEFGHIJKLM", {}}, {"C", {9}}}, "FIN");
  const std::int32_t table = 4 + 17 * 4;
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(table + 3));
  auto le32 = [&](std::size_t at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24; };
  EXPECT_EQ(le32(0), 4);
  const std::int32_t offsets[] = {table, table + 2, table + 2, table + 3};
  const std::string names[] = {"A.XPF", "ABCDEFGHIJKLM", "C", "FIN"};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(le32(4 + 17 * k), offsets[k]) << k;
    const std::string field(bytes.begin() + 8 + 17 * k, bytes.begin() + 8 + 17 * k + 13);
    EXPECT_EQ(field, names[k] + std::string(13 - names[k].size(), '\0')) << k;
  }
  EXPECT_EQ(bytes[table], 1);
  EXPECT_EQ(bytes[table + 2], 9);
  EXPECT_THROW(BuildArchive({{"FOURTEEN.CHARS", {}}}), std::invalid_argument);
  TBytes numbers;
  AppendLE16(numbers, 0x1234);
  AppendBE16(numbers, 0x1234);
  AppendLE32(numbers, 0x89ABCDEF);
  EXPECT_EQ(numbers, (TBytes{0x34, 0x12, 0x12, 0x34, 0xEF, 0xCD, 0xAB, 0x89}));
}

}  // namespace
