// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "data/ZarnStream.h"
#include "data/FileBytes.h"
#include "tools/writers/ArchiveWriter.h"
#include "support/PeakMemory.h"
#include "support/TempDir.h"

namespace {

// Builds small archives whose filler bytes depend on their file position, so an entry's content
// proves where it was read from. The fixture writes them to a temporary directory and opens them
// as files, while some tests open the same bytes from memory and expect equal results. Between
// them the tests cover the table, name lookup, reads that end with the file, refused counts and
// shared reading. The table is a 4-byte count and 17-byte records, so three records end at 55,
// where the filler begins.
constexpr std::int32_t TableEnd3 = 4 + 17 * 3;
// The end record's offset and so the archive's full size: 55 table bytes and 345 of filler.
constexpr std::int32_t FileEnd = 400;

// The cast keeps the low 8 bits, so position 100 gives 703, stored as 191. As 7 is odd, two
// positions less than 256 apart never share a value, and a read that is off by a little always
// shows.
std::uint8_t PatternByte(std::int64_t Position) { return static_cast<std::uint8_t>(Position * 7 + 3); }

// Filler bytes from `From` up to `To`, each telling its own file position.
TBytes Pattern(std::int32_t From, std::int32_t To) {
  TBytes bytes;
  for (std::int32_t p = From; p < To; ++p) bytes.push_back(PatternByte(p));
  return bytes;
}

// Three records, offsets 100, 150 and 400: entries A.XPF (50 bytes) and b.jpg (250).
TBytes ThreeRecordArchive() {
  // The filler has to start at the table's end, or its values would no longer match their file
  // positions. Bytes 55 to 99 belong to no entry.
  return BuildRawArchive(3, {{100, "A.XPF"}, {150, "b.jpg"}, {FileEnd, "END"}}, Pattern(TableEnd3, FileEnd));
}

// GoogleTest makes a new fixture object for each test, so tests can use the same file names
// without meeting each other's files.
class ZarnStreamTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& Name, const TBytes& Bytes) {
    const std::string path = dir / Name;
    WriteBytes(path, Bytes);
    return path;
  }
  // For bytes that must open, since the result is dereferenced either way. The check is an EXPECT
  // because GoogleTest's ASSERT macros need a function that returns void.
  TZarnStream OpenBytes(const std::string& Name, const TBytes& Bytes) {
    TReadResult<TZarnStream> archive = OpenZarnStreamFile(Write(Name, Bytes));
    EXPECT_TRUE(archive.Ok()) << (archive.Ok() ? "" : archive.Error().Detail);
    return std::move(*archive);
  }
  TZarnStream OpenThree() { return OpenBytes("three.dat", ThreeRecordArchive()); }
  // The entry's place in the table, or -1 for none.
  static int Place(const TZarnStream& Archive, const TZarnStreamIndex* Entry) {
    // The entry must come from this same archive: subtracting pointers into two different arrays
    // is undefined.
    return Entry == nullptr ? -1 : static_cast<int>(Entry - Archive.Index().data());
  }

  TTempDir dir;
};

TEST_F(ZarnStreamTest, ReadsTheTable) {
  const TZarnStream archive = OpenThree();
  EXPECT_EQ(archive.ArchiveSize(), FileEnd);
  // Three records make two entries, as the last one only marks where the entry before it ends. A
  // size is the next offset less the entry's own: 150 - 100 = 50 and 400 - 150 = 250.
  ASSERT_EQ(archive.Index().size(), 2u);
  EXPECT_EQ(archive.Index()[0].NameText(), "A.XPF");
  EXPECT_EQ(archive.Index()[0].Offset, 100);
  EXPECT_EQ(archive.Index()[0].Size, 50);
  EXPECT_EQ(archive.Index()[1].NameText(), "b.jpg");
  EXPECT_EQ(archive.Index()[1].Offset, 150);
  EXPECT_EQ(archive.Index()[1].Size, 250);
}

TEST_F(ZarnStreamTest, LooksNamesUpWithoutRegardToCase) {
  // Each miss catches a comparison that is too loose in its own way: a bare prefix, a trailing
  // space, an empty name, and a name of 17 characters where the field holds 13.
  const struct {
    const char* name;
    int place;  // in the table; -1: none
  } cases[] = {
      {"A.XPF", 0},
      {"a.xpf", 0},
      {"B.JPG", 1},
      {"b.jpg", 1},
      {"END", -1},  // the end record is no entry
      {"A.XP", -1},
      {"A.XPF ", -1},
      {"", -1},
      {"A.XPF.LONGER.NAME", -1},
  };
  const TZarnStream archive = OpenThree();
  for (const auto& c : cases) EXPECT_EQ(Place(archive, archive.FindFile(c.name)), c.place) << c.name;
}

TEST_F(ZarnStreamTest, EntriesAreTheirBytesAndNoMore) {
  const TZarnStream archive = OpenThree();
  const TZarnStreamIndex* a = archive.FindFile("A.XPF");
  const TZarnStreamIndex* b = archive.FindFile("B.JPG");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(archive.ReadEntry(*a), Pattern(100, 150));
  EXPECT_EQ(archive.ReadEntry(*b), Pattern(150, 400));
  // The reused buffer's earlier bytes do not survive.
  TBytes bytes(1000, 0xEE);
  // The buffer comes in with 1000 bytes, so the call must also shrink it to the entry's 50.
  archive.ReadEntry(*a, bytes);
  EXPECT_EQ(bytes, Pattern(100, 150));
}

// Whether two archives hold the same bytes: from mapped files (one past a
// few pages) or from buffers, and a single byte apart at the very end.
TEST_F(ZarnStreamTest, SameBytesComparesEveryByte) {
  const TBytes big = BuildArchive({{"A.XPF", TBytes(300 * 1024, 7)}, {"B.XPF", {1, 2, 3}}});
  TBytes changed = big;
  // The last byte is the 3 that ends B.XPF, and it becomes 2. The sizes stay equal, so only a
  // comparison that reaches the very end can tell the two apart.
  changed.back() ^= 1;
  const TZarnStream first = OpenBytes("first.dat", big), second = OpenBytes("second.dat", big);
  const TZarnStream other = OpenBytes("other.dat", changed), three = OpenThree();
  EXPECT_TRUE(first.SameBytes(second));
  EXPECT_FALSE(first.SameBytes(other));
  EXPECT_FALSE(first.SameBytes(three));
  const TZarnStream inMemory = std::move(*TZarnStream::Open(TFileBytes(big)));
  EXPECT_TRUE(inMemory.SameBytes(first));
  // The temporary archive lives until the end of the full expression, so it outlasts the
  // comparison.
  EXPECT_TRUE(inMemory.SameBytes(*TZarnStream::Open(TFileBytes(big))));
  EXPECT_FALSE(inMemory.SameBytes(*TZarnStream::Open(TFileBytes(changed))));
}

TEST_F(ZarnStreamTest, FirstOfTwoEqualNamesWins) {
  const TZarnStream archive =
      OpenBytes("dup.dat", BuildRawArchive(4, {{100, "SAME.XPF"}, {110, "same.xpf"}, {130, "X"}, {160, "END"}},
                                           Pattern(4 + 17 * 4, 160)));
  const TZarnStreamIndex* same = archive.FindFile("Same.Xpf");
  EXPECT_EQ(Place(archive, same), 0);
  ASSERT_NE(same, nullptr);
  // 110 - 100: the size comes from the next record, even though that one has the same name.
  EXPECT_EQ(same->Size, 10);
  // The hidden duplicate still takes up place 1, so X stays at 2.
  EXPECT_EQ(Place(archive, archive.FindFile("X")), 2);
}

// A record's 17 bytes are a 4-byte offset and a 13-byte name, so a name of 13 characters leaves no
// room for a closing zero.
TEST_F(ZarnStreamTest, ThirteenByteNameHasNoTerminator) {
  const std::string thirteen = "ABCDEFGH.IJKL";
  ASSERT_EQ(thirteen.size(), 13u);
  const TZarnStream archive = OpenBytes(
      "long.dat", BuildRawArchive(3, {{60, thirteen}, {70, "ABCDEFGH.IJK"}, {90, "END"}}, Pattern(4 + 17 * 3, 90)));
  // Compared with an explicit length, because a C string function would run on past the field.
  EXPECT_EQ(std::memcmp(archive.Index()[0].Name, thirteen.data(), 13), 0);
  EXPECT_EQ(archive.Index()[0].NameText(), thirteen);
  EXPECT_EQ(Place(archive, archive.FindFile("abcdefgh.ijkl")), 0);
  // This name is the first 12 characters of entry 0, so the lookup must compare lengths too or it
  // would stop at 0.
  EXPECT_EQ(Place(archive, archive.FindFile("ABCDEFGH.IJK")), 1);
  EXPECT_EQ(Place(archive, archive.FindFile("ABCDEFGH.IJKLM")), -1);
}

TEST_F(ZarnStreamTest, ShiftJisNamesCompareOnlySingleByteLetters) {
  // 0x83 0x61 is a double-byte character; its 0x61 must not turn into 'A'.
  const TZarnStream archive = OpenBytes(
      "sjis.dat", BuildRawArchive(3, {{60, "\x83\x61.jpg"}, {70, "\x83\x41.JPG"}, {90, "END"}}, Pattern(4 + 17 * 3, 90)));
  EXPECT_EQ(Place(archive, archive.FindFile("\x83\x61.JPG")), 0);
  // If the second byte were folded, both entries would have the same name and the first would win,
  // giving 0 here.
  EXPECT_EQ(Place(archive, archive.FindFile("\x83\x41.jpg")), 1);
}

TEST_F(ZarnStreamTest, OddOffsetsNeverReadOutsideTheFile) {
  const struct {
    const char* description;
    std::int32_t offset;
    std::int32_t next;
    // The next offset less this one, held to 32 bits: INT_MAX - INT_MIN is 4294967295 and becomes
    // INT_MAX. A negative difference is kept, as 70 - 80 gives -10.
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
    SCOPED_TRACE(c.description);
    const TZarnStream archive =
        OpenBytes("odd.dat", BuildRawArchive(2, {{c.offset, "ODD"}, {c.next, "END"}}, Pattern(4 + 17 * 2, 200)));
    // Found, with the size the table gives it, even when that makes it absent for a sprite.
    const TZarnStreamIndex* entry = archive.FindFile("odd");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Size, c.size);
    // The entry from -50 to 10 is empty as well, though its last 10 bytes would fall inside the
    // file: a start before the file is not moved up to 0.
    EXPECT_TRUE(archive.ReadEntry(*entry).empty());
  }
}

// Cut must not be larger than the size, since the unsigned subtraction would wrap to a huge
// length. The bytes are taken by value, so the caller's own stay whole.
TBytes CutShort(TBytes Bytes, std::size_t Cut) {
  Bytes.resize(Bytes.size() - Cut);
  return Bytes;
}

TEST_F(ZarnStreamTest, RefusesBadCountsAndCutTables) {
  const struct {
    const char* description;
    TBytes bytes;
    // A count below 2 is Malformed whatever follows it, while a count that needs more table than
    // there is gives CutShort. Five records need 4 + 17 * 5 = 89 bytes, for example, and three
    // supply only 55.
    TErrorKind reason;
  } cases[] = {
      {"empty file", {}, TErrorKind::CutShort},
      {"count cut short", {3, 0, 0}, TErrorKind::CutShort},
      {"N = 0", BuildRawArchive(0, {}), TErrorKind::Malformed},
      {"N = 1", BuildRawArchive(1, {{21, "END"}}, {1, 2, 3}), TErrorKind::Malformed},
      {"N = -1", BuildRawArchive(-1, {{100, "A"}, {200, "END"}}, TBytes(200)), TErrorKind::Malformed},
      {"most negative N", BuildRawArchive(INT_MIN, {{100, "A"}, {200, "END"}}, TBytes(200)), TErrorKind::Malformed},
      {"table cut inside a record", CutShort(BuildRawArchive(3, {{100, "A"}, {150, "B"}, {400, "END"}}), 5),
       TErrorKind::CutShort},
      {"count larger than the records", BuildRawArchive(5, {{100, "A"}, {150, "B"}, {160, "END"}}),
       TErrorKind::CutShort},
      {"huge N in a tiny file", BuildRawArchive(INT_MAX, {{100, "A"}, {200, "END"}}), TErrorKind::CutShort},
      {"N just past what the file holds", BuildRawArchive(100000000, {}, TBytes(17 * 1000)), TErrorKind::CutShort},
  };
  // Taken before the loop so that only growth caused by the cases is measured.
  const long residentBefore = PeakResidentKiB();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const std::string path = Write("bad.dat", c.bytes);
    const TReadResult<TZarnStream> fromFile = OpenZarnStreamFile(path);
    ASSERT_FALSE(fromFile.Ok());
    EXPECT_EQ(fromFile.Error().Kind, c.reason);
    EXPECT_NE(fromFile.Error().Detail.find("bad.dat"), std::string::npos) << fromFile.Error().Detail;
    // Bytes in memory have no file name to report, so only the kind of error is compared here.
    const TReadResult<TZarnStream> fromMemory = TZarnStream::Open(TFileBytes(c.bytes));
    ASSERT_FALSE(fromMemory.Ok());
    EXPECT_EQ(fromMemory.Error().Kind, c.reason);
  }
  // A forged count must not make the reader allocate for it.
  EXPECT_LT(PeakResidentKiB() - residentBefore, 64 * 1024);
}

TEST_F(ZarnStreamTest, MissingFileCannotBeOpened) {
  const TReadResult<TZarnStream> archive = OpenZarnStreamFile(dir / "missing.dat");
  ASSERT_FALSE(archive.Ok());
  EXPECT_EQ(archive.Error().Kind, TErrorKind::CannotOpen);
  EXPECT_NE(archive.Error().Detail.find("missing.dat"), std::string::npos) << archive.Error().Detail;
  // POSIX lets a directory be opened for reading, so refusing one needs a case of its own.
  const TReadResult<TZarnStream> folder = OpenZarnStreamFile(dir.Path());
  ASSERT_FALSE(folder.Ok());
  EXPECT_EQ(folder.Error().Kind, TErrorKind::CannotOpen);
}

TEST_F(ZarnStreamTest, AnArchiveInMemoryReadsAsItsFileDoes) {
  const TBytes bytes = BuildRawArchive(4, {{100, "SAME.XPF"}, {110, "b.jpg"}, {130, "X"}, {160, "END"}},
                                       Pattern(4 + 17 * 4, 150));  // the last entry cut by the file's end
  const TZarnStream fromFile = OpenBytes("same.dat", bytes);
  const TReadResult<TZarnStream> fromMemory = TZarnStream::Open(TFileBytes(bytes));
  ASSERT_TRUE(fromMemory.Ok());
  EXPECT_EQ(fromMemory->ArchiveSize(), fromFile.ArchiveSize());
  ASSERT_EQ(fromMemory->Index().size(), fromFile.Index().size());
  for (const char* name : {"same.xpf", "B.JPG", "x", "END"}) {
    SCOPED_TRACE(name);
    const TZarnStreamIndex* inFile = fromFile.FindFile(name);
    const TZarnStreamIndex* inMemory = fromMemory->FindFile(name);
    // The two must agree on a miss as well, which the end record's name brings about.
    ASSERT_EQ(inFile == nullptr, inMemory == nullptr);
    if (inFile == nullptr) continue;
    EXPECT_EQ(Place(fromFile, inFile), Place(*fromMemory, inMemory));
    EXPECT_EQ(fromFile.ReadEntry(*inFile), fromMemory->ReadEntry(*inMemory));
  }
  // X claims 130 to 160 but the bytes stop at 150, so 20 of its 30 come back.
  EXPECT_EQ(fromMemory->ReadEntry(*fromMemory->FindFile("X")), Pattern(130, 150));
}

TEST_F(ZarnStreamTest, ReadEntryHandsOutTheEntrysBytesClampedToTheFile) {
  // b.jpg claims 250 bytes from 150; the file is cut so that only some are there.
  const struct {
    const char* description;
    std::size_t fileCut;  // bytes taken off the archive's end
    const char* name;
    TBytes expected;
  } cases[] = {
      {"whole entry", 0, "A.XPF", Pattern(100, 150)},
      {"last entry", 0, "b.jpg", Pattern(150, 400)},
      {"file ends inside the entry", 50, "b.jpg", Pattern(150, 350)},
      {"file ends at the entry's start", 250, "b.jpg", {}},
      {"entry wholly beyond the file", 260, "b.jpg", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    // Of 400 bytes, a cut of 50 leaves 350, one of 250 leaves 150, which is just where b.jpg
    // starts, and one of 260 leaves 140. The 55-byte table outlasts each cut, so the archive still
    // opens.
    const TZarnStream archive = OpenBytes("cut.dat", CutShort(ThreeRecordArchive(), c.fileCut));
    const TZarnStreamIndex* entry = archive.FindFile(c.name);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(archive.ReadEntry(*entry), c.expected);
  }
}

// An archive is never changed by reading it, so threads may share one.
TEST_F(ZarnStreamTest, ThreadsShareOneArchive) {
  std::vector<TArchiveEntry> entries;
  // Lengths run from 100 to 163 and each entry is filled with its own number, so a mixed-up read
  // shows in both length and content.
  for (int k = 0; k < 64; ++k) entries.push_back({"E" + std::to_string(k), TBytes(100 + k, static_cast<std::uint8_t>(k))});
  const TZarnStream archive = OpenBytes("many.dat", BuildArchive(entries));
  std::atomic<int> mismatches{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 4; ++t) {
    // The thread number is copied because the loop changes it while the threads run. Everything
    // else is held by reference and must outlive them, which the joins below ensure.
    readers.emplace_back([&, t] {
      for (int round = 0; round < 50; ++round) {
        for (int k = 0; k < 64; ++k) {
          // 7 has no factor in common with 64, so each round visits every entry once. The other
          // terms shift the start: in round 0 the threads begin at entries 0, 13, 26 and 39.
          const int which = (k * 7 + t * 13 + round) % 64;
          const TZarnStreamIndex* entry = archive.FindFile("e" + std::to_string(which));
          if (entry == nullptr || archive.ReadEntry(*entry) != entries[static_cast<std::size_t>(which)].Data)
            ++mismatches;
        }
      }
    });
  }
  // The joins must come before the check, as the count is final only then, and destroying a thread
  // that is still joinable ends the program.
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(mismatches, 0);
}

TEST(ZarnStreamIndex, ParsedFromBytesAsOpenReadsIt) {
  const TBytes bytes = ThreeRecordArchive();
  const TReadResult<TZarnStreamIndexes> parsed = ReadZarnStreamIndex(bytes, FileEnd);
  ASSERT_TRUE(parsed.Ok());
  const TZarnStreamIndexes& index = *parsed;
  ASSERT_EQ(index.size(), 2u);
  // Making a string from the raw field needs a closing zero, which is there only because this name
  // is shorter than 13 bytes.
  EXPECT_EQ(std::string(index[0].Name), "A.XPF");
  EXPECT_EQ(index[0].Offset, 100);
  EXPECT_EQ(index[0].Size, 50);
  EXPECT_EQ(std::string(index[1].Name), "b.jpg");
  EXPECT_EQ(index[1].Offset, 150);
  EXPECT_EQ(index[1].Size, 250);
  // The table alone is enough; what follows it is not looked at.
  const TReadResult<TZarnStreamIndexes> fromTable =
      ReadZarnStreamIndex(std::span<const std::uint8_t>(bytes.data(), TableEnd3), FileEnd);
  ASSERT_TRUE(fromTable.Ok());
  ASSERT_EQ(fromTable->size(), 2u);
  // Still 400 - 150: sizes come from the table's offsets, not from the data after it.
  EXPECT_EQ((*fromTable)[1].Size, 250);
}

TEST(ZarnStreamIndex, RefusesCountsAndTablesThatCannotBe) {
  const TBytes three = ThreeRecordArchive();
  const struct {
    const char* description;
    TBytes bytes;
    // Given apart from the bytes, and checked against the table too: with 54 the 55-byte table is
    // refused although all its bytes are there.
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
    EXPECT_FALSE(ReadZarnStreamIndex(c.bytes, c.fileSize).Ok()) << c.description;
  }
}

TEST(ArchiveWriter, WellFormedLayout) {
  const TBytes bytes = BuildArchive({{"A.XPF", {1, 2}}, {"ABCDEFGHIJKLM", {}}, {"C", {9}}}, "FIN");
  // The end record counts as one of the four, so the data starts at 72 and the archive is 75 bytes
  // long.
  const std::int32_t table = 4 + 17 * 4;
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(table + 3));
  auto le32 = [&](std::size_t At) { return bytes[At] | bytes[At + 1] << 8 | bytes[At + 2] << 16 | bytes[At + 3] << 24; };
  EXPECT_EQ(le32(0), 4);
  // 72, 74, 74 and 75: the empty entry adds no data, so it shares its offset with the one after
  // it.
  const std::int32_t offsets[] = {table, table + 2, table + 2, table + 3};
  const std::string names[] = {"A.XPF", "ABCDEFGHIJKLM", "C", "FIN"};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(le32(4 + 17 * k), offsets[k]) << k;
    // A record starts at 4 + 17 * k with its offset, which puts the name 4 bytes further on, at 8
    // + 17 * k.
    const std::string field(bytes.begin() + 8 + 17 * k, bytes.begin() + 8 + 17 * k + 13);
    EXPECT_EQ(field, names[k] + std::string(13 - names[k].size(), '\0')) << k;
  }
  EXPECT_EQ(bytes[table], 1);
  EXPECT_EQ(bytes[table + 2], 9);
  // 14 characters, one more than the name field holds.
  EXPECT_THROW(BuildArchive({{"FOURTEEN.CHARS", {}}}), std::invalid_argument);
  TBytes numbers;
  AppendLE16(numbers, 0x1234);
  AppendBE16(numbers, 0x1234);
  AppendLE32(numbers, 0x89ABCDEF);
  EXPECT_EQ(numbers, (TBytes{0x34, 0x12, 0x12, 0x34, 0xEF, 0xCD, 0xAB, 0x89}));
}

}  // namespace

#ifndef _WIN32
namespace {

// Whether the process maps the file: what Linux lists in /proc/self/maps.
bool IsMapped(const std::string& Path) {
  // The path must be absolute, as the kernel lists it, or no line will match. Where this file does
  // not exist the stream fails, the loop never runs and the answer is false.
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.ends_with(" " + Path)) return true;
  return false;
}

// An archive reads its file and never maps it: the window keeps its
// archives while a modder may rewrite them in place, and a read of a file
// cut short under it comes back short, where a mapping's page would fault.
TEST_F(ZarnStreamTest, AFileCutShortUnderAnOpenArchiveReadsShort) {
  const std::string path = Write("cut.dat", ThreeRecordArchive());
  const TReadResult<TZarnStream> archive = OpenZarnStreamFile(path);
  ASSERT_TRUE(archive.Ok());
  EXPECT_EQ(archive->ReadEntry(archive->Index()[0]), Pattern(100, 150));
  EXPECT_FALSE(IsMapped(path));
  // 120 lies inside the first entry (100 to 150) and before the start of the second (150), so one
  // call tests both a short read and an empty one.
  std::filesystem::resize_file(path, 120);
  // The index keeps the size of 50 it got on opening, yet only the 20 bytes still in the file come
  // back.
  EXPECT_EQ(archive->ReadEntry(archive->Index()[0]), Pattern(100, 120));
  EXPECT_TRUE(archive->ReadEntry(archive->Index()[1]).empty());
  EXPECT_FALSE(IsMapped(path));
}

}  // namespace
#endif
