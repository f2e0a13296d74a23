// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/win/IniFile.h"
#include "platform/win/IniSection.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Sets one section of an INI text and checks that the rest survives, first on strings through
// SetIniSection, then on real files through WriteIniSection. These four entries are the usual
// input, and their order counts: keys the old section lacks are added in it. Results are compared
// byte for byte and read back through GetPrivateProfileString, so writer and reader must agree on
// which section and key is meant. The file tests also list the folder afterwards, to catch
// leftovers.
const TIniEntries Placement = {{"Left", "10"}, {"Top", "-20"}, {"Width", "900"}, {"Height", "600"}};

#ifdef _WIN32
// The line end expected where there is no text yet to copy one from. Existing text keeps its own
// ends on either platform, so the other expectations spell out LF or CRLF.
constexpr const char* NewLine = "\r\n";
#else
constexpr const char* NewLine = "\n";
#endif

// Every line gets End, the last one too, and an empty string makes a blank line. Texts that must
// lack the final line end are therefore plain literals in the table.
std::string Lines(std::initializer_list<const char*> Lines, const std::string& End = "\n") {
  std::string text;
  for (const char* line : Lines) text.append(line).append(End);
  return text;
}

// Both texts are whole files and must match exactly, blank lines included.
struct TSectionCase {
  const char* description;
  std::string before;
  std::string after;
};

TEST(IniSection, SetsItsOwnSectionAndKeepsEveryOtherLine) {
  // The section as it is appended to LF text. Cases with other line ends cannot use it and list
  // their lines.
  const std::string window = Lines({"[Window]", "Left=10", "Top=-20", "Width=900", "Height=600"});
  // In the [WINDOW] case LEFT=1 and width=3 keep their places but take our spelling and values,
  // giving Left=10 and Width=900; the missing Top and Height follow them. A section added after
  // other text is set off by one blank line, and none is added where the text already ends in one.
  const TSectionCase cases[] = {
      {"no file yet", "", Lines({"[Window]", "Left=10", "Top=-20", "Width=900", "Height=600"}, NewLine)},
      {"[Path] only", Lines({"[Path]", "ZarnDir=/games/Zarn"}), Lines({"[Path]", "ZarnDir=/games/Zarn", ""}) + window},
      {"[Path] only, last line without its end", "[Path]\nZarnDir=/games/Zarn",
       Lines({"[Path]", "ZarnDir=/games/Zarn", ""}) + window},
      {"[Path] followed by a blank line", Lines({"[Path]", "ZarnDir=/g", ""}), Lines({"[Path]", "ZarnDir=/g", ""}) + window},
      {"an older [Window] between sections, its other lines kept in place",
       Lines({"; the viewer's settings", "[Path]", "ZarnDir=/g", "", "[Window]", "; placed by hand", "Left=1", "Top=2",
              "Maximized=1", "Width=3", "Height=4", "", "[Other]", "A=b"}),
       Lines({"; the viewer's settings", "[Path]", "ZarnDir=/g", "", "[Window]", "; placed by hand", "Left=10",
              "Top=-20", "Maximized=1", "Width=900", "Height=600", "", "[Other]", "A=b"})},
      {"an older [Window] lacking keys: they follow its last line, before the blank line",
       Lines({"[Window]", "Width=3", "", "[Other]", "A=b"}),
       Lines({"[Window]", "Width=900", "Left=10", "Top=-20", "Height=600", "", "[Other]", "A=b"})},
      {"a key given twice keeps its first place only", Lines({"[Window]", "Left=1", "Top=2", " left = 7"}),
       Lines({"[Window]", "Left=10", "Top=-20", "Width=900", "Height=600"})},
      {"CRLF lines", Lines({"[Path]", "ZarnDir=C:\\Zarn"}, "\r\n"),
       Lines({"[Path]", "ZarnDir=C:\\Zarn", "", "[Window]", "Left=10", "Top=-20", "Width=900", "Height=600"}, "\r\n")},
      {"CRLF lines with an older [Window]", Lines({"[Window]", "Left=1", "[Path]", "ZarnDir=C:\\Z"}, "\r\n"),
       Lines({"[Window]", "Left=10", "Top=-20", "Width=900", "Height=600", "[Path]", "ZarnDir=C:\\Z"}, "\r\n")},
      {"section and keys in another case", Lines({"[WINDOW]", "LEFT=1", "width=3", "[Path]", "ZarnDir=x"}),
       Lines({"[Window]", "Left=10", "Width=900", "Top=-20", "Height=600", "[Path]", "ZarnDir=x"})},
      {"a header with blanks", Lines({"  [ window ]  ", "Top=5"}),
       Lines({"[Window]", "Top=-20", "Left=10", "Width=900", "Height=600"})},
      {"a later section of the same name, which no reader sees, stays",
       Lines({"[Window]", "Left=1", "[window]", "Left=5"}),
       Lines({"[Window]", "Left=10", "Top=-20", "Width=900", "Height=600", "[window]", "Left=5"})},
      {"a commented key is not ours", Lines({"[Window]", ";Left=1"}),
       Lines({"[Window]", ";Left=1", "Left=10", "Top=-20", "Width=900", "Height=600"})},
      {"[Window] last, without a final line end", "[Path]\nZarnDir=/g\n[Window]\nLeft=1",
       Lines({"[Path]", "ZarnDir=/g"}) + window},
      {"UTF-8 mark before the first line", "\xEF\xBB\xBF[Window]\nLeft=1\n", "\xEF\xBB\xBF" + window},
      {"Shift-JIS and UTF-8 bytes elsewhere stay as they are", Lines({"[Path]", "ZarnDir=C:\\\x83\x5C", "Note=表 été"}),
       Lines({"[Path]", "ZarnDir=C:\\\x83\x5C", "Note=表 été", ""}) + window},
  };
  TTempDir dir;
  // What a reader of the file finds in the text.
  auto lookUp = [&dir](const std::string& Section, const std::string& Key, const std::string& Text) {
    const std::string file = dir / "ZarnV2.ini";
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // the reader opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << Text;
    // The default tells a key that is not found from one with an empty value.
    return GetPrivateProfileString(Section, Key, "<none>", file);
  };
  for (const TSectionCase& c : cases) {
    const std::string after = SetIniSection(c.before, "Window", Placement);
    EXPECT_EQ(after, c.after) << c.description;
    // What the reader then finds: our values, and the game folder as before.
    for (const auto& [key, value] : Placement)
      EXPECT_EQ(lookUp("Window", key, after), value) << c.description << ": " << key;
    EXPECT_EQ(lookUp("Path", "ZarnDir", after), lookUp("Path", "ZarnDir", c.before))
        << c.description;
    // Writing the same again changes nothing.
    EXPECT_EQ(SetIniSection(after, "Window", Placement), after) << c.description;
  }
}

// Binary mode keeps CR bytes visible on Windows. A file that cannot be opened reads as empty.
std::string ReadFile(const std::string& Path) {
  std::ifstream file(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Bare names, not descending into subfolders. The iterator promises no order, so a caller
// expecting several names has to sort them.
std::vector<std::string> Listing(const std::string& Folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(Folder)) names.push_back(entry.path().filename().string());
  return names;
}

TEST(IniSection, WritesTheFileWholeAndMakesItsFolder) {
  TTempDir home;
  // Neither of the two folder levels exists yet; the write has to make both.
  const std::string folder = home / "config/ZarnV2Item";
  const std::string file = folder + "/ZarnV2.ini";
  // nullopt means success; a failure hands back its message instead.
  ASSERT_EQ(WriteIniSection("Window", Placement, file), std::nullopt);
  EXPECT_EQ(GetPrivateProfileString("Window", "Width", "", file), "900");

  // The locator's line, written by the user meanwhile, survives the next save.
  std::ofstream(file, std::ios::binary | std::ios::app) << "[Path]\nZarnDir=/games/Zarn\n";
  ASSERT_EQ(WriteIniSection("Window", {{"Left", "1"}, {"Top", "2"}, {"Width", "3"}, {"Height", "4"}}, file), std::nullopt);
  // The four replaced lines keep the line end of the first save, the appended ones their plain LF,
  // so on Windows the file is mixed. No blank line comes before [Path], as the section was already
  // there and is changed in place.
  EXPECT_EQ(ReadFile(file), std::string("[Window]") + NewLine + "Left=1" + NewLine + "Top=2" + NewLine + "Width=3" +
                                NewLine + "Height=4" + NewLine + "[Path]\nZarnDir=/games/Zarn\n");
  // No temporary file is left beside it.
  EXPECT_EQ(Listing(folder), std::vector<std::string>{"ZarnV2.ini"});
}

TEST(IniSection, LeavesAloneWhatItCannotReadOrWrite) {
  TTempDir home;
  // The path is both the argument of the write and the text its error message must contain.
  struct TFailure {
    const char* description;
    std::string file;
  };
  // A folder where the file should be: never replaced by our few lines.
  fs::create_directories(home / "folder.ini/inside");
  // A file where the folder should be.
  std::ofstream(home / "plain", std::ios::binary) << "keep";
  const TFailure failures[] = {
      {"a folder in the file's place", home / "folder.ini"},
      {"a file in the folder's place", home / "plain/ZarnV2.ini"},
  };
  for (const TFailure& f : failures) {
    const std::optional<std::string> error = WriteIniSection("Window", Placement, f.file);
    // Fatal on purpose: the next check dereferences the error.
    ASSERT_TRUE(error.has_value()) << f.description;
    EXPECT_NE(error->find(f.file), std::string::npos) << f.description << ": " << *error;
  }
  // The inner folder shows that folder.ini was neither emptied nor replaced.
  EXPECT_TRUE(fs::is_directory(home / "folder.ini/inside"));
  EXPECT_EQ(ReadFile(home / "plain"), "keep");
  // Exactly the two entries made above may remain, so a temporary file left by a failed write
  // would show up here.
  std::vector<std::string> names = Listing(home.Path());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"folder.ini", "plain"}));
}

}  // namespace
