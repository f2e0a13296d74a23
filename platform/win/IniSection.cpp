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

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(Blanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(Blanks);
  return text.substr(first, last - first + 1);
}

struct TLine {
  std::string_view Text;  // without its line end
  std::string_view End;   // "\r\n", "\n", or "" for a last line without one
};

std::vector<TLine> SplitLines(std::string_view text) {
  std::vector<TLine> lines;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    if (newline == std::string_view::npos) {
      lines.push_back({text, {}});
      break;
    }
    const bool crlf = newline > 0 && text[newline - 1] == '\r';
    lines.push_back({text.substr(0, crlf ? newline - 1 : newline), text.substr(crlf ? newline - 1 : newline, crlf ? 2 : 1)});
    text.remove_prefix(newline + 1);
  }
  return lines;
}

// The name of a section header line, as the reader takes it; nothing for other lines.
std::optional<std::string_view> SectionName(std::string_view line) {
  const std::string_view text = Trim(line);
  if (text.empty() || text.front() != '[') return std::nullopt;
  const std::size_t close = text.find(']');
  return Trim(text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

// The key of a key line, as the reader takes it; nothing for other lines.
std::optional<std::string_view> KeyName(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(0, equals));
}

bool IsBlank(std::string_view line) { return Trim(line).empty(); }

class TSectionWriter {
 public:
  TSectionWriter(const std::string& section, const TIniEntries& entries, std::string_view lineEnd)
      : section_(section), entries_(entries), lineEnd_(lineEnd), written_(entries.size(), false) {}

  void Header(std::string& out) const { AppendLine(out, "[" + section_ + "]"); }

  // A line inside the section: one of ours is written with its new value
  // (once), anything else stays.
  void Body(std::string& out, const TLine& line) {
    if (const std::optional<std::string_view> key = KeyName(line.Text)) {
      for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!EqualsIgnoreAsciiCase(*key, entries_[i].first)) continue;
        if (!written_[i]) AppendEntry(out, i);
        written_[i] = true;
        return;
      }
    }
    out.append(line.Text).append(line.End.empty() ? lineEnd_ : line.End);
  }

  // The keys the section did not have yet.
  void Rest(std::string& out) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (!written_[i]) AppendEntry(out, i);
      written_[i] = true;
    }
  }

 private:
  void AppendLine(std::string& out, std::string_view text) const { out.append(text).append(lineEnd_); }
  void AppendEntry(std::string& out, std::size_t i) const { AppendLine(out, entries_[i].first + "=" + entries_[i].second); }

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
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using TFile = std::unique_ptr<std::FILE, TCloseFile>;

TFileText ReadWholeFile(const std::string& fileName) {
  errno = 0;
  const TFile file(std::fopen(fileName.c_str(), "rb"));
  if (!file) {
    if (errno == ENOENT) return {};
    return {{}, "cannot read '" + fileName + "'"};
  }
  TFileText result;
  char piece[ReadPiece];
  std::size_t count = 0;
  while ((count = std::fread(piece, 1, sizeof piece, file.get())) > 0) result.Text.append(piece, count);
  if (std::ferror(file.get())) return {{}, "cannot read '" + fileName + "'"};
  return result;
}

bool WriteWholeFile(const std::string& fileName, std::string_view text) {
  std::FILE* file = std::fopen(fileName.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  const bool flushed = std::fflush(file) == 0;
  return (std::fclose(file) == 0) && written && flushed;
}

// Beside the file, so that the rename stays on one file system; random, so
// that two programs saving at once never write into one temporary file.
std::string TemporaryNameBeside(const std::string& fileName) {
  std::random_device seed;
  std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
  return fileName + ".new-" + std::to_string(random());
}

}  // namespace

std::string SetIniSection(std::string_view text, const std::string& section, const TIniEntries& entries) {
  std::string out;
  out.reserve(text.size() + section.size() + 64);
  if (text.substr(0, Utf8Bom.size()) == Utf8Bom) {
    out.append(Utf8Bom);
    text.remove_prefix(Utf8Bom.size());
  }
  const std::vector<TLine> lines = SplitLines(text);
  const std::string_view lineEnd = !lines.empty() && lines.front().End == CrLf ? CrLf
                                   : !lines.empty() && !lines.front().End.empty() ? Lf
                                                                                  : NewFileLineEnd;
  TSectionWriter writer(section, entries, lineEnd);

  std::size_t i = 0;
  // Up to our section, as it was.
  for (; i < lines.size(); ++i) {
    const std::optional<std::string_view> name = SectionName(lines[i].Text);
    if (name && EqualsIgnoreAsciiCase(*name, Trim(section))) break;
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

std::optional<std::string> WriteIniSection(const std::string& section, const TIniEntries& entries,
                                           const std::string& fileName) {
  const TFileText old = ReadWholeFile(fileName);
  if (old.Error) return old.Error;
  if (!CreateParentFolders(fileName)) return "cannot make the folder of '" + fileName + "'";
  const std::string temporary = TemporaryNameBeside(fileName);
  if (!WriteWholeFile(temporary, SetIniSection(old.Text, section, entries)) || !MoveFileOver(temporary, fileName)) {
    std::remove(temporary.c_str());
    return "cannot write '" + fileName + "'";
  }
  return std::nullopt;
}
