// SPDX-License-Identifier: GPL-3.0-or-later
// archive list, archive extract and sprite: the game's archives and sprites
// as ordinary files.
#include "zarntool/ArchiveCommands.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>

#include "output/PngWriter.h"
#include "platform/win/CharUpper932.h"
#include "platform/win/CodePage932.h"
#include "platform/win/FileSystemName.h"
#include "report/InstallRecords.h"
#include "zarntool/Game.h"
#include "zarntool/RecordTable.h"
#include "zarntool/ToolError.h"

namespace {

namespace fs = std::filesystem;

// A name that would leave the output folder, or not name a file in it at all.
bool EscapesFolder(const std::string& Utf8Name) {
  return Utf8Name.empty() || Utf8Name == "." || Utf8Name == ".." || Utf8Name.find('/') != std::string::npos ||
         Utf8Name.find('\\') != std::string::npos;
}

void WriteFile(const fs::path& Path, const std::vector<std::uint8_t>& Bytes) {
  std::ofstream out(Path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
  out.close();
  if (!out) throw EToolFailure("cannot write " + FileSystemNameToUtf8(Path.string()));
}

std::string Joined(const std::vector<std::string>& Parts) {
  std::string text;
  for (const std::string& part : Parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

}  // namespace

int RunArchiveList(const TToolRun& Run, const std::string& ArchiveArgument) {
  const TGameArchive archive = OpenArchiveArgument(ArchiveArgument, Run.GameDir);
  std::vector<TRecord> rows;
  for (const TGameArchiveEntry& entry : archive.Entries()) rows.push_back(ArchiveEntryRecord(entry));
  WriteRecords(*Run.Out, Run.Output, ArchiveEntryRecord({}), rows);
  return ExitSuccess;
}

int RunArchiveExtract(const TToolRun& Run, const std::string& ArchiveArgument, const std::vector<std::string>& Names,
                      const std::string& OutputDir, bool Force) {
  const TGameArchive archive = OpenArchiveArgument(ArchiveArgument, Run.GameDir);
  const std::string archiveText = FileSystemNameToUtf8(ArchiveArgument);
  const std::string folderText = FileSystemNameToUtf8(OutputDir);
  // What to write: the named entries, or every entry of the table. A later
  // entry of a name already taken is one no look-up by name ever finds, and
  // its file would overwrite the first: it is skipped, and said so.
  std::vector<TGameArchiveEntry> wanted;
  std::vector<std::string> failures;  // each also makes the exit status 1
  std::vector<std::string> skipped;
  std::vector<std::string> kept;  // files already in the folder, left as they are
  if (Names.empty()) {
    std::set<std::string> seen;
    for (TGameArchiveEntry& entry : archive.Entries()) {
      if (seen.insert(CharUpper932(entry.Name)).second)
        wanted.push_back(std::move(entry));
      else
        skipped.push_back(EntryNameText(entry) + " (an earlier entry has that name)");
    }
  } else {
    // Entry names are code-page-932 bytes; the command line's are UTF-8.
    for (const std::string& name : Names) {
      if (std::optional<TGameArchiveEntry> entry = archive.Find(Utf8ToCp932(name)))
        wanted.push_back(std::move(*entry));
      else
        failures.push_back("no entry " + name + " in " + archiveText);
    }
  }
  std::error_code error;
  fs::create_directories(OutputDir, error);
  if (!fs::is_directory(OutputDir)) throw EToolFailure("cannot create the folder " + folderText);

  int written = 0;
  for (const TGameArchiveEntry& entry : wanted) {
    // The file takes the entry's own name, whatever case the command line used.
    const std::string fileName = EntryNameText(entry);
    if (EscapesFolder(fileName)) {
      failures.push_back("refused entry \"" + fileName + "\": its name would leave " + folderText);
      continue;
    }
    const fs::path target = fs::path(OutputDir) / fileName;
    if (fs::is_symlink(target)) {
      failures.push_back("refused entry \"" + fileName + "\": " + FileSystemNameToUtf8(target.string()) + " is a link");
      continue;
    }
    // A file of the user's is never lost to an extract by accident.
    std::error_code existsError;
    if (!Force && fs::exists(target, existsError)) {
      kept.push_back(fileName);
      continue;
    }
    // An entry of size 0 is an empty file, so that list and extract agree.
    WriteFile(target, archive.Read(entry));
    ++written;
  }
  std::vector<std::string> notWritten = failures;
  if (!kept.empty())
    notWritten.push_back(Joined(kept) + " (already there; --force overwrites)");
  notWritten.insert(notWritten.end(), skipped.begin(), skipped.end());
  std::string line = std::to_string(written) + " entries written to " + folderText;
  if (!notWritten.empty()) line += "; not written: " + Joined(notWritten);
  const TRecord report = {{"written", static_cast<std::int64_t>(written)},
                          {"failed", TLines(failures)},
                          {"skipped", TLines(skipped)},
                          {"kept", TLines(kept)}};
  WriteReport(*Run.Out, Run.Output, line, [&] { return RecordJson(report); });
  for (const std::string& failure : failures) *Run.Err << "zarntool: " << failure << '\n';
  if (!kept.empty())
    *Run.Err << "zarntool: not overwritten in " << folderText << ": " << Joined(kept)
             << " (--force overwrites them)\n";
  return failures.empty() && kept.empty() ? ExitSuccess : ExitFailure;
}

int RunSprite(const TToolRun& Run, const std::string& ArchiveArgument, const std::string& Name,
              const std::string& OutputFile, std::optional<int> Frame) {
  const TGameArchive archive = OpenArchiveArgument(ArchiveArgument, Run.GameDir);
  const std::string what = Name + " in " + FileSystemNameToUtf8(ArchiveArgument);
  const std::string entryName = archive.SpriteEntryName(Utf8ToCp932(Name));
  const TReadResult<TSpriteFrames> decoded = archive.DecodeSprite(entryName, Frame);
  if (!decoded) {
    const TError& error = decoded.Error();
    switch (error.Kind) {
      case TErrorKind::NoEntry:
        // An entry that stands with size 0 is there, and holds no sprite.
        if (const std::optional<TGameArchiveEntry> empty = archive.Find(entryName))
          throw EToolFailure(Cp932ToUtf8(empty->Name) + " in " + FileSystemNameToUtf8(ArchiveArgument) + " has size " +
                             std::to_string(empty->Size) + ": it holds no sprite");
        throw EToolFailure("no entry " + what);
      case TErrorKind::NoFrame:
        throw EToolFailure(Frame ? "no frame " + std::to_string(*Frame) + " in " + what + " (" + error.Detail + ")"
                                 : "no frames in " + what);
      case TErrorKind::TooLarge:
        throw EToolFailure("sprite too large to decode: " + what + " (" + error.Detail + ")");
      default:
        throw EToolFailure("not a readable XPF sprite: " + what);
    }
  }
  const TSpriteImage& image = decoded->Image;
  const std::vector<std::uint8_t> png = EncodePng(image.Rgba8(), image.Width, image.Height);
  if (png.empty()) throw EToolFailure("cannot encode " + what + " as PNG");
  WriteFile(OutputFile, png);
  const std::string file = FileSystemNameToUtf8(OutputFile);
  const std::string size = std::to_string(image.Width) + "x" + std::to_string(image.Height);
  const TRecord report = {{"file", file},
                          {"width", static_cast<std::int64_t>(image.Width)},
                          {"height", static_cast<std::int64_t>(image.Height)}};
  WriteReport(*Run.Out, Run.Output, file + ": " + size, [&] { return RecordJson(report); });
  return ExitSuccess;
}
