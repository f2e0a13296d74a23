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

TReadResult<TNameOverlay> Read(const std::string& text) {
  return ReadNameOverlay({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

const std::string Header = "kind\tkey\tsource\ttext\n";

// The names of a catalogue with the built-in command table.
std::vector<TGameName> NamesOf(const TCatalogue& catalogue) {
  TArrayMiscIconInfo commands;
  ReadMiscIconInfo(commands, {});
  return InstallNames(catalogue.Items, catalogue.Units, commands);
}

TEST(NameOverlayFile, RefusesAMalformedFileWholeNamingTheLine) {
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
  };
  for (const TCase& c : cases) {
    const TReadResult<TNameOverlay> overlay = Read(c.Text);
    ASSERT_FALSE(overlay) << c.What;
    EXPECT_EQ(overlay.Error().Kind, TErrorKind::Malformed) << c.What;
    EXPECT_TRUE(overlay.Error().Detail.starts_with("line " + std::to_string(c.Line) + ": "))
        << c.What << ": " << overlay.Error().Detail;
  }
}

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
  ASSERT_EQ(overlay->size(), 3u);
  const TNameEntry unit = (*overlay)[0], item = (*overlay)[1], command = (*overlay)[2];
  EXPECT_EQ(unit.Kind, TNameKind::Unit);
  EXPECT_EQ(unit.Source, "ヒューマノイド");
  EXPECT_EQ(unit.Text, "Humanoid");  // no CR
  EXPECT_EQ(unit.Line, 3u);
  EXPECT_EQ(item.Kind, TNameKind::Item);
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
    std::ofstream out(path, std::ios::binary);
    out << Header << "item\t0\tLong\t" << longText << "\n";
    for (int i = 1; i <= Lines; ++i) out << NameOverlayLine(TNameKind::Item, static_cast<std::uint32_t>(i), "Laser Mk." + std::to_string(i), "Laser " + std::to_string(i));
  }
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

TEST(NameOverlayFile, TheTemplateReadsBackAndListsEveryName) {
  const TCatalogue catalogue({Item(1001, 1, "エンジンA"), Item(2001, 1, "Tab\tName"), Item(9999, 2, "どこにも")});
  const std::vector<TGameName> names = NamesOf(catalogue);
  const std::string text = NameOverlayTemplate(names);
  EXPECT_TRUE(text.starts_with(Header));
  EXPECT_NE(text.find("item\t0\tエンジンA\t\n"), std::string::npos);
  EXPECT_EQ(text.find("Tab"), std::string::npos);  // a name no field can hold
  EXPECT_NE(text.find("command\t28\tI 搭載\t\ncommand\t28\tO 降下\t\n"), std::string::npos);
  const TReadResult<TNameOverlay> overlay = Read(text);
  ASSERT_TRUE(overlay) << overlay.Error().Detail;
  EXPECT_TRUE(overlay->empty());  // every text is empty
}

// The overlay a translator wrote for the names of an earlier version.
TNameOverlay Translate(const TArrayItemInfo& items, const std::vector<std::string>& texts) {
  std::string text = Header;
  for (std::size_t i = 0; i < items.size(); ++i)
    text += NameOverlayLine(TNameKind::Item, static_cast<std::uint32_t>(i), Cp932ToUtf8(items[i].Name), texts[i]);
  return *Read(text);
}

std::vector<std::string> ItemTexts(const TTranslatedNames& names, std::size_t count) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < count; ++i) texts.push_back(names.Item(i) ? *names.Item(i) : "-");
  return texts;
}

TEST(TranslatedNames, EntriesFollowInsertedAndReorderedRecordsAndGoStaleOnARename) {
  const TCatalogue before({Item(1001, 1, "エンジン"), Item(4001, 1, "レーザー"), Item(4002, 2, "レーザー"),
                           Item(5001, 1, "装甲")});
  const TNameOverlay overlay = Translate(before.Items, {"Engine", "Laser 1", "Laser 2", "Armour"});

  struct TCase {
    const char* What;
    TArrayItemInfo Items;
    std::vector<std::string> Texts;  // per record, "-" for none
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
    std::vector<std::uint32_t> staleLines;
    for (const TStaleName& stale : names.Stale()) staleLines.push_back(stale.Line);
    EXPECT_EQ(staleLines, c.StaleLines) << c.What;
  }
}

TEST(TranslatedNames, StaleEntriesKeepWhatTheFileSaid) {
  const TCatalogue catalogue({Item(1001, 1, "エンジン改")});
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
  for (const TGameName& name : install) complete += NameOverlayLine(name.Kind, name.Key, name.Source, "T:" + name.Source);
  // Trimmed: the first unit, the laser and one command line gone; one stale item line added.
  std::string trimmed = Header;
  int commandsDropped = 0;
  for (const TGameName& name : install) {
    if ((name.Kind == TNameKind::Unit && name.Key == 0) || (name.Kind == TNameKind::Item && name.Key == 1) ||
        (name.Kind == TNameKind::Command && commandsDropped++ == 0))
      continue;
    trimmed += NameOverlayLine(name.Kind, name.Key, name.Source, "T:" + name.Source);
  }
  trimmed += "item\t7\tもうない\tGone\n";

  const auto counts = [&](const std::string& text) {
    std::vector<std::vector<int>> rows;
    for (const TNameCount& row : TTranslatedNames(install, *Read(text)).Coverage())
      rows.push_back({static_cast<int>(row.Kind), row.Category, row.Translated, row.Missing, row.Stale});
    return rows;
  };
  const int unit = static_cast<int>(TNameKind::Unit), item = static_cast<int>(TNameKind::Item),
            command = static_cast<int>(TNameKind::Command);
  const int commands = static_cast<int>(std::count_if(install.begin(), install.end(),
                                                      [](const TGameName& n) { return n.Kind == TNameKind::Command; }));
  ASSERT_GT(commands, 40);  // the defaults' captions, pairs with two lines each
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
  const TTranslatedNames names(NamesOf(catalogue),
                               *Read(Header + "command\t28\tO 降下\tO Drop\nunit\t44\t" +
                                     Cp932ToUtf8(catalogue.Units[44].Name) + "\tLast\n"));
  EXPECT_EQ(names.Command(28, 0), nullptr);
  ASSERT_NE(names.Command(28, 1), nullptr);
  EXPECT_EQ(*names.Command(28, 1), "O Drop");
  ASSERT_NE(names.Unit(44), nullptr);
  EXPECT_EQ(*names.Unit(44), "Last");
  EXPECT_TRUE(TranslationMatches(names.Unit(44), "LAST"));
  EXPECT_FALSE(TranslationMatches(names.Unit(0), "LAST"));
  EXPECT_EQ(TTranslatedNames().Item(0), nullptr);
}

}  // namespace
