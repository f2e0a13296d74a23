// SPDX-License-Identifier: GPL-3.0-or-later
// zarntool site below the browser: which folders it writes and what it
// leaves alone, the same bytes from the same install, the data the page
// script relies on (sort ranks that order rows as the table model does, the
// change views' words as diff says them), and the rules the script still
// follows itself, held to the C++ by the tables of cases in tests/rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "ToolTestSupport.h"
#include "catalogue/ItemComparison.h"
#include "catalogue/ItemTableSort.h"
#include "report/Build.h"
#include "report/SiteData.h"
#include "report/SitePictureFiles.h"
#include "game/GameLocation.h"
#include "support/TempDir.h"
#include "zarntool/SiteWriter.h"
#include "zarntool/ToolError.h"

namespace {

namespace fs = std::filesystem;

// The bytes are the text's own, one for one, with no terminating zero, so ReadText gives the same
// string back once the file is written.
TSiteFile SiteText(const std::string& Name, const std::string& Text) { return {Name, {Text.begin(), Text.end()}}; }

// Reads in binary mode so that the bytes compare as stored. A path that cannot be opened gives an
// empty string rather than an error, so expect some non-empty text when a file has to exist.
std::string ReadText(const fs::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The parent folders are made first because an ofstream creates none. An existing file is
// overwritten, and the temporary stream closes at the end of its statement, so the bytes can be
// read by the next call.
void PutText(const fs::path& Path, const std::string& Text) {
  fs::create_directories(Path.parent_path());
  std::ofstream(Path, std::ios::binary) << Text;
}

// Every entry under a folder, links as links, with a regular file's bytes.
std::map<std::string, std::string> SiteTree(const fs::path& Dir) {
  std::map<std::string, std::string> tree;
  // The iterator's default options do not descend into a link to a folder, so a link out of the
  // tree is recorded as a link and what lies behind it is not walked from there.
  for (auto it = fs::recursive_directory_iterator(Dir); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = fs::relative(it->path(), Dir).generic_string();
    // This has to be asked first: is_regular_file follows links, so a link to a file would
    // otherwise be recorded as the bytes of its target.
    if (it->is_symlink())
      tree[name] = "link to " + fs::read_symlink(it->path()).string();
    else if (it->is_regular_file())
      tree[name] = ReadText(it->path());
    else
      tree[name] = "folder";
  }
  return tree;
}

// The two sites differ so that an update meets three situations: index.html and img/a.png are in
// both with new bytes, img/b.png is only in the first and goes stale, and img/c.png is only in the
// second.
const std::vector<TSiteFile> FirstSite = {SiteText("index.html", "first page"), SiteText("img/a.png", "a"),
                                          SiteText("img/b.png", "b")};
const std::vector<TSiteFile> SecondSite = {SiteText("index.html", "second page"), SiteText("img/a.png", "A"),
                                           SiteText("img/c.png", "C")};

}  // namespace

TEST(SiteFolder, NamesAreOnlyThoseASiteGenerates) {
  // The accepted names are lower case, either at the top or one level down in img/. The refused
  // ones take one departure or so at a time: empty, a leading dot, climbing out, an absolute path,
  // two folders deep, no file after the slash, a capital, a backslash, a space, a doubled slash, a
  // letter outside ASCII.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"index.html", true},    {"img/item-0008.png", true}, {"data.js", true},     {"", false},
      {".hidden", false},      {"img/.x.png", false},       {"../up.html", false}, {"img/../x", false},
      {"/etc/passwd", false},  {"a/b/c.png", false},        {"img/", false},       {"Index.html", false},
      {"img\\a.png", false},   {"a b.html", false},         {"img//a.png", false}, {"ü.html", false},
  };
  for (const auto& [name, ok] : cases) EXPECT_EQ(IsSiteFileName(name), ok) << name;
}

TEST(SiteFolder, AMissingFolderIsMadeAndListedInTheManifest) {
  TTempDir temp;
  // Neither "new" nor "site" exists yet, so the writer has to make the parent as well as the
  // folder itself.
  const fs::path dir = fs::path(temp.Path()) / "new" / "site";
  const TSiteWriteReport report = WriteSiteFolder(dir, FirstSite);
  // Counts the three files of the site; the manifest, a fourth file in the tree below, is not
  // included.
  EXPECT_EQ(report.Written, 3);
  EXPECT_TRUE(report.Removed.empty());
  // The whole tree is compared, so a stray temporary file would fail here too. The manifest is a
  // signature line and then the names in sorted order, although FirstSite gives index.html first,
  // and it does not list itself.
  EXPECT_EQ(SiteTree(dir), (std::map<std::string, std::string>{
                               {"img", "folder"},
                               {"img/a.png", "a"},
                               {"img/b.png", "b"},
                               {"index.html", "first page"},
                               {SiteManifestName, std::string(SiteManifestSignature) + "\nimg/a.png\nimg/b.png\nindex.html\n"},
                           }));
}

TEST(SiteFolder, AnEarlierSiteIsReplacedAndNothingElseTouched) {
  TTempDir temp;
  const fs::path dir = temp.Path();
  WriteSiteFolder(dir, FirstSite);
  // Both files are put in after the first write, so the manifest does not list them. That is what
  // sets them apart from img/b.png, even for the one that lies in img/ beside the site's own
  // pictures.
  PutText(dir / "notes.txt", "mine");
  PutText(dir / "img" / "extra.png", "mine too");
  const TSiteWriteReport report = WriteSiteFolder(dir, SecondSite);
  // Only a name in the old manifest that the new site lacks counts as removed; index.html and
  // img/a.png are replaced and go unreported here.
  EXPECT_EQ(report.Removed, std::vector<std::string>{"img/b.png"});
  const auto tree = SiteTree(dir);
  EXPECT_EQ(tree.at("index.html"), "second page");
  EXPECT_EQ(tree.at("img/a.png"), "A");
  EXPECT_EQ(tree.at("img/c.png"), "C");
  EXPECT_EQ(tree.count("img/b.png"), 0u);
  EXPECT_EQ(tree.at("notes.txt"), "mine");
  EXPECT_EQ(tree.at("img/extra.png"), "mine too");
  // The new manifest names the second site alone: the stale picture is gone from it, and the
  // user's two files have not been taken up.
  EXPECT_EQ(tree.at(SiteManifestName), std::string(SiteManifestSignature) + "\nimg/a.png\nimg/c.png\nindex.html\n");
  // No file is left half-way.
  for (const auto& [name, bytes] : tree) EXPECT_EQ(name.find(".zarn-pending"), std::string::npos) << name;
}

TEST(SiteFolder, RefusesWithoutWritingAnything) {
  struct TCase {
    const char* What;
    // A plain function pointer is enough because the lambdas below capture nothing. Each gets the
    // site folder and a sibling folder outside it, both already made and empty.
    void (*Prepare)(const fs::path& Dir, const fs::path& Outside);
  };
  const TCase cases[] = {
      {"a foreign file", [](const fs::path& Dir, const fs::path&) { PutText(Dir / "notes.txt", "mine"); }},
      {"an empty subfolder of someone else's", [](const fs::path& Dir, const fs::path&) { fs::create_directories(Dir / "photos"); }},
      {"a manifest of another kind",
       [](const fs::path& Dir, const fs::path&) { PutText(Dir / SiteManifestName, "my list\nindex.html\n"); }},
      {"our manifest as a link",
       [](const fs::path& Dir, const fs::path& Outside) {
         // The link's target carries the right signature, so the refusal has to come from the
         // manifest being a link and not from what it says.
         PutText(Outside / "manifest", std::string(SiteManifestSignature) + "\n");
         fs::create_symlink(Outside / "manifest", Dir / SiteManifestName);
       }},
      {"a file of ours that the earlier site did not write",
       [](const fs::path& Dir, const fs::path&) {
         // The manifest is valid but lists only index.html. SecondSite also brings img/c.png, so
         // going ahead would overwrite a picture that no earlier site is known to have written.
         PutText(Dir / SiteManifestName, std::string(SiteManifestSignature) + "\nindex.html\n");
         PutText(Dir / "img" / "c.png", "someone's picture");
       }},
      {"the picture folder a link out of the site",
       [](const fs::path& Dir, const fs::path& Outside) {
         // With a valid signature and no names listed, the link at img is what is left to object
         // to: img/a.png written through it would land in the outside folder.
         PutText(Dir / SiteManifestName, std::string(SiteManifestSignature) + "\n");
         fs::create_symlink(Outside, Dir / "img");
       }},
      {"a folder where a file goes",
       [](const fs::path& Dir, const fs::path&) {
         // Here the manifest does claim index.html, yet what stands under that name is a folder,
         // so being listed is not enough for a name to be replaced.
         PutText(Dir / SiteManifestName, std::string(SiteManifestSignature) + "\nindex.html\n");
         fs::create_directories(Dir / "index.html");
       }},
  };
  for (const TCase& test : cases) {
    // A new temporary folder for each case, so that nothing one case prepares can cause the
    // refusal of the next.
    TTempDir temp;
    const fs::path dir = fs::path(temp.Path()) / "site", outside = fs::path(temp.Path()) / "outside";
    fs::create_directories(dir);
    fs::create_directories(outside);
    test.Prepare(dir, outside);
    // Taken from the common parent, so the comparison after the throw also catches a write into
    // the outside folder, not just one into the site.
    const auto before = SiteTree(temp.Path());
    EXPECT_THROW(WriteSiteFolder(dir, SecondSite), EToolFailure) << test.What;
    EXPECT_EQ(SiteTree(temp.Path()), before) << test.What;
  }
  TTempDir temp;
  // The last refusal stands apart from the table because the target itself is a file, while the
  // loop always makes a folder there first.
  const fs::path file = fs::path(temp.Path()) / "plain";
  PutText(file, "a file");
  EXPECT_THROW(WriteSiteFolder(file, FirstSite), EToolFailure);
  EXPECT_EQ(ReadText(file), "a file");
}

TEST(SiteFolder, LinksInsideAnEarlierSiteAreReplacedNeverFollowed) {
  TTempDir temp;
  const fs::path dir = fs::path(temp.Path()) / "site", outside = fs::path(temp.Path()) / "outside";
  WriteSiteFolder(dir, FirstSite);
  PutText(outside / "precious", "keep me");
  // A listed file that became a link, and a stale one.
  fs::remove(dir / "index.html");
  // index.html is in both sites, so this link meets the replacing of a file; the img/b.png link
  // below is only in the first site and meets the removal. Either one, if followed, would reach
  // the precious file.
  fs::create_symlink(outside / "precious", dir / "index.html");
  fs::remove(dir / "img" / "b.png");
  fs::create_symlink(outside / "precious", dir / "img" / "b.png");
  // A manifest line that names something outside the site is not ours to remove.
  PutText(dir / SiteManifestName, ReadText(dir / SiteManifestName) + "../outside/precious\n");
  // The odd manifest line does not make the writer refuse: the second site is still written, as
  // the checks below need.
  WriteSiteFolder(dir, SecondSite);
  EXPECT_EQ(ReadText(outside / "precious"), "keep me");
  EXPECT_FALSE(fs::is_symlink(dir / "index.html"));
  EXPECT_EQ(ReadText(dir / "index.html"), "second page");
  // symlink_status looks at the entry itself. Calling exists on the path would follow a link, and
  // a dangling one left behind would pass for removed.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "img" / "b.png")));
}

TEST(SiteFolder, AFileThatAlreadyHoldsItsBytesIsLeftAsItIs) {
  TTempDir temp;
  const fs::path dir = temp.Path();
  WriteSiteFolder(dir, FirstSite);
#ifndef _WIN32
  // The inode number is remembered because equal bytes cannot show whether a file was left alone
  // or replaced by a new one with the same content.
  struct stat before {};
  ASSERT_EQ(::stat((dir / "img/a.png").c_str(), &before), 0);
  // A listed file that became a pipe is replaced, not waited on.
  fs::remove(dir / "img/b.png");
  // Opening a pipe for reading normally blocks until something opens it for writing, so a writer
  // that opened this name to compare its bytes would hang the test.
  ASSERT_EQ(::mkfifo((dir / "img/b.png").c_str(), 0644), 0);
#endif
  // Only index.html gets new text. img/a.png keeps its bytes and should be left alone, while
  // img/b.png has its old bytes but, outside Windows, a pipe in its place.
  const std::vector<TSiteFile> again = {SiteText("index.html", "first page, again"), SiteText("img/a.png", "a"),
                                        SiteText("img/b.png", "b")};
  // Written is 3 although img/a.png is not rewritten: it counts the files of the site, not the
  // ones whose bytes changed.
  EXPECT_EQ(WriteSiteFolder(dir, again).Written, 3);
  const auto tree = SiteTree(dir);
  EXPECT_EQ(tree.at("index.html"), "first page, again");
  EXPECT_EQ(tree.at("img/a.png"), "a");
  EXPECT_EQ(tree.at("img/b.png"), "b");
#ifndef _WIN32
  struct stat after {};
  ASSERT_EQ(::stat((dir / "img/a.png").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the unchanged picture was written again";
#endif
}

TEST(SiteFolder, RejectsNamesItWouldNotGenerate) {
  TTempDir temp;
  // One name climbs out of the site, one is a folder too deep, and the last is the manifest's own,
  // which a page must not take.
  for (const std::string name : {"../x.html", "img/sub/x.png", SiteManifestName}) {
    EXPECT_THROW(WriteSiteFolder(temp.Path(), {SiteText(name, "x")}), EToolFailure) << name;
    // The folder is still empty after the throw, so a name is checked before anything is written,
    // the manifest included.
    EXPECT_TRUE(fs::is_empty(temp.Path())) << name;
  }
  // Two files under one name are refused even though the name itself is fine, since one text would
  // overwrite the other.
  EXPECT_THROW(WriteSiteFolder(temp.Path(), {SiteText("a.html", "1"), SiteText("a.html", "2")}), EToolFailure);
}

// ---- the site of the demo install

namespace {

const std::shared_ptr<const TGameModel>& DemoModel() {
  // The model is opened on first use and then shared by the tests of this program. If opening
  // throws, the static stays uninitialised and the next caller tries again. The reference returned
  // is to the static, so a TGameModel taken from it stays valid through a test.
  static const std::shared_ptr<const TGameModel> model = [] {
    TGameModel::TOpenResult opened = OpenInstall({DemoDir().string() + "/"});
    if (!opened) throw std::runtime_error("cannot open the demo install");
    return *opened;
  }();
  return model;
}

// The data script as the page reads it.
TJson SiteData(const std::vector<TSiteFile>& Files) {
  const auto data = std::find_if(Files.begin(), Files.end(), [](const TSiteFile& F) { return F.Name == "data.js"; });
  if (data == Files.end()) throw std::runtime_error("no data.js");
  std::string text(data->Bytes.begin(), data->Bytes.end());
  const std::string prefix = "window.ZARN_DATA = ";
  // A wrong prefix or ending is recorded as a failure without stopping, and the cut below is made
  // all the same, so a parse error may follow it.
  EXPECT_EQ(text.rfind(prefix, 0), 0u);
  EXPECT_TRUE(text.ends_with(";\n"));
  // What remains between the assignment and the closing semicolon and newline has to be plain
  // JSON; the 2 is the length of that ending.
  return TJson::parse(text.substr(prefix.size(), text.size() - prefix.size() - 2));
}

}  // namespace

TEST(SiteOfTheDemo, TheSameInstallGivesTheSameBytes) {
  const std::vector<TSiteFile> first = BuildSite(*DemoModel(), DefaultSiteTitle);
  // A second model of the same folder, so nothing cached in one model is shared.
  TGameModel::TOpenResult other = OpenInstall({DemoDir().string()});
  // The first model's path was given with a slash added at the end and this one without, so the
  // bytes must not depend on that spelling either.
  ASSERT_TRUE(other);
  const std::vector<TSiteFile> second = BuildSite(**other, DefaultSiteTitle);
  // Asserted rather than expected, because the loop below uses one index for both lists.
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].Name, second[i].Name);
    EXPECT_TRUE(first[i].Bytes == second[i].Bytes) << first[i].Name;
    EXPECT_TRUE(IsSiteFileName(first[i].Name)) << first[i].Name;
  }
  EXPECT_TRUE(std::is_sorted(first.begin(), first.end(), [](auto& a, auto& b) { return a.Name < b.Name; }));
  // Every picture the data names is a file of the site, and every picture file is named.
  std::set<std::string> images, named;
  for (const TSiteFile& file : first)
    if (file.Name.starts_with("img/")) images.insert(file.Name);
  const std::string data(std::find_if(first.begin(), first.end(), [](auto& F) { return F.Name == "data.js"; })->Bytes.begin(),
                         std::find_if(first.begin(), first.end(), [](auto& F) { return F.Name == "data.js"; })->Bytes.end());
  // The search includes the opening quote, and the name runs from after it to the next quote. With
  // the opening quote at 10 and the closing one at 20, the length is 20 - 10 - 1 = 9, which is
  // "img/a.png".
  for (std::size_t at = 0; (at = data.find("\"img/", at)) != std::string::npos; ++at)
    named.insert(data.substr(at + 1, data.find('"', at + 1) - at - 1));
  EXPECT_EQ(named, images);
}

TEST(SiteOfTheDemo, TheTitleIsWrittenAsTextIntoThePage) {
  const std::vector<TSiteFile> files = BuildSite(*DemoModel(), "Mods <&> \"Zarn\" ゲーム");
  const auto page = std::find_if(files.begin(), files.end(), [](const TSiteFile& F) { return F.Name == "index.html"; });
  ASSERT_NE(page, files.end());
  const std::string html(page->Bytes.begin(), page->Bytes.end());
  EXPECT_NE(html.find("<title>Mods &lt;&amp;&gt; &quot;Zarn&quot; ゲーム</title>"), std::string::npos);
  EXPECT_EQ(html.find("@SITE_TITLE@"), std::string::npos);
  // The data script carries the title as given once parsed: the escaping for HTML belongs to the
  // page alone and must not leak into the JSON.
  EXPECT_EQ(SiteData(files)["title"], "Mods <&> \"Zarn\" ゲーム");
}

TEST(SiteOfTheDemo, RanksOrderEveryTableAsTheTableModelSortsIt) {
  const TGameModel& game = *DemoModel();
  const TJson data = SiteData(BuildSite(game, DefaultSiteTitle));
  int sorted = 0;
  for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
    // The data's list of categories counts from 0 and the category numbers from 1, hence the - 1.
    const TJson& table = data["categories"][category - 1];
    for (int unit = 0; unit < UnitCount; ++unit) {
      const TItemTable shown = game.ItemTable(unit, category);
      std::vector<int> items;
      for (const TItemTableRow& row : shown.Rows) items.push_back(row.Item);
      // The unsorted order has to agree before any sorting is compared, because rows of equal rank
      // keep that order; a difference here would show up as false failures in every column with
      // ties.
      ASSERT_EQ(table["views"][unit].get<std::vector<int>>(), items) << unit << "/" << category;
      for (std::size_t column = 0; column < shown.Titles.size(); ++column) {
        for (const bool descending : {false, true}) {
          TItemTable expected = shown;
          // Sorts a copy in place, so shown keeps its first order for the next column and
          // direction.
          SortItemTable(expected, static_cast<int>(column), descending);
          // The page's sort: stable, by rank.
          std::vector<int> order = items;
          auto rank = [&](int Item) { return table["rows"][std::to_string(Item)]["ranks"][column].get<int>(); };
          // Descending swaps the comparison instead of reversing the result, so ties keep their
          // first order both ways. Items 7, 3, 9 with ranks 1, 0, 1 give 3, 7, 9 ascending and 7,
          // 9, 3 descending; a reversal would give 9, 7, 3.
          std::stable_sort(order.begin(), order.end(),
                           [&](int A, int B) { return descending ? rank(B) < rank(A) : rank(A) < rank(B); });
          std::vector<int> want;
          for (const TItemTableRow& row : expected.Rows) want.push_back(row.Item);
          ASSERT_EQ(order, want) << "unit " << unit << ", category " << category << ", column " << column;
          ++sorted;
        }
      }
    }
  }
  // Keeps the loops from passing with little or nothing in them: two directions, and more than
  // five columns on average for each unit and category.
  EXPECT_GT(sorted, 2 * UnitCount * CategoryCount * 5);
}

TEST(SiteOfTheDemo, TheToolWritesTheSiteAndRefusesAForeignFolder) {
  TTempDir temp;
  const fs::path site = fs::path(temp.Path()) / "site";
  const TProgramResult written = RunTool({"--game-dir", DemoDir().string(), "site", site.string()});
  ASSERT_EQ(written.ExitStatus, 0) << written.Err;
  EXPECT_EQ(SiteTree(site).at("index.html").rfind("<!DOCTYPE html>", 0), 0u);
  const fs::path foreign = fs::path(temp.Path()) / "foreign";
  PutText(foreign / "notes.txt", "mine");
  const TProgramResult refused = RunTool({"--game-dir", DemoDir().string(), "site", foreign.string()});
  EXPECT_EQ(refused.ExitStatus, 1);
  EXPECT_NE(refused.Err.find("nothing written"), std::string::npos) << refused.Err;
  // Only notes.txt is there: the refused run left no manifest and no picture folder behind.
  EXPECT_EQ(SiteTree(foreign).size(), 1u);
}

// The change views of an install against the demo: every changed field's
// cell and column title are the words of zarntool diff's patch notes.
TEST(SiteOfTheDemo, TheChangeViewsSayWhatDiffSays) {
  int fields = 0;
  for (const std::string name : {"stats", "moved", "recoded"}) {
    SCOPED_TRACE(name);
    TGameModel::TOpenResult now = OpenInstall({DiffCaseDir(name).string()});
    ASSERT_TRUE(now);
    // The demo is the older side and the case folder the newer one. The diff command below is
    // given them the same way round; swapped, the old and new values in the words would not match.
    const TCatalogueDiff diff = DiffCatalogues(*DemoModel(), **now);
    const TSiteAgainst against{*DemoModel(), diff, DefaultSiteLabel, DefaultAgainstLabel};
    const TJson changes = SiteData(BuildSite(**now, DefaultSiteTitle, &against))["changes"];
    const TProgramResult text = RunTool({"--game-dir", DemoDir().string(), "diff", DiffCaseDir(name).string()});
    const std::vector<std::string> lines = SplitLines(text.Out);
    for (const TJson& table : changes["tables"]) {
      ASSERT_EQ(table["titles"].size(), table["fields"].size());
      for (const TJson& k : table["rows"]) {
        // A table holds only indexes, and the rows themselves stand once in the list shared by the
        // tables.
        const TJson& row = changes["rows"][k.get<std::size_t>()];
        for (const auto& [field, words] : row["fields"].items()) {
          // Rebuilds the whole patch note line, four spaces, title, space, text, and looks for it
          // among the lines as a whole, so a partial match does not count.
          const std::string line = "    " + words["title"].get<std::string>() + " " + words["text"].get<std::string>();
          EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n" << text.Out;
          // The fields and titles of a table run side by side, so the position of the field's name
          // is also that of its column title.
          const auto column = std::find(table["fields"].begin(), table["fields"].end(), field) - table["fields"].begin();
          EXPECT_EQ(table["titles"][static_cast<std::size_t>(column)], words["title"]) << field;
          ++fields;
        }
      }
    }
  }
  // Without this the test would pass on change views that came out empty; the three cases together
  // have to yield at least nine changed fields.
  EXPECT_GT(fields, 8);
}

// ---- the rules the page's script follows, against the same tables of cases as the browser suite

namespace {

TJson RuleCases(const std::string& File) {
  std::ifstream in(std::string(ZARN_RULES_DIR) + "/" + File);
  EXPECT_TRUE(in) << File;
  const TJson cases = TJson::parse(in).at("cases");
  // At least six cases are wanted, so a table that was emptied or cut short fails instead of
  // letting its test pass unexercised.
  EXPECT_GT(cases.size(), 5u);
  return cases;
}

}  // namespace

TEST(SiteRules, ComparisonsOrderTheirRowsAsTheTableSays) {
  for (const TJson& c : RuleCases("compared-items.json")) {
    SCOPED_TRACE(c.dump());
    TArrayItemInfo items;
    items.resize(c["levels"].size());
    // An item's number is its place in the levels, and its tech level is the only thing the case
    // sets.
    for (std::size_t i = 0; i < items.size(); ++i) items[i].TechLevel = c["levels"][i].get<std::uint8_t>();
    TArrayUnitInfo units{};
    std::vector<int> compared;
    for (const TJson& list : c["lists"]) {
      // Units are numbered in the order of the lists: for the third list compared already holds 0
      // and 1, so its unit is 2.
      const int unit = static_cast<int>(compared.size());
      units[static_cast<std::size_t>(unit)].ItemLists[CategoryWeapon - 1] = list.get<std::vector<std::int32_t>>();
      compared.push_back(unit);
    }
    // Keeps the table of cases within the number of units a comparison accepts, so a case is not
    // judged on input the function is not meant for.
    ASSERT_GE(compared.size(), static_cast<std::size_t>(MinComparedUnits));
    ASSERT_LE(compared.size(), static_cast<std::size_t>(MaxComparedUnits));
    const TComparisonTable table = MakeComparisonTable(items, units, {}, compared, CategoryWeapon);
    std::vector<int> rows;
    for (const TComparisonRow& row : table.Rows) rows.push_back(row.Row.Item);
    EXPECT_EQ(rows, c["rows"].get<std::vector<int>>());
  }
}

TEST(SiteRules, AddingToABuildGivesThePicksTheTableSays) {
  const TLoadedCatalogue demo = LoadCatalogueOf(DemoDir());
  const auto withPick = [&](TBuild Build, std::size_t Item) {
    TReadResult<TBuild> added = WithPick(*demo.Model, std::move(Build), Item);
    EXPECT_TRUE(added.Ok()) << "item " << Item;
    // A failed pick is already recorded above; an empty build is returned so that the failed
    // result is not dereferenced and the remaining cases still run.
    return added.Ok() ? *added : TBuild{};
  };
  for (const TJson& c : RuleCases("build-picks.json")) {
    SCOPED_TRACE(c.dump());
    TBuild build{0, {}};
    // The starting build is made with the function under test, one pick after another in the
    // case's order, so a failure may lie in this preparation and not in the pick added last.
    for (const std::size_t item : c["picks"].get<std::vector<std::size_t>>()) build = withPick(build, item);
    const TBuild after = withPick(build, c["add"].get<std::size_t>());
    std::vector<std::size_t> picks;  // in category order, as an address lists them
    for (const std::optional<std::size_t>& pick : after.Picks)
      if (pick) picks.push_back(*pick);
    EXPECT_EQ(picks, c["after"].get<std::vector<std::size_t>>());
  }
}

TEST(SiteRules, BoundsLetThroughWhatTheTableSays) {
  constexpr int column = 3;
  for (const TJson& c : RuleCases("bound-filter.json")) {
    SCOPED_TRACE(c.dump());
    // The row has column + 1 = 4 cells, because column 3 is the fourth; the three before it stay
    // blank.
    TItemTableRow row{0, std::vector<TItemTableCell>(column + 1)};
    row.Cells[column].Text = c["cell"].get<std::string>();
    // The number the site's data hands the script for the cell.
    const std::optional<std::string> first = FilterNumberText(CellSortKey(row, column), column);
    // A null in the table stands for a cell that gives no number. Presence is compared first, so
    // the text is looked at only when there is one.
    EXPECT_EQ(first.has_value(), !c["first"].is_null());
    if (first) {
      EXPECT_EQ(*first, c["first"].get<std::string>());
    }
    const auto min = ParseFilterBound(c["min"].get<std::string>()), max = ParseFilterBound(c["max"].get<std::string>());
    // Both bounds have to parse before they are dereferenced in the filter below.
    ASSERT_TRUE(min.Ok() && max.Ok());
    EXPECT_EQ(RowPassesFilter(row, {column, *min, *max}), c["within"].get<bool>());
  }
}

// The page draws its first view from the data without its charts and adds
// them after: the data it then has is the data made whole, to the byte,
// with the changes of an older install too (charts stand before the items,
// the changes last).
TEST(SiteOfTheDemo, ChartsAddedLaterGiveTheWholeData) {
  TGameModel::TOpenResult now = OpenInstall({DiffCaseDir("stats").string()});
  ASSERT_TRUE(now);
  const TCatalogueDiff diff = DiffCatalogues(*DemoModel(), **now);
  const TSiteAgainst against{*DemoModel(), diff, DefaultSiteLabel, DefaultAgainstLabel};
  // The cast gives both entries of the list one type; a bare nullptr beside a pointer would leave
  // the loop with no type to deduce. The null round builds the demo alone, the other the changed
  // install against it.
  for (const TSiteAgainst* older : {static_cast<const TSiteAgainst*>(nullptr), &against}) {
    SCOPED_TRACE(older != nullptr ? "against the demo" : "alone");
    const TGameModel& game = older != nullptr ? **now : *DemoModel();
    TSitePictureFiles pictures(game, {}, TSitePictureMaking::WhenAsked);
    TSitePictureFiles oldPictures(*DemoModel(), "previous-", TSitePictureMaking::WhenAsked);
    TSiteDataOptions options{DefaultSiteTitle, older, &oldPictures};
    // The whole data is made first, with the charts option at its default; the same options are
    // then switched to leave the charts for later. This SiteData builds the record, unlike the one
    // above that parses data.js.
    const std::string whole = JsonText(RecordJson(SiteData(game, options, pictures)));
    options.Charts = TSiteCharts::Later;
    TRecord later = SiteData(game, options, pictures);
    const TJson first = RecordJson(later);
    // The charts field has to be absent, not merely empty, while the items are already there for
    // the first view.
    EXPECT_FALSE(first.contains("charts"));
    EXPECT_TRUE(first.contains("items"));
    AddSiteCharts(later, SiteChartsValue(game));
    // Compared as text and not as values, so charts put in the wrong place among the fields would
    // fail too.
    EXPECT_EQ(JsonText(RecordJson(later)), whole);
  }
}
