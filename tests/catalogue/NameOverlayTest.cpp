// SPDX-License-Identifier: GPL-3.0-or-later
// The name overlay's file and its use on an install: malformed files are
// refused whole by line, entries follow their records through insertions and
// go stale on a rename, and the coverage counts what is translated.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/CatalogueFixture.h"
#include "catalogue/NameOverlay.h"
#include "data/FileBytes.h"
#include "catalogue/TranslatedNames.h"

namespace {

// The span takes its length from the string's size, not from a terminator, so the reader sees
// exactly the bytes a test wrote, malformed UTF-8 included.
TReadResult<TNameOverlay> Read(const std::string& Text) {
  return ReadNameOverlay({reinterpret_cast<const std::uint8_t*>(Text.data()), Text.size()});
}

const std::string Header = "kind\tkey\tsource\ttext\n";

// The names of a catalogue with the built-in command table.
std::vector<TGameName> NamesOf(const TCatalogue& Catalogue) {
  TArrayMiscIconInfo commands;
  // The status is dropped on purpose: with no bytes the read reports Malformed but still fills the
  // table with the defaults, and those are the captions wanted here.
  ReadMiscIconInfo(commands, {});
  return InstallNames(Catalogue.Items, Catalogue.Units, commands);
}

TEST(NameOverlayFile, RefusesAMalformedFileWholeNamingTheLine) {
  // Each row breaks one rule, and Line pins where the reader must notice it. The limits are tried
  // one step beyond: 4294967296 is 2^32, unit 44 and command 255 are read in later tests while 45
  // and 256 are refused here. Comments are checked for valid UTF-8 too. A header that is missing
  // altogether is reported one past the last line: two lines of comment and blank give 3, a lone
  // byte-order mark gives 2, an empty file gives 1.
  struct TCase {
    const char* What;
    std::string Text;
    int Line;  // of the error
  } cases[] = {
      {"no header", "item\t0\tA\tB\n", 1},
      {"a header with other titles", "kind\tkey\tname\ttext\n", 1},
      {"three fields", Header + "item\t0\tA\n", 2},
      {"five fields", Header + "item\t0\tA\tB\tC\n", 2},
      {"one field", Header + "unit\n", 2},
      {"unknown kind", Header + "weapon\t0\tA\tB\n", 2},
      {"kind in capitals", Header + "Item\t0\tA\tB\n", 2},
      {"negative key", Header + "item\t-1\tA\tB\n", 2},
      {"key with a sign", Header + "item\t+1\tA\tB\n", 2},
      {"empty key", Header + "item\t\tA\tB\n", 2},
      {"hexadecimal key", Header + "item\t0x10\tA\tB\n", 2},
      {"key beyond 32 bits", Header + "item\t4294967296\tA\tB\n", 2},
      {"unit beyond the roster", Header + "unit\t45\tA\tB\n", 2},
      {"command beyond the slots", Header + "command\t256\tA\tB\n", 2},
      {"bad UTF-8 in the text", Header + "item\t0\tA\t\xff\n", 2},
      {"overlong UTF-8 in the source", Header + "item\t0\t\xc0\xaf\tB\n", 2},
      {"bad UTF-8 in a comment", Header + "# \xe3\x81\n", 2},
      {"counted past comments and empty lines", Header + "# note\n\nitem\t0\tA\tB\r\n\nunit\t1\tA\n", 6},
      {"a last line without its line end", Header + "item\t0\tA\tB\nitem\t1\tA", 3},
      {"an empty file", "", 1},
      {"only comments and empty lines", "# names\n\n", 3},
      {"only a byte-order mark", "\xEF\xBB\xBF", 2},
  };
  for (const TCase& c : cases) {
    const TReadResult<TNameOverlay> overlay = Read(c.Text);
    // An assertion that ends the test, because Error() is read next and has a meaning only for a
    // refused file.
    ASSERT_FALSE(overlay) << c.What;
    EXPECT_EQ(overlay.Error().Kind, TErrorKind::Malformed) << c.What;
    EXPECT_TRUE(overlay.Error().Detail.starts_with("line " + std::to_string(c.Line) + ": "))
        << c.What << ": " << overlay.Error().Detail;
  }
}

// Mixes CR LF and LF line ends, a byte-order mark, a comment, a blank line and a last line with no
// line end. These must neither fail the read nor leak into a field.
TEST(NameOverlayFile, ReadsEntriesAndSkipsWhatIsNoTranslation) {
  const TReadResult<TNameOverlay> overlay =
      Read("\xEF\xBB\xBF" + Header +
           "# units first\r\n"
           "unit\t0\tヒューマノイド\tHumanoid\r\n"
           "\n"
           "item\t12\tソーラーパネル\t\n"  // not translated yet
           "item\t4000000000\tソーラーパネル\tSolar panel\n"
           "command\t255\t修理\tRepair");
  ASSERT_TRUE(overlay) << overlay.Error().Detail;
  // Four entry lines went in. The one for key 12 has an empty text and is left out without an
  // error.
  ASSERT_EQ(overlay->size(), 3u);
  const TNameEntry unit = (*overlay)[0], item = (*overlay)[1], command = (*overlay)[2];
  EXPECT_EQ(unit.Kind, TNameKind::Unit);
  EXPECT_EQ(unit.Source, "ヒューマノイド");
  EXPECT_EQ(unit.Text, "Humanoid");  // no CR
  EXPECT_EQ(unit.Line, 3u);
  EXPECT_EQ(item.Kind, TNameKind::Item);
  // Above 2147483647, so the key has to be held unsigned. Unlike units and commands, an item key
  // is not checked against a highest record when the file is read.
  EXPECT_EQ(item.Key, 4000000000u);
  EXPECT_EQ(item.Line, 6u);
  EXPECT_EQ(command.Kind, TNameKind::Command);
  EXPECT_EQ(command.Key, 255u);
  EXPECT_EQ(command.Text, "Repair");
}

// A large file: a long line reads whole and the line numbers go on counting.
TEST(NameOverlayFile, ALargeFileReadsWholeWithItsLineNumbers) {
  const std::filesystem::path dir = std::filesystem::path(ZARN_TEST_TMP) / "NameOverlayFile";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "large.tsv").string();
  const std::string longText(200 * 1024, 'x');
  constexpr int Lines = 100000;
  {
    // Binary mode keeps "\n" a single byte on every platform. The stream closes at the end of this
    // block, which flushes the file before it is mapped.
    std::ofstream out(path, std::ios::binary);
    out << Header << "item\t0\tLong\t" << longText << "\n";
    for (int i = 1; i <= Lines; ++i) out << NameOverlayLine(TNameKind::Item, static_cast<std::uint32_t>(i), "Laser Mk." + std::to_string(i), "Laser " + std::to_string(i));
  }
  // The temporary that MapFile returns ends with this statement, so the entries checked below must
  // own their text rather than point into the mapped bytes.
  const TReadResult<TNameOverlay> overlay = ReadNameOverlay(MapFile(path)->Bytes());
  ASSERT_TRUE(overlay) << overlay.Error().Detail;
  ASSERT_EQ(overlay->size(), static_cast<std::size_t>(Lines) + 1);
  EXPECT_EQ((*overlay)[0].Text, longText);
  EXPECT_EQ((*overlay)[Lines].Source, "Laser Mk." + std::to_string(Lines));
  EXPECT_EQ((*overlay)[Lines].Line, static_cast<std::uint32_t>(Lines) + 2);

  // The same with one bad line at the end: refused, by its number (the model
  // names the file; see the game model's tests).
  { std::ofstream(path, std::ios::binary | std::ios::app) << "item\tlast\tA\tB\n"; }
  const TReadResult<TNameOverlay> refused = ReadNameOverlay(MapFile(path)->Bytes());
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.Error().Detail.starts_with("line " + std::to_string(Lines + 3) + ": ")) << refused.Error().Detail;
}

// A field's characters that would break the line are escaped, and read back
// as they were; a backslash before any other letter stands for itself.
TEST(NameOverlayFile, EscapedFieldsReadBackAsTheyWere) {
  // A backslash has to be doubled on writing: the name made of a backslash and "t" would otherwise
  // read back as a tab. In code page 932 the second byte of "ソ" is a backslash, but the file is
  // UTF-8, where it has no such byte and passes unchanged.
  struct TCase {
    std::string Text, Field;  // the name, and the field the file holds
    bool Written;             // the file's field is what the writer writes (not only what the reader takes)
  } cases[] = {
      {"a\tb", "a\\tb", true},       {"a\nb", "a\\nb", true},     {"a\rb", "a\\rb", true},
      {"a\\b", "a\\\\b", true},      {"\\t", "\\\\t", true},      {"\r\n", "\\r\\n", true},
      {"plain", "plain", true},      {"C:\\x", "C:\\x", false},   {"end\\", "end\\", false},
      {"ソ", "ソ", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Field);
    // The rows marked false hold a lone backslash, before "x" or at the end of the field. The
    // reader accepts that form, but the writer would double the backslash, so comparing its output
    // with Field would fail.
    if (c.Written) {
      EXPECT_EQ(EscapedNameField(c.Text), c.Field);
    }
    EXPECT_EQ(UnescapedNameField(c.Field), c.Text);
    // Checked for the lenient rows as well: the writer's spelling may differ from Field, yet both
    // must lead back to the same name.
    EXPECT_EQ(UnescapedNameField(EscapedNameField(c.Text)), c.Text);
    // Through a whole line and the reader, in the source and the text.
    const TReadResult<TNameOverlay> overlay = Read(Header + NameOverlayLine(TNameKind::Item, 3, c.Text, c.Text));
    // A tab or line feed left raw by the writer would change the number of fields or split the
    // line, and the read would fail here.
    ASSERT_TRUE(overlay) << overlay.Error().Detail;
    ASSERT_EQ(overlay->size(), 1u);
    EXPECT_EQ((*overlay)[0].Source, c.Text);
    EXPECT_EQ((*overlay)[0].Text, c.Text);
  }
}

// A message that quotes the file's bytes never carries a control character:
// a raw CR would overwrite its own line on a terminal.
TEST(NameOverlayFile, MessagesQuoteControlCharactersEscaped) {
  struct TCase {
    std::string Line, Message;
  } cases[] = {
      {"\runit\t0\tA\tB", "line 2: unknown kind \"\\runit\""},
      {"it\x1b[2Jem\t0\tA\tB", "line 2: unknown kind \"it\\x1B[2Jem\""},
      {"item\t1\x7f\tA\tB", "line 2: bad key \"1\\x7F\""},
      {"unit\t\x01\tA\tB", "line 2: bad key \"\\x01\""},
  };
  for (const TCase& c : cases) {
    const TReadResult<TNameOverlay> overlay = Read(Header + c.Line + "\n");
    ASSERT_FALSE(overlay);
    // Compares the beginning only, which leaves the message free to go on after the quoted field.
    EXPECT_TRUE(overlay.Error().Detail.starts_with(c.Message)) << overlay.Error().Detail;
    // Scans the whole message, including what follows the compared beginning. The cast matters
    // where char is signed: bytes of 0x80 and above would be negative and count as control
    // characters.
    EXPECT_FALSE(std::any_of(overlay.Error().Detail.begin(), overlay.Error().Detail.end(),
                             [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f; }));
  }
  EXPECT_EQ(QuotedForMessage("a\tb\nc"), "\"a\\tb\\nc\"");
}

TEST(NameOverlayFile, TheTemplateReadsBackAndListsEveryName) {
  // The second name contains a tab. Written raw, it would give its template line five fields, and
  // the template would be refused by its own reader.
  const TCatalogue catalogue({Item(1001, 1, "エンジンA"), Item(2001, 1, "Tab\tName"), Item(9999, 2, "どこにも")});
  const std::vector<TGameName> names = NamesOf(catalogue);
  const std::string text = NameOverlayTemplate(names);
  EXPECT_TRUE(text.starts_with(Header));
  EXPECT_NE(text.find("item\t0\tエンジンA\t\n"), std::string::npos);
  EXPECT_NE(text.find("item\t1\tTab\\tName\t\n"), std::string::npos);  // escaped, and kept
  // Command 28 has a caption of two lines, so the template holds two lines with the same key, told
  // apart by their source text.
  EXPECT_NE(text.find("command\t28\tI 搭載\t\ncommand\t28\tO 降下\t\n"), std::string::npos);
  const TReadResult<TNameOverlay> overlay = Read(text);
  ASSERT_TRUE(overlay) << overlay.Error().Detail;
  // An untouched template is a valid file that translates nothing, so it can be loaded before a
  // translator has filled in a single line.
  EXPECT_TRUE(overlay->empty());  // every text is empty
}

// The overlay a translator wrote for the names of an earlier version.
TNameOverlay Translate(const TArrayItemInfo& Items, const std::vector<std::string>& Texts) {
  std::string text = Header;
  // The key is the record's index, so the entry for record i is on line i + 2. Texts needs at
  // least as many elements as Items, and an empty text would drop its entry on reading.
  for (std::size_t i = 0; i < Items.size(); ++i)
    text += NameOverlayLine(TNameKind::Item, static_cast<std::uint32_t>(i), Cp932ToUtf8(Items[i].Name), Texts[i]);
  // The text dies with this function while the overlay lives on, which again relies on entries
  // that own their strings. The read is taken to succeed, so the names and texts passed in must
  // give valid lines.
  return *Read(text);
}

// Turns the lookups for records 0 to Count - 1 into plain strings. A null pointer means no
// translation and becomes "-", so a whole install can be compared at once.
std::vector<std::string> ItemTexts(const TTranslatedNames& Names, std::size_t Count) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < Count; ++i) texts.push_back(Names.Item(i) ? *Names.Item(i) : "-");
  return texts;
}

TEST(TranslatedNames, EntriesFollowInsertedAndReorderedRecordsAndGoStaleOnARename) {
  // Records 1 and 2 share a name and differ in their codes. The overlay stores no codes, so these
  // two can be told apart only by order and index.
  const TCatalogue before({Item(1001, 1, "エンジン"), Item(4001, 1, "レーザー"), Item(4002, 2, "レーザー"),
                           Item(5001, 1, "装甲")});
  const TNameOverlay overlay = Translate(before.Items, {"Engine", "Laser 1", "Laser 2", "Armour"});

  // In the inserted case record 2 holds "レーザー", the very name that key 2 was written for, yet it
  // must get "Laser 1" from key 1. Names that stand equally often on both sides are paired in file
  // order, and that goes before a matching index. In the last case the counts differ, two lines
  // against one record: key 1 still finds its name at record 1 and stays, and the other line, 4,
  // goes stale.
  struct TCase {
    const char* What;
    TArrayItemInfo Items;
    std::vector<std::string> Texts;  // per record, "-" for none
    // Counts the entries that ended on another index than their key. After the removal "Armour"
    // moves from key 3 to record 2 while the others stay, which gives 1.
    std::size_t Followed;
    std::vector<std::uint32_t> StaleLines;
  } cases[] = {
      {"the same install", before.Items, {"Engine", "Laser 1", "Laser 2", "Armour"}, 0, {}},
      {"a record inserted at the start",
       {Item(3001, 1, "新しい"), Item(1001, 1, "エンジン"), Item(4001, 1, "レーザー"), Item(4002, 2, "レーザー"),
        Item(5001, 1, "装甲")},
       {"-", "Engine", "Laser 1", "Laser 2", "Armour"}, 4, {}},
      {"reordered", {Item(5001, 1, "装甲"), Item(1001, 1, "エンジン"), Item(4001, 1, "レーザー"), Item(4002, 2, "レーザー")},
       {"Armour", "Engine", "Laser 1", "Laser 2"}, 4, {}},
      {"renamed",
       {Item(1001, 1, "エンジン改"), Item(4001, 1, "レーザー"), Item(4002, 2, "レーザー"), Item(5001, 1, "装甲")},
       {"-", "Laser 1", "Laser 2", "Armour"}, 0, {2}},
      // One "Laser" removed: by name it cannot be told which, so the one
      // whose record index still holds the name keeps its entry.
      {"a repeated name removed", {Item(1001, 1, "エンジン"), Item(4002, 2, "レーザー"), Item(5001, 1, "装甲")},
       {"Engine", "Laser 1", "Armour"}, 1, {4}},
  };
  for (const TCase& c : cases) {
    const TCatalogue after(c.Items);
    const TTranslatedNames names(NamesOf(after), overlay);
    EXPECT_EQ(ItemTexts(names, c.Items.size()), c.Texts) << c.What;
    EXPECT_EQ(names.Followed(), c.Followed) << c.What;
    // Stale entries are compared by their line in the file, the number a translator needs to find
    // them.
    std::vector<std::uint32_t> staleLines;
    for (const TStaleName& stale : names.Stale()) staleLines.push_back(stale.Line);
    EXPECT_EQ(staleLines, c.StaleLines) << c.What;
  }
}

TEST(TranslatedNames, StaleEntriesKeepWhatTheFileSaid) {
  const TCatalogue catalogue({Item(1001, 1, "エンジン改")});
  // Both keys exist in this install, but the sources name neither record 0 nor unit 0. A key alone
  // must not attach a text to a record whose name has changed.
  const TTranslatedNames names(NamesOf(catalogue),
                               *Read(Header + "item\t0\tエンジン\tEngine\nunit\t0\tだれ\tWho\n"));
  ASSERT_EQ(names.Stale().size(), 2u);
  EXPECT_EQ(names.Stale()[0].Kind, TNameKind::Item);
  EXPECT_EQ(names.Stale()[0].Source, "エンジン");
  EXPECT_EQ(names.Stale()[0].Text, "Engine");
  EXPECT_EQ(names.Stale()[1].Kind, TNameKind::Unit);
  EXPECT_EQ(names.Item(0), nullptr);
  EXPECT_EQ(names.Unit(0), nullptr);
}

TEST(TranslatedNames, CoverageOfACompleteAndOfATrimmedOverlay) {
  const TCatalogue catalogue({Item(1001, 1, "エンジン"), Item(4001, 1, "レーザー"), Item(9999, 1, "どこにも")});
  const std::vector<TGameName> install = NamesOf(catalogue);
  std::string complete = Header;
  // The prefix gives each name a text that is not empty; an empty one would be skipped by the
  // reader and counted as missing.
  for (const TGameName& name : install) complete += NameOverlayLine(name.Kind, name.Key, name.Source, "T:" + name.Source);
  // Trimmed: the first unit, the laser and one command line gone; one stale item line added.
  std::string trimmed = Header;
  // Counts the command lines met so far. The test below increments it only for commands, because
  // && stops earlier for other kinds, and the old value is 0 just once, so exactly the first
  // command line is dropped.
  int commandsDropped = 0;
  for (const TGameName& name : install) {
    if ((name.Kind == TNameKind::Unit && name.Key == 0) || (name.Kind == TNameKind::Item && name.Key == 1) ||
        (name.Kind == TNameKind::Command && commandsDropped++ == 0))
      continue;
    trimmed += NameOverlayLine(name.Kind, name.Key, name.Source, "T:" + name.Source);
  }
  // The catalogue has three items and none of this name, so neither key nor name finds a record
  // for this line.
  trimmed += "item\t7\tもうない\tGone\n";

  const auto counts = [&](const std::string& Text) {
    // One row holds kind, category, translated, missing and stale, as plain integers so that a
    // whole table compares in one expectation and prints readably when it fails.
    std::vector<std::vector<int>> rows;
    for (const TNameCount& row : TTranslatedNames(install, *Read(Text)).Coverage())
      rows.push_back({static_cast<int>(row.Kind), row.Category, row.Translated, row.Missing, row.Stale});
    return rows;
  };
  const int unit = static_cast<int>(TNameKind::Unit), item = static_cast<int>(TNameKind::Item),
            command = static_cast<int>(TNameKind::Command);
  const int commands = static_cast<int>(std::count_if(install.begin(), install.end(),
                                                      [](const TGameName& N) { return N.Kind == TNameKind::Command; }));
  // Guards the expectations below: with no command names at all, the command rows would prove
  // nothing.
  ASSERT_GT(commands, 40);  // the defaults' captions, pairs with two lines each
  // Fixes the order of the rows too: units, item categories 1 to 7, then category 0, then
  // commands. Empty categories keep their row. Code 1001 counts under 1, 4001 under 4, and 9999
  // under 0.
  EXPECT_EQ(counts(complete), (std::vector<std::vector<int>>{{unit, 0, UnitCount, 0, 0},
                                                             {item, 1, 1, 0, 0},
                                                             {item, 2, 0, 0, 0},
                                                             {item, 3, 0, 0, 0},
                                                             {item, 4, 1, 0, 0},
                                                             {item, 5, 0, 0, 0},
                                                             {item, 6, 0, 0, 0},
                                                             {item, 7, 0, 0, 0},
                                                             {item, 0, 1, 0, 0},
                                                             {command, 0, commands, 0, 0}}));
  // The dropped laser moves from translated to missing within category 4. The stale line matches
  // no record that could give it a category, so it is counted under 0, beside the translated 9999.
  EXPECT_EQ(counts(trimmed), (std::vector<std::vector<int>>{{unit, 0, UnitCount - 1, 1, 0},
                                                            {item, 1, 1, 0, 0},
                                                            {item, 2, 0, 0, 0},
                                                            {item, 3, 0, 0, 0},
                                                            {item, 4, 0, 1, 0},
                                                            {item, 5, 0, 0, 0},
                                                            {item, 6, 0, 0, 0},
                                                            {item, 7, 0, 0, 0},
                                                            {item, 0, 1, 0, 1},
                                                            {command, 0, commands - 1, 1, 0}}));
}

TEST(TranslatedNames, CommandLinesAndUnitsAreLookedUpByTheirKeys) {
  const TCatalogue catalogue({Item(1001, 1, "エンジン")});
  // The unit's name is converted because the catalogue holds code page 932 while the overlay is
  // UTF-8; unconverted bytes would not match as a source.
  const TTranslatedNames names(NamesOf(catalogue),
                               *Read(Header + "command\t28\tO 降下\tO Drop\nunit\t44\t" +
                                     Cp932ToUtf8(catalogue.Units[44].Name) + "\tLast\n"));
  EXPECT_EQ(names.Command(28, 0), nullptr);
  ASSERT_NE(names.Command(28, 1), nullptr);
  EXPECT_EQ(*names.Command(28, 1), "O Drop");
  ASSERT_NE(names.Unit(44), nullptr);
  EXPECT_EQ(*names.Unit(44), "Last");
  // The comparison ignores case, "Last" against "LAST". Unit 0 has no translation, so the next
  // check passes a null pointer, which must count as no match.
  EXPECT_TRUE(TranslationMatches(names.Unit(44), "LAST"));
  EXPECT_FALSE(TranslationMatches(names.Unit(0), "LAST"));
  // A default-constructed object answers lookups with null, so callers need no special case when
  // no overlay is loaded.
  EXPECT_EQ(TTranslatedNames().Item(0), nullptr);
}


// A file translated in part: where the install has more of a name than the
// file, each line goes to the record of that name nearest its key, the
// lower index of two equally near.
TEST(TranslatedNames, APartlyTranslatedNameGoesToTheNearestRecordOfThatName) {
  // The code varies and the name stays the same, so these records are alike in everything the
  // overlay can compare.
  const auto laser = [](std::uint16_t Code) { return Item(Code, 1, "レーザー"); };
  const TArrayItemInfo items = {Item(1001, 1, "エンジン"), laser(4001), Item(1002, 1, "エンジン2"), Item(1003, 1, "エンジン3"),
                                Item(1004, 1, "エンジン4"), laser(4002), Item(1005, 1, "エンジン5"), Item(1006, 1, "エンジン6"),
                                Item(1007, 1, "エンジン7"), laser(4003)};  // "レーザー" at 1, 5 and 9
  // Key 7 is 2 away from both 5 and 9 and takes 5; key 3 is 2 away from 1 and 5 and takes 1. With
  // keys 4 and 6, key 4 takes record 5 at distance 1, so key 6, which is as near to it, must
  // choose between 9 at distance 3 and 1 at distance 5, and takes 9. No row has three lines,
  // because equal counts would be paired in file order instead.
  struct TCase {
    const char* What;
    std::vector<std::uint32_t> Keys;  // one "レーザー" line per key, text "L<key>"
    std::vector<std::string> Texts;   // at records 1, 5 and 9; "-" for none
  } cases[] = {
      {"nearest above", {4}, {"-", "L4", "-"}},
      {"nearest below", {8}, {"-", "-", "L8"}},
      {"equally near two records after it: the lower", {7}, {"-", "L7", "-"}},
      {"equally near: the lower index", {3}, {"L3", "-", "-"}},
      {"at its key", {5}, {"-", "L5", "-"}},
      {"beyond the file", {400}, {"-", "-", "L400"}},
      {"two lines, the second takes the next nearest", {4, 6}, {"-", "L4", "L6"}},
      {"two lines out of file order", {8, 0}, {"L0", "-", "L8"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    std::string text = Header;
    for (const std::uint32_t key : c.Keys) text += NameOverlayLine(TNameKind::Item, key, "レーザー", "L" + std::to_string(key));
    const TCatalogue catalogue(items);
    const TTranslatedNames names(NamesOf(catalogue), *Read(text));
    const std::vector<std::string> all = ItemTexts(names, items.size());
    EXPECT_EQ((std::vector<std::string>{all[1], all[5], all[9]}), c.Texts);
    // Every line finds a place while a record of its name is free, however far off: key 400 lies
    // far beyond the ten records and still goes to record 9.
    EXPECT_TRUE(names.Stale().empty());
  }
}

TEST(TranslatedNames, DuplicateKeysUseTheFirstLineAndAreListedApart) {
  const TCatalogue catalogue({Item(1001, 1, "エンジン"), Item(4001, 1, "レーザー")});
  const TTranslatedNames names(NamesOf(catalogue), *Read(Header +
                                                         "item\t0\tエンジン\tEngine\n"
                                                         "item\t1\tレーザー\tLaser\n"
                                                         "item\t0\tエンジン\tMotor\n"
                                                         "item\t0\tほか\tOther\n"
                                                         "command\t28\tI 搭載\tI Board\n"
                                                         "command\t28\tO 降下\tO Drop\n"  // the slot's second line: no duplicate
                                                         "command\t28\tO 降下\tO Down\n"));
  ASSERT_NE(names.Item(0), nullptr);
  EXPECT_EQ(*names.Item(0), "Engine");
  EXPECT_EQ(*names.Item(1), "Laser");
  ASSERT_NE(names.Command(28, 1), nullptr);
  EXPECT_EQ(*names.Command(28, 1), "O Drop");
  // Repeated lines are left out before matching, so "Other", whose source names no record, is
  // reported as a duplicate and not as stale.
  EXPECT_TRUE(names.Stale().empty());
  ASSERT_EQ(names.Duplicates().size(), 2u);
  EXPECT_EQ(names.Duplicates()[0].Kind, TNameKind::Item);
  EXPECT_EQ(names.Duplicates()[0].Key, 0u);
  // The list starts with the line that was used, followed by the ones that were passed over.
  EXPECT_EQ(names.Duplicates()[0].Lines, (std::vector<std::uint32_t>{2, 4, 5}));
  EXPECT_EQ(names.Duplicates()[1].Kind, TNameKind::Command);
  EXPECT_EQ(names.Duplicates()[1].Lines, (std::vector<std::uint32_t>{7, 8}));
}

// Captions as the window's Misc table shows them, line by line.
TEST(TranslatedNames, CaptionsAreShownLineByLine) {
  const TCatalogue catalogue({Item(1001, 1, "エンジン")});
  const TTranslatedNames names(NamesOf(catalogue), *Read(Header + "command\t28\tO 降下\tO Drop\ncommand\t4\tD 自爆\tD Self-Destruct\n"));
  // Captions are handed over in the game's code page 932. The cases keep references to these two
  // strings, so both must outlive the table.
  const std::string pair = Utf8ToCp932("I 搭載\r\nO 降下"), single = Utf8ToCp932("D 自爆");
  // With Both, a caption of one line puts the original below the translation, while a caption of
  // two lines joins them with " / " so that it stays two lines high. A line without a translation
  // is shown once. The lookup goes by slot and not by text: the same caption is translated in slot
  // 4 and left as it is in slot 5.
  struct TCase {
    const std::string& Caption;
    int Slot;
    TNameDisplay Display;
    std::string Shown;  // UTF-8
  } cases[] = {
      {pair, 28, TNameDisplay::Game, "I 搭載\r\nO 降下"},
      {pair, 28, TNameDisplay::Translation, "I 搭載\r\nO Drop"},
      {pair, 28, TNameDisplay::Both, "I 搭載\r\nO Drop / O 降下"},
      {single, 4, TNameDisplay::Translation, "D Self-Destruct"},
      {single, 4, TNameDisplay::Both, "D Self-Destruct\r\nD 自爆"},
      {single, 5, TNameDisplay::Both, "D 自爆"},  // a slot without a translation
  };
  for (const TCase& c : cases) EXPECT_EQ(Cp932ToUtf8(ShownCaption(c.Caption, names, c.Slot, c.Display)), c.Shown) << c.Shown;
  // One pointer per caption line, null where that line has no translation, so positions still
  // match the caption. If no line has one, the result is empty instead of a list of nulls, as the
  // next check shows.
  EXPECT_EQ(CaptionTranslation(pair, names, 28), (std::vector<const std::string*>{nullptr, names.Command(28, 1)}));
  EXPECT_TRUE(CaptionTranslation(single, names, 5).empty());
}

}  // namespace
