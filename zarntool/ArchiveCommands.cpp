// archive list, archive extract and sprite: the game's archives and sprites
// as ordinary files.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "platform/win/CodePage932.h"
#include "platform/win/FileSystemName.h"
#include "zarntool/Commands.h"
#include "zarntool/EntryAccess.h"
#include "zarntool/PngWriter.h"
#include "zarntool/ToolError.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t EntryNameSize = sizeof(TZarnStreamIndex::Name);

std::string EntryName(const TZarnStreamIndex& entry) { return std::string(entry.Name, strnlen(entry.Name, EntryNameSize)); }

// A name that would leave the output folder, or not name a file in it at all.
bool EscapesFolder(const std::string& utf8Name) {
  return utf8Name.empty() || utf8Name == "." || utf8Name == ".." || utf8Name.find('/') != std::string::npos ||
         utf8Name.find('\\') != std::string::npos;
}

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw EToolFailure("cannot write " + FileSystemNameToUtf8(path.string()));
}

std::string UpperName(const std::string& name) { return CharUpper932(name); }

}  // namespace

int RunArchiveList(const TToolRun& run, const std::string& archiveArgument) {
  const auto archive = OpenArchiveArgument(archiveArgument, run.GameDir);
  TJson json = TJson::array();
  TTable table;
  table.Columns = {"name", "offset", "size"};
  for (const TZarnStreamIndex& entry : archive->Index) {
    const std::string name = Cp932ToUtf8(EntryName(entry));
    json.push_back(TJson{{"name", name}, {"offset", entry.Offset}, {"size", entry.Size}});
    table.Rows.push_back({name, std::to_string(entry.Offset), std::to_string(entry.Size)});
  }
  if (run.Output.Format == TFormat::Json)
    WriteJson(*run.Out, json);
  else
    WriteTable(*run.Out, table, run.Output);
  return ExitSuccess;
}

int RunArchiveExtract(const TToolRun& run, const std::string& archiveArgument, const std::vector<std::string>& names,
                      const std::string& outputDir) {
  const auto archive = OpenArchiveArgument(archiveArgument, run.GameDir);
  // Entry names are code-page-932 bytes; the command line's are UTF-8.
  std::vector<std::string> wanted;
  for (const std::string& name : names) wanted.push_back(Utf8ToCp932(name));
  if (wanted.empty()) {
    // Every name once: a later entry of the same name is one the reader never finds.
    std::set<std::string> seen;
    for (const TZarnStreamIndex& entry : archive->Index)
      if (entry.Size > 0 && seen.insert(UpperName(EntryName(entry))).second) wanted.push_back(EntryName(entry));
  }
  std::error_code error;
  fs::create_directories(outputDir, error);
  if (!fs::is_directory(outputDir)) throw EToolFailure("cannot create the folder " + FileSystemNameToUtf8(outputDir));

  std::vector<std::string> failures;
  int written = 0;
  for (const std::string& name : wanted) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadEntryBytes(*archive, name);
    if (!bytes) {
      failures.push_back("no entry " + Cp932ToUtf8(name) + " in " + FileSystemNameToUtf8(archiveArgument));
      continue;
    }
    // The file takes the entry's own name, whatever case the command line used.
    const std::string fileName = Cp932ToUtf8(EntryName(archive->Index[static_cast<std::size_t>(archive->Current)]));
    if (EscapesFolder(fileName)) {
      failures.push_back("refused entry \"" + fileName + "\": its name would leave " + FileSystemNameToUtf8(outputDir));
      continue;
    }
    const fs::path target = fs::path(outputDir) / fileName;
    if (fs::is_symlink(target)) {
      failures.push_back("refused entry \"" + fileName + "\": " + FileSystemNameToUtf8(target.string()) + " is a link");
      continue;
    }
    WriteFile(target, *bytes);
    ++written;
  }
  if (run.Output.Format != TFormat::Json)
    *run.Out << written << " entries written to " << FileSystemNameToUtf8(outputDir) << '\n';
  else
    WriteJson(*run.Out, TJson{{"written", written}, {"failed", failures}});
  if (failures.empty()) return ExitSuccess;
  for (const std::string& failure : failures) std::cerr << "zarntool: " << failure << '\n';
  return ExitFailure;
}

int RunSprite(const TToolRun& run, const std::string& archiveArgument, const std::string& name,
              const std::string& outputFile, std::optional<int> frame) {
  const auto archive = OpenArchiveArgument(archiveArgument, run.GameDir);
  TSpriteStrip strip;
  const std::string what = Cp932ToUtf8(name) + " in " + FileSystemNameToUtf8(archiveArgument);
  switch (DecodeSpriteStrip(*archive, Utf8ToCp932(name), frame, strip)) {
    case TSpriteResult::Done:
      break;
    case TSpriteResult::NoEntry:
      throw EToolFailure("no entry " + what);
    case TSpriteResult::NoHeader:
      throw EToolFailure("not a readable XPF sprite: " + what);
    case TSpriteResult::NoSuchFrame:
      throw EToolFailure(frame ? "no frame " + std::to_string(*frame) + " in " + what + " (" +
                                     std::to_string(strip.Header.FrameCount) + " frames)"
                               : "no frames in " + what);
    case TSpriteResult::TooLarge:
      throw EToolFailure("sprite too large to decode: " + what + " (" + std::to_string(strip.Header.Width) + "x" +
                         std::to_string(strip.Header.Height) + ", " + std::to_string(strip.Header.FrameCount) +
                         " frames)");
  }
  const std::vector<std::uint8_t> png = EncodePng(Rgba8From565(strip.Pixels, XPFFillColour), strip.Width, strip.Height);
  if (png.empty()) throw EToolFailure("cannot encode " + what + " as PNG");
  WriteFile(outputFile, png);
  if (run.Output.Format != TFormat::Json)
    *run.Out << FileSystemNameToUtf8(outputFile) << ": " << strip.Width << "x" << strip.Height << '\n';
  else
    WriteJson(*run.Out, TJson{{"file", FileSystemNameToUtf8(outputFile)}, {"width", strip.Width}, {"height", strip.Height}});
  return ExitSuccess;
}
