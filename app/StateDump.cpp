// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StateDump.h"

#include <cstddef>
#include <memory>

#include <nlohmann/json.hpp>

#include "catalogue/ItemTableModel.h"
#include "platform/gui/Snapshot.h"
#include "platform/win/CodePage932.h"
#include "platform/win/FileSystemName.h"
#include "ui/CompareWindow.h"
#include "ui/ZarnV2ItemMain.h"

namespace {

using TJson = nlohmann::ordered_json;

constexpr int JsonIndent = 2;
// Slots of the icon sets as the dump lists them.
constexpr int FirstTargetSlot = 1, LastTargetSlot = 3;
constexpr int FirstSensorSlot = 1, LastSensorSlot = 2;

TJson Size(int width, int height) { return {{"width", width}, {"height", height}}; }

TJson Bitmap(const TBitmap* bitmap) {
  if (!bitmap) return nullptr;
  return {{"width", bitmap->Width()}, {"height", bitmap->Height()}, {"sha256", Bitmap565Sha256(*bitmap)}};
}

template <std::size_t N>
TJson IconSlots(const std::array<std::unique_ptr<TBitmap>, N>& icons, int first, int last) {
  TJson slotList = TJson::array();
  for (int slot = first; slot <= last; ++slot) slotList.push_back(Bitmap(icons[static_cast<std::size_t>(slot)].get()));
  return slotList;
}

TJson Buttons(const TFrmZarnV2ItemMain& form) {
  TJson buttons = TJson::array();
  for (const TSpeedButton* button : form.SpeedButtons()) {
    buttons.push_back({{"name", button->Name()},
                       {"left", button->Left()},
                       {"top", button->Top()},
                       {"width", button->Width()},
                       {"height", button->Height()},
                       {"down", button->Down()},
                       {"num_glyphs", button->NumGlyphs()},
                       {"glyph", Bitmap(button->Glyph())}});
  }
  return buttons;
}

TJson UnitList(const TComboBox& list) {
  TJson items = TJson::array();
  for (int i = 0; i < list.Count(); ++i) items.push_back(Cp932ToUtf8(list.Item(i)));
  return {{"items", std::move(items)}, {"index", list.ItemIndex()}};
}

TJson Picture(const TImage& image) {
  const TBitmap& picture = image.Picture();
  return {{"width", picture.Width()}, {"height", picture.Height()}, {"rgb_sha256", BitmapRgbSha256(picture)}};
}

TJson Cell(TStringGrid& grid, int col, int row) {
  const std::string& text = grid.Cells(col, row);
  TJson widths = TJson::array();
  for (std::string_view line : CellTextLines(text)) widths.push_back(grid.Canvas().TextExtent(std::string(line)).cx);
  return {{"text", Cp932ToUtf8(text)}, {"text_widths", std::move(widths)}, {"bitmap", Bitmap(grid.Objects(col, row))}};
}

// Per grid row below the title row: its item and who can mount it.
TJson RowsInfo(const TFrmZarnV2ItemMain& form) {
  const TStringGrid& grid = *form.StgItem;
  TJson rows = TJson::array();
  for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) {
    const std::size_t at = static_cast<std::size_t>(row - grid.FixedRows());
    const int item = at < form.ItemTable.Rows.size() ? form.ItemTable.Rows[at].Item : NoItem;
    TJson mountedBy = TJson::array();
    if (item != NoItem)
      for (const int unit : form.Game->MountingUnits(static_cast<std::size_t>(item))) mountedBy.push_back(unit);
    rows.push_back({{"item", item}, {"mounted_by", std::move(mountedBy)}});
  }
  return rows;
}

TJson Find(const TFrmZarnV2ItemMain& form) {
  if (!form.LastFind) return nullptr;
  const TFindHit& hit = form.LastFind->Hit;
  return {{"text", form.LastFind->Text}, {"match", hit.Match}, {"of", hit.Of}, {"wrapped", hit.Wrapped}};
}

TJson Sort(const TFrmZarnV2ItemMain& form) {
  if (!form.ItemTableSort) return nullptr;
  return {{"column", form.ItemTableSort->Column}, {"descending", form.ItemTableSort->Descending}};
}

TJson Bound(const std::optional<double>& bound) {
  if (!bound) return nullptr;
  return *bound;
}

TJson Filter(const TFrmZarnV2ItemMain& form) {
  if (!form.ItemTableFilter) return nullptr;
  const TItemFilter& filter = *form.ItemTableFilter;
  return {{"column", filter.Column}, {"min", Bound(filter.Min)}, {"max", Bound(filter.Max)}};
}

TJson Compare(const TFrmZarnV2ItemMain& form) {
  if (!form.ComparisonOpen()) return nullptr;
  const TComparisonTable& table = form.CompareWindow->Table();
  TJson rows = TJson::array();
  for (const TComparisonRow& row : table.Rows) rows.push_back({{"item", row.Row.Item}, {"mounts", row.Mounts}});
  return {{"units", table.Units}, {"category", table.Category}, {"rows", std::move(rows)}};
}

TJson Reload(const TFrmZarnV2ItemMain& form) {
  return {{"count", form.ReloadCount}, {"error", form.ReloadError.empty() ? TJson(nullptr) : TJson(form.ReloadError)}};
}

TJson Grid(const TFrmZarnV2ItemMain& form) {
  TStringGrid& grid = *form.StgItem;
  TJson colWidths = TJson::array(), rowHeights = TJson::array(), cells = TJson::array();
  for (int col = 0; col < grid.ColCount(); ++col) colWidths.push_back(grid.ColWidths(col));
  for (int row = 0; row < grid.RowCount(); ++row) rowHeights.push_back(grid.RowHeights(row));
  for (int row = 0; row < grid.RowCount(); ++row) {
    TJson cellRow = TJson::array();
    for (int col = 0; col < grid.ColCount(); ++col) cellRow.push_back(Cell(grid, col, row));
    cells.push_back(std::move(cellRow));
  }
  return {{"left", grid.Left()},
          {"top", grid.Top()},
          {"width", grid.Width()},
          {"height", grid.Height()},
          {"col_count", grid.ColCount()},
          {"row_count", grid.RowCount()},
          {"fixed_rows", grid.FixedRows()},
          {"col_widths", std::move(colWidths)},
          {"row_heights", std::move(rowHeights)},
          {"col", grid.Col()},
          {"row", grid.Row()},
          {"cells", std::move(cells)},
          {"rows_info", RowsInfo(form)}};
}

TJson Icons(const TFrmZarnV2ItemMain& form) {
  return {{"target", IconSlots(form.TargetIcons, FirstTargetSlot, LastTargetSlot)},
          {"sensor", IconSlots(form.SensorIcons, FirstSensorSlot, LastSensorSlot)},
          {"command", IconSlots(form.CommandIcons, 0, static_cast<int>(form.CommandIcons.size()) - 1)}};
}

}  // namespace

std::string StateDumpJson(TFrmZarnV2ItemMain& form) {
  const TSize frame = form.FrameSize();
  const TJson state = {{"caption", Cp932ToUtf8(form.Caption())},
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
                       {"reload", Reload(form)}};
  // Every text is UTF-8 by now; should one not be, it is replaced rather than
  // losing the whole dump.
  return state.dump(JsonIndent, ' ', false, TJson::error_handler_t::replace) + "\n";
}
