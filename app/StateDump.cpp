#include "app/StateDump.h"

#include <cstddef>
#include <memory>

#include "app/JsonWriter.h"
#include "catalogue/ItemTableModel.h"
#include "platform/gui/Snapshot.h"
#include "platform/win/CodePage932.h"
#include "ui/ZarnV2ItemMain.h"

namespace {

// Slots of the icon sets as the dump lists them.
constexpr int FirstTargetSlot = 1, LastTargetSlot = 3;
constexpr int FirstSensorSlot = 1, LastSensorSlot = 2;

// Game directories are file-system paths: on this system their bytes are
// normally UTF-8 already, and only bytes that are not UTF-8 are read as code page 932.
std::string GameDirText(const std::string& dir) { return IsWellFormedUtf8(dir) ? dir : Cp932ToUtf8(dir); }

void WriteSize(TJsonWriter& json, std::string_view key, int width, int height) {
  json.Key(key);
  json.BeginObject();
  json.Key("width");
  json.Int(width);
  json.Key("height");
  json.Int(height);
  json.EndObject();
}

void WriteBitmap(TJsonWriter& json, const TBitmap* bitmap) {
  if (!bitmap) {
    json.Null();
    return;
  }
  json.BeginObject();
  json.Key("width");
  json.Int(bitmap->Width());
  json.Key("height");
  json.Int(bitmap->Height());
  json.Key("sha256");
  json.String(Bitmap565Sha256(*bitmap));
  json.EndObject();
}

template <std::size_t N>
void WriteIconSlots(TJsonWriter& json, std::string_view key, const std::array<std::unique_ptr<TBitmap>, N>& icons,
                    int first, int last) {
  json.Key(key);
  json.BeginArray();
  for (int slot = first; slot <= last; ++slot) WriteBitmap(json, icons[slot].get());
  json.EndArray();
}

void WriteButtons(TJsonWriter& json, const TFrmZarnV2ItemMain& form) {
  json.Key("buttons");
  json.BeginArray();
  for (const TSpeedButton* button : form.SpeedButtons()) {
    json.BeginObject();
    json.Key("name");
    json.String(button->Name());
    json.Key("left");
    json.Int(button->Left());
    json.Key("top");
    json.Int(button->Top());
    json.Key("width");
    json.Int(button->Width());
    json.Key("height");
    json.Int(button->Height());
    json.Key("down");
    json.Bool(button->Down());
    json.Key("num_glyphs");
    json.Int(button->NumGlyphs());
    json.Key("glyph");
    WriteBitmap(json, button->Glyph());
    json.EndObject();
  }
  json.EndArray();
}

void WriteUnitList(TJsonWriter& json, const TComboBox& list) {
  json.Key("unit_list");
  json.BeginObject();
  json.Key("items");
  json.BeginArray();
  for (int i = 0; i < list.Count(); ++i) json.String(Cp932ToUtf8(list.Item(i)));
  json.EndArray();
  json.Key("index");
  json.Int(list.ItemIndex());
  json.EndObject();
}

void WritePicture(TJsonWriter& json, const TImage& image) {
  const TBitmap& picture = image.Picture();
  json.Key("picture");
  json.BeginObject();
  json.Key("width");
  json.Int(picture.Width());
  json.Key("height");
  json.Int(picture.Height());
  json.Key("rgb_sha256");
  json.String(BitmapRgbSha256(picture));
  json.EndObject();
}

void WriteCell(TJsonWriter& json, TStringGrid& grid, int col, int row) {
  const std::string& text = grid.Cells(col, row);
  json.BeginObject();
  json.Key("text");
  json.String(Cp932ToUtf8(text));
  json.Key("text_widths");
  json.BeginArray();
  for (std::string_view line : CellTextLines(text)) json.Int(grid.Canvas().TextExtent(std::string(line)).cx);
  json.EndArray();
  json.Key("bitmap");
  WriteBitmap(json, grid.Objects(col, row));
  json.EndObject();
}

// Per grid row below the title row: its item and who can mount it.
void WriteRowsInfo(TJsonWriter& json, const TFrmZarnV2ItemMain& form) {
  const TStringGrid& grid = *form.StgItem;
  json.Key("rows_info");
  json.BeginArray();
  for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) {
    const std::size_t at = static_cast<std::size_t>(row - grid.FixedRows());
    const int item = at < form.ItemTable.Rows.size() ? form.ItemTable.Rows[at].Item : NoItem;
    json.BeginObject();
    json.Key("item");
    json.Int(item);
    json.Key("mounted_by");
    json.BeginArray();
    if (item != NoItem)
      for (const int unit : UnitsMountingItem(form.Items[static_cast<std::size_t>(item)])) json.Int(unit);
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
}

void WriteSort(TJsonWriter& json, const TFrmZarnV2ItemMain& form) {
  json.Key("sort");
  if (!form.ItemTableSort) {
    json.Null();
    return;
  }
  json.BeginObject();
  json.Key("column");
  json.Int(form.ItemTableSort->Column);
  json.Key("descending");
  json.Bool(form.ItemTableSort->Descending);
  json.EndObject();
}

void WriteGrid(TJsonWriter& json, const TFrmZarnV2ItemMain& form) {
  TStringGrid& grid = *form.StgItem;
  json.Key("grid");
  json.BeginObject();
  json.Key("left");
  json.Int(grid.Left());
  json.Key("top");
  json.Int(grid.Top());
  json.Key("width");
  json.Int(grid.Width());
  json.Key("height");
  json.Int(grid.Height());
  json.Key("col_count");
  json.Int(grid.ColCount());
  json.Key("row_count");
  json.Int(grid.RowCount());
  json.Key("fixed_rows");
  json.Int(grid.FixedRows());
  json.Key("col_widths");
  json.BeginArray();
  for (int col = 0; col < grid.ColCount(); ++col) json.Int(grid.ColWidths(col));
  json.EndArray();
  json.Key("row_heights");
  json.BeginArray();
  for (int row = 0; row < grid.RowCount(); ++row) json.Int(grid.RowHeights(row));
  json.EndArray();
  json.Key("col");
  json.Int(grid.Col());
  json.Key("row");
  json.Int(grid.Row());
  json.Key("cells");
  json.BeginArray();
  for (int row = 0; row < grid.RowCount(); ++row) {
    json.BeginArray();
    for (int col = 0; col < grid.ColCount(); ++col) WriteCell(json, grid, col, row);
    json.EndArray();
  }
  json.EndArray();
  WriteRowsInfo(json, form);
  json.EndObject();
}

void WriteIcons(TJsonWriter& json, const TFrmZarnV2ItemMain& form) {
  json.Key("icons");
  json.BeginObject();
  WriteIconSlots(json, "target", form.TargetIcons, FirstTargetSlot, LastTargetSlot);
  WriteIconSlots(json, "sensor", form.SensorIcons, FirstSensorSlot, LastSensorSlot);
  WriteIconSlots(json, "command", form.CommandIcons, 0, static_cast<int>(form.CommandIcons.size()) - 1);
  json.EndObject();
}

}  // namespace

std::string StateDumpJson(TFrmZarnV2ItemMain& form) {
  TJsonWriter json;
  json.BeginObject();
  json.Key("caption");
  json.String(Cp932ToUtf8(form.Caption()));
  WriteSize(json, "client", form.ClientWidth(), form.ClientHeight());
  const TSize frame = form.FrameSize();
  WriteSize(json, "frame", frame.cx, frame.cy);
  WriteSize(json, "min_size", form.MinWidth(), form.MinHeight());
  json.Key("game_dir");
  json.String(GameDirText(form.GameDir));
  WriteButtons(json, form);
  WriteUnitList(json, *form.ComUnit);
  WritePicture(json, *form.ImgUnit);
  WriteGrid(json, form);
  WriteIcons(json, form);
  WriteSort(json, form);
  json.EndObject();
  return json.Text();
}
