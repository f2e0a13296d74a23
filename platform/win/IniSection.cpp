// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/IniSection.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>

#include "platform/win/AsciiCase.h"
#include "platform/win/FileReplace.h"

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view Blanks = " \t\r\n\v\f";
constexpr std::string_view CrLf = "\r\n";
constexpr std::string_view Lf = "\n";
// A file of our own starts with the system's own line end.
#ifdef _WIN32
constexpr std::string_view NewFileLineEnd = CrLf;
#else
constexpr std::string_view NewFileLineEnd = Lf;
#endif
constexpr std::size_t ReadPiece = 4096;

std::string_view Trim(std::string_view Text) {
  const std::size_t first = Text.find_first_not_of(Blanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = Text.find_last_not_of(Blanks);
  return Text.substr(first, last - first + 1);
}

struct TLine {
  std::string_view Text;  // without its line end
  std::string_view End;   // "\r\n", "\n", or "" for a last line without one
};

std::vector<TLine> SplitLines(std::string_view Text) {
  std::vector<TLine> lines;
  while (!Text.empty()) {
    const std::size_t newline = Text.find('\n');
    if (newline == std::string_view::npos) {
      lines.push_back({Text, {}});
      break;
    }
    const bool crlf = newline > 0 && Text[newline - 1] == '\r';
    lines.push_back({Text.substr(0, crlf ? newline - 1 : newline), Text.substr(crlf ? newline - 1 : newline, crlf ? 2 : 1)});
    Text.remove_prefix(newline + 1);
  }
  return lines;
}

// The name of a section header line, as the reader takes it; nothing for other lines.
std::optional<std::string_view> SectionName(std::string_view Line) {
  const std::string_view text = Trim(Line);
  if (text.empty() || text.front() != '[') return std::nullopt;
  const std::size_t close = text.find(']');
  return Trim(text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

// The key of a key line, as the reader takes it; nothing for other lines.
std::optional<std::string_view> KeyName(std::string_view Line) {
  const std::size_t equals = Line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return Trim(Line.substr(0, equals));
}

bool IsBlank(std::string_view Line) { return Trim(Line).empty(); }

class TSectionWriter {
 public:
  TSectionWriter(const std::string& Section, const TIniEntries& Entries, std::string_view LineEnd)
      : section_(Section), entries_(Entries), lineEnd_(LineEnd), written_(Entries.size(), false) {}

  void Header(std::string& Out) const { AppendLine(Out, "[" + section_ + "]"); }

  // A line inside the section: one of ours is written with its new value
  // (once), anything else stays.
  void Body(std::string& Out, const TLine& Line) {
    if (const std::optional<std::string_view> key = KeyName(Line.Text)) {
      for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!EqualsIgnoreAsciiCase(*key, entries_[i].first)) continue;
        if (!written_[i]) AppendEntry(Out, i);
        written_[i] = true;
        return;
      }
    }
    Out.append(Line.Text).append(Line.End.empty() ? lineEnd_ : Line.End);
  }

  // The keys the section did not have yet.
  void Rest(std::string& Out) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (!written_[i]) AppendEntry(Out, i);
      written_[i] = true;
    }
  }

 private:
  void AppendLine(std::string& Out, std::string_view Text) const { Out.append(Text).append(lineEnd_); }
  void AppendEntry(std::string& Out, std::size_t I) const { AppendLine(Out, entries_[I].first + "=" + entries_[I].second); }

  const std::string& section_;
  const TIniEntries& entries_;
  std::string_view lineEnd_;
  std::vector<bool> written_;
};

// The whole file, or nothing when it does not exist; an error for one that
// exists but cannot be read, which must not be replaced by our few lines.
struct TFileText {
  std::string Text;
  std::optional<std::string> Error;
};

struct TCloseFile {
  void operator()(std::FILE* File) const { std::fclose(File); }
};
using TFile = std::unique_ptr<std::FILE, TCloseFile>;

TFileText ReadWholeFile(const std::string& FileName) {
  errno = 0;
  const TFile file(std::fopen(FileName.c_str(), "rb"));
  if (!file) {
    if (errno == ENOENT) return {};
    return {{}, "cannot read '" + FileName + "'"};
  }
  TFileText result;
  char piece[ReadPiece];
  std::size_t count = 0;
  while ((count = std::fread(piece, 1, sizeof piece, file.get())) > 0) result.Text.append(piece, count);
  if (std::ferror(file.get())) return {{}, "cannot read '" + FileName + "'"};
  return result;
}

bool WriteWholeFile(const std::string& FileName, std::string_view Text) {
  std::FILE* file = std::fopen(FileName.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(Text.data(), 1, Text.size(), file) == Text.size();
  const bool flushed = std::fflush(file) == 0;
  return (std::fclose(file) == 0) && written && flushed;
}

// Beside the file, so that the rename stays on one file system; random, so
// that two programs saving at once never write into one temporary file.
std::string TemporaryNameBeside(const std::string& FileName) {
  std::random_device seed;
  std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
  return FileName + ".new-" + std::to_string(random());
}

}  // namespace

std::string SetIniSection(std::string_view Text, const std::string& Section, const TIniEntries& Entries) {
  std::string out;
  out.reserve(Text.size() + Section.size() + 64);
  if (Text.substr(0, Utf8Bom.size()) == Utf8Bom) {
    out.append(Utf8Bom);
    Text.remove_prefix(Utf8Bom.size());
  }
  const std::vector<TLine> lines = SplitLines(Text);
  const std::string_view lineEnd = !lines.empty() && lines.front().End == CrLf ? CrLf
                                   : !lines.empty() && !lines.front().End.empty() ? Lf
                                                                                  : NewFileLineEnd;
  TSectionWriter writer(Section, Entries, lineEnd);

  std::size_t i = 0;
  // Up to our section, as it was.
  for (; i < lines.size(); ++i) {
    const std::optional<std::string_view> name = SectionName(lines[i].Text);
    if (name && EqualsIgnoreAsciiCase(*name, Trim(Section))) break;
    out.append(lines[i].Text).append(lines[i].End);
  }
  if (i == lines.size()) {
    // A section of its own at the end, after a blank line when the file has text.
    if (!lines.empty() && lines.back().End.empty()) out.append(lineEnd);
    if (!lines.empty() && !IsBlank(lines.back().Text)) out.append(lineEnd);
    writer.Header(out);
    writer.Rest(out);
    return out;
  }
  writer.Header(out);
  ++i;
  std::size_t end = i;
  while (end < lines.size() && !SectionName(lines[end].Text)) ++end;
  // Keys that are new go after the section's last line that says something,
  // so that the blank lines before the next section stay where they were.
  std::size_t lastFilled = i;
  for (std::size_t j = i; j < end; ++j)
    if (!IsBlank(lines[j].Text)) lastFilled = j + 1;
  for (; i < lastFilled; ++i) writer.Body(out, lines[i]);
  writer.Rest(out);
  for (; i < lines.size(); ++i) out.append(lines[i].Text).append(lines[i].End);
  return out;
}

std::optional<std::string> WriteIniSection(const std::string& Section, const TIniEntries& Entries,
                                           const std::string& FileName) {
  const TFileText old = ReadWholeFile(FileName);
  if (old.Error) return old.Error;
  if (!CreateParentFolders(FileName)) return "cannot make the folder of '" + FileName + "'";
  const std::string temporary = TemporaryNameBeside(FileName);
  if (!WriteWholeFile(temporary, SetIniSection(old.Text, Section, Entries)) || !MoveFileOver(temporary, FileName)) {
    std::remove(temporary.c_str());
    return "cannot write '" + FileName + "'";
  }
  return std::nullopt;
}
