// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StateDump.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/ItemTableModel.h"
#include "report/Record.h"
#include "platform/gui/Snapshot.h"
#include "platform/win/CodePage932.h"
#include "platform/win/FileSystemName.h"
#include "ui/CompareWindow.h"
#include "ui/ZarnV2ItemMain.h"

namespace {

constexpr int JsonIndent = 2;
// Slots of the icon sets as the dump lists them.
constexpr int FirstTargetSlot = 1, LastTargetSlot = 3;
constexpr int FirstSensorSlot = 1, LastSensorSlot = 2;

TRecordValue Int(std::int64_t value) { return value; }

TRecordValue Size(int width, int height) { return TGroup{{{"width", Int(width)}, {"height", Int(height)}}}; }

TRecordValue TextOrNull(const std::string& text) { return text.empty() ? TRecordValue(TNoValue{}) : text; }

TRecordValue Bitmap(const TBitmap* bitmap) {
  if (!bitmap) return TNoValue{};
  return TGroup{
      {{"width", Int(bitmap->Width())}, {"height", Int(bitmap->Height())}, {"sha256", Bitmap565Sha256(*bitmap)}}};
}

template <typename T>
TNumbers Ints(const T& values) {
  TNumbers numbers;
  for (const auto value : values) numbers.push_back(static_cast<std::int64_t>(value));
  return numbers;
}

TRecordValue NumberOrNull(const std::optional<double>& value) {
  if (!value) return TNoValue{};
  return *value;
}

// A JSON array of values of any kind.
TValueList ValuesOf(std::vector<TRecordValue> values) {
  TValueList list;
  for (TRecordValue& value : values) list.Members.push_back({"", std::move(value)});
  return list;
}

template <std::size_t N>
TRecordValue IconSlots(const std::array<std::unique_ptr<TBitmap>, N>& icons, int first, int last) {
  std::vector<TRecordValue> bitmaps;
  for (int slot = first; slot <= last; ++slot) bitmaps.push_back(Bitmap(icons[static_cast<std::size_t>(slot)].get()));
  return ValuesOf(std::move(bitmaps));
}

TRecordValue Buttons(const TFrmZarnV2ItemMain& form) {
  std::vector<TRecord> buttons;
  for (const TSpeedButton* button : form.SpeedButtons())
    buttons.push_back({{"name", button->Name()},
                       {"left", Int(button->Left())},
                       {"top", Int(button->Top())},
                       {"width", Int(button->Width())},
                       {"height", Int(button->Height())},
                       {"down", button->Down()},
                       {"num_glyphs", Int(button->NumGlyphs())},
                       {"glyph", Bitmap(button->Glyph())}});
  return ListOf(std::move(buttons));
}

TRecordValue UnitList(const TComboBox& list) {
  TLines items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(Cp932ToUtf8(list.Item(i)));
  return TGroup{{{"items", std::move(items)}, {"index", Int(list.ItemIndex())}}};
}

TRecordValue Picture(const TImage& image) {
  const TBitmap& picture = image.Picture();
  return TGroup{{{"width", Int(picture.Width())},
                 {"height", Int(picture.Height())},
                 {"rgb_sha256", BitmapRgbSha256(picture)}}};
}

TRecord Cell(TStringGrid& grid, int col, int row) {
  const std::string& text = grid.Cells(col, row);
  TNumbers widths;
  for (std::string_view line : CellTextLines(text)) widths.push_back(grid.Canvas().TextExtent(std::string(line)).cx);
  return {{"text", Cp932ToUtf8(text)}, {"text_widths", std::move(widths)}, {"bitmap", Bitmap(grid.Objects(col, row))}};
}

// Per grid row below the title row: its item and who can mount it.
TRecordValue RowsInfo(const TFrmZarnV2ItemMain& form) {
  const TStringGrid& grid = *form.StgItem;
  std::vector<TRecord> rows;
  for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) {
    const std::size_t at = static_cast<std::size_t>(row - grid.FixedRows());
    const int item = at < form.ItemTable.Rows.size() ? form.ItemTable.Rows[at].Item : NoItem;
    rows.push_back(
        {{"item", Int(item)},
         {"mounted_by",
          Ints(item != NoItem ? form.Game->MountingUnits(static_cast<std::size_t>(item)) : std::vector<int>{})},
         {"tooltip", Cp932ToUtf8(form.StgItemCellHint(ItemNameColumn, row))}});
  }
  return ListOf(std::move(rows));
}

TRecordValue Find(const TFrmZarnV2ItemMain& form) {
  if (!form.LastFind) return TNoValue{};
  const TFindHit& hit = form.LastFind->Hit;
  return TGroup{{{"text", form.LastFind->Text},
                 {"match", Int(hit.Match)},
                 {"of", Int(hit.Of)},
                 {"wrapped", hit.Wrapped}}};
}

TRecordValue Sort(const TFrmZarnV2ItemMain& form) {
  if (!form.ItemTableSort) return TNoValue{};
  return TGroup{{{"column", Int(form.ItemTableSort->Column)}, {"descending", form.ItemTableSort->Descending}}};
}

TRecordValue Filter(const TFrmZarnV2ItemMain& form) {
  if (!form.ItemTableFilter) return TNoValue{};
  const TItemFilter& filter = *form.ItemTableFilter;
  return TGroup{{{"column", Int(filter.Column)}, {"min", NumberOrNull(filter.Min)}, {"max", NumberOrNull(filter.Max)}}};
}

TRecordValue Compare(const TFrmZarnV2ItemMain& form) {
  if (!form.ComparisonOpen()) return TNoValue{};
  const TComparisonTable& table = form.CompareWindow->Table();
  std::vector<TRecord> rows;
  for (const TComparisonRow& row : table.Rows)
    rows.push_back({{"item", Int(row.Row.Item)}, {"mounts", TFlags(row.Mounts.begin(), row.Mounts.end())}});
  return TGroup{{{"units", Ints(table.Units)}, {"category", Int(table.Category)}, {"rows", ListOf(std::move(rows))}}};
}

TRecordValue Reload(const TFrmZarnV2ItemMain& form) {
  std::vector<TRecordValue> changed;
  for (const auto& [column, row] : form.ReloadChangedCells()) changed.push_back(TNumbers{column, row});
  return TGroup{{{"count", Int(form.ReloadCount)},
                 {"error", TextOrNull(form.ReloadError)},
                 {"changed", ValuesOf(std::move(changed))}}};
}

TRecordValue Names(const TFrmZarnV2ItemMain& form) {
  return TGroup{{{"file", form.NamesFile ? TRecordValue(FileSystemNameToUtf8(*form.NamesFile)) : TNoValue{}},
                 {"display", std::string(NameDisplayWords[static_cast<std::size_t>(form.NameDisplay)])},
                 {"error", TextOrNull(form.NamesNotice)}}};
}

TRecordValue Grid(const TFrmZarnV2ItemMain& form) {
  TStringGrid& grid = *form.StgItem;
  std::vector<int> colWidths, rowHeights;
  for (int col = 0; col < grid.ColCount(); ++col) colWidths.push_back(grid.ColWidths(col));
  for (int row = 0; row < grid.RowCount(); ++row) rowHeights.push_back(grid.RowHeights(row));
  std::vector<TRecordValue> cells;
  for (int row = 0; row < grid.RowCount(); ++row) {
    std::vector<TRecord> line;
    for (int col = 0; col < grid.ColCount(); ++col) line.push_back(Cell(grid, col, row));
    cells.push_back(ListOf(std::move(line)));
  }
  return TGroup{{{"left", Int(grid.Left())},
                 {"top", Int(grid.Top())},
                 {"width", Int(grid.Width())},
                 {"height", Int(grid.Height())},
                 {"col_count", Int(grid.ColCount())},
                 {"row_count", Int(grid.RowCount())},
                 {"fixed_rows", Int(grid.FixedRows())},
                 {"col_widths", Ints(colWidths)},
                 {"row_heights", Ints(rowHeights)},
                 {"col", Int(grid.Col())},
                 {"row", Int(grid.Row())},
                 {"cells", ValuesOf(std::move(cells))},
                 {"rows_info", RowsInfo(form)}}};
}

TRecordValue Icons(const TFrmZarnV2ItemMain& form) {
  return TGroup{{{"target", IconSlots(form.TargetIcons, FirstTargetSlot, LastTargetSlot)},
                 {"sensor", IconSlots(form.SensorIcons, FirstSensorSlot, LastSensorSlot)},
                 {"command", IconSlots(form.CommandIcons, 0, static_cast<int>(form.CommandIcons.size()) - 1)}}};
}

}  // namespace

// A dump is small and read by people as much as by scripts: indented, in
// the member order the state is described in. Every text is UTF-8 by now;
// should one not be, the writer replaces what does not convert rather than
// losing the whole dump.
std::string StateDumpJson(TFrmZarnV2ItemMain& form) {
  const TSize frame = form.FrameSize();
  const TRecord dump = {{"caption", Cp932ToUtf8(form.Caption())},
                        {"client", Size(form.ClientWidth(), form.ClientHeight())},
                        {"frame", Size(frame.cx, frame.cy)},
                        {"min_size", Size(form.MinWidth(), form.MinHeight())},
                        {"game_dir", FileSystemNameToUtf8(form.GameDir)},
                        {"buttons", Buttons(form)},
                        {"unit_list", UnitList(*form.ComUnit)},
                        {"picture", Picture(*form.ImgUnit)},
                        {"grid", Grid(form)},
                        {"icons", Icons(form)},
                        {"find", Find(form)},
                        {"sort", Sort(form)},
                        {"filter", Filter(form)},
                        {"compare", Compare(form)},
                        {"reload", Reload(form)},
                        {"names", Names(form)}};
  return JsonText(RecordJson(dump), JsonIndent) + "\n";
}
