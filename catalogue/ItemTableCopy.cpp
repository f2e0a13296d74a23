// SPDX-License-Identifier: GPL-3.0-or-later
// The item table as text for a spreadsheet: tab-separated UTF-8.
#include "catalogue/ItemTableCopy.h"

#include <array>

#include "platform/win/CodePage932.h"

namespace {

constexpr std::array<std::string_view, 4> TargetWords = {"", "ground", "air", "both"};
constexpr std::array<std::string_view, 3> SensorWords = {"", "optical", "radar"};

template <std::size_t N>
std::string_view WordOf(const std::array<std::string_view, N>& Words, unsigned Kind) {
  return Kind < N ? Words[Kind] : std::string_view();
}

constexpr char Separator = '\t';
constexpr char LineEnd = '\n';
constexpr std::string_view LineJoint = " / ";

// A tab or line break inside a cell would split it; a space stands in.
std::string Flattened(std::string Text) {
  for (char& c : Text)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return Text;
}

// The joint stands between the two lines even when one of them is empty, so
// that a pair without its first caption still shows which line is which.
std::string CellText(const TItemTableCell& Cell) {
  std::string joined;
  bool first = true;
  for (const std::string_view line : CellTextLines(Cell.Text)) {
    if (!first) joined += LineJoint;
    joined += Cp932ToUtf8(line);
    first = false;
  }
  return Flattened(std::move(joined));
}

}  // namespace

std::string_view TargetKindWord(unsigned Kind) { return WordOf(TargetWords, Kind); }
std::string_view SensorKindWord(unsigned Kind) { return WordOf(SensorWords, Kind); }

std::string ItemTableTsv(const TItemTable& Table) {
  std::string out;
  for (std::size_t col = 0; col < Table.Titles.size(); ++col) {
    if (col > 0) out += Separator + Flattened(Cp932ToUtf8(Table.Titles[col]));
  }
  out += LineEnd;
  for (const TItemTableRow& row : Table.Rows) {
    for (std::size_t col = 0; col < row.Cells.size(); ++col) {
      if (col > 0) out += Separator;
      const TItemTableCell& cell = row.Cells[col];
      if (col == ItemIconColumn) {
        if (row.Item != NoItem && cell.Icon.Kind == TCellIconKind::Item) out += std::to_string(cell.Icon.Number);
      } else if (cell.Icon.Kind == TCellIconKind::Target) {
        out += TargetKindWord(cell.Icon.Number);
      } else if (cell.Icon.Kind == TCellIconKind::Sensor) {
        out += SensorKindWord(cell.Icon.Number);
      } else {
        out += CellText(cell);
      }
    }
    out += LineEnd;
  }
  return out;
}
