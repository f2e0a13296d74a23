// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StateDump.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/ItemTableModel.h"
#include "output/JsonWriter.h"
#include "platform/gui/Snapshot.h"
#include "platform/win/CodePage932.h"
#include "platform/win/FileSystemName.h"
#include "ui/CompareWindow.h"
#include "ui/ZarnV2ItemMain.h"

namespace {

// Turns the live state of the main window into one JSON document. StateDumpJson opens the root
// object and passes one TDump through the section helpers, which all append to its single writer,
// so the order of calls is the order of members. A helper that takes a name, or is itself a
// section, writes its key and exactly one value; Bitmap and Cell write a value alone and need a
// key or an open array before them. State that is absent becomes null, so its key stays in the
// document. Text held in code page 932 is converted before it is written.
constexpr int JsonIndent = 2;
// Slots of the icon sets as the dump lists them.
constexpr int FirstTargetSlot = 1, LastTargetSlot = 3;
// Both ends are included, so the two sets list 3 and 2 entries, and index 0 of either array is
// left out. IconSlots does not check the bounds: a last slot must stay below the array's length.
constexpr int FirstSensorSlot = 1, LastSensorSlot = 2;

// A dump is small and read by people as much as by scripts: indented, in
// the member order the state is described in.
class TDump {
 public:
  TDump() { json_.Indent(JsonIndent); }
  // The same writer that the helpers below use, so calls made through it and through them can be
  // mixed and land in call order.
  TJsonWriter& Json() { return json_; }

  void Int(const TJsonKey& name, std::int64_t value) {
    json_.Key(name);
    json_.Integer(value);
  }
  void Bool(const TJsonKey& name, bool value) {
    json_.Key(name);
    json_.Bool(value);
  }
  void Text(const TJsonKey& name, std::string_view utf8) {
    json_.Key(name);
    json_.String(utf8);
  }
  void Size(const TJsonKey& name, int width, int height) {
    json_.Key(name);
    json_.BeginObject();
    Int("width", width);
    Int("height", height);
    json_.EndObject();
  }
  // Writes no key, so that it serves both as a member's value and as an array element. A null
  // pointer still yields a value, which keeps the key before it, or the positions in an array,
  // intact.
  void Bitmap(const TBitmap* bitmap) {
    if (!bitmap) return json_.Null();
    json_.BeginObject();
    Int("width", bitmap->Width());
    Int("height", bitmap->Height());
    Text("sha256", Bitmap565Sha256(*bitmap));
    json_.EndObject();
  }
  // Takes any range whose elements convert to a 64-bit integer; an empty one gives an empty array,
  // not null.
  template <typename T>
  void Ints(const TJsonKey& name, const T& values) {
    json_.Key(name);
    json_.BeginArray();
    for (const auto value : values) json_.Integer(static_cast<std::int64_t>(value));
    json_.EndArray();
  }
  // Kept apart from Ints, which would write the flags as 0 and 1 instead of true and false.
  void Bools(const TJsonKey& name, const std::vector<bool>& values) {
    json_.Key(name);
    json_.BeginArray();
    for (const bool value : values) json_.Bool(value);
    json_.EndArray();
  }
  // An absent bound is written as null, which keeps it distinct from a bound of 0.
  void NumberOrNull(const TJsonKey& name, const std::optional<double>& value) {
    json_.Key(name);
    if (!value) return json_.Null();
    json_.Double(*value);
  }

 private:
  TJsonWriter json_;
};

// N is deduced, so icon arrays of different lengths share this code. An empty slot is written as
// null rather than skipped: with first = 1, element 0 of the JSON array is slot 1 whatever is
// loaded.
template <std::size_t N>
void IconSlots(TDump& dump, const TJsonKey& name, const std::array<std::unique_ptr<TBitmap>, N>& icons, int first,
               int last) {
  dump.Json().Key(name);
  dump.Json().BeginArray();
  for (int slot = first; slot <= last; ++slot) dump.Bitmap(icons[static_cast<std::size_t>(slot)].get());
  dump.Json().EndArray();
}

void Buttons(TDump& dump, const TFrmZarnV2ItemMain& form) {
  TJsonWriter& json = dump.Json();
  json.Key("buttons");
  json.BeginArray();
  for (const TSpeedButton* button : form.SpeedButtons()) {
    json.BeginObject();
    dump.Text("name", button->Name());
    dump.Int("left", button->Left());
    dump.Int("top", button->Top());
    dump.Int("width", button->Width());
    dump.Int("height", button->Height());
    dump.Bool("down", button->Down());
    dump.Int("num_glyphs", button->NumGlyphs());
    // The key comes first because Bitmap writes the value alone, null for a button without a
    // glyph.
    json.Key("glyph");
    dump.Bitmap(button->Glyph());
    json.EndObject();
  }
  json.EndArray();
}

void UnitList(TDump& dump, const TComboBox& list) {
  TJsonWriter& json = dump.Json();
  json.Key("unit_list");
  json.BeginObject();
  json.Key("items");
  json.BeginArray();
  for (int i = 0; i < list.Count(); ++i) json.String(Cp932ToUtf8(list.Item(i)));
  json.EndArray();
  dump.Int("index", list.ItemIndex());
  json.EndObject();
}

// The digest comes from another function than the one Bitmap uses, hence its own key: the two
// kinds of digest cannot be compared with each other.
void Picture(TDump& dump, const TImage& image) {
  const TBitmap& picture = image.Picture();
  dump.Json().Key("picture");
  dump.Json().BeginObject();
  dump.Int("width", picture.Width());
  dump.Int("height", picture.Height());
  dump.Text("rgb_sha256", BitmapRgbSha256(picture));
  dump.Json().EndObject();
}

void Cell(TDump& dump, TStringGrid& grid, int col, int row) {
  TJsonWriter& json = dump.Json();
  const std::string& text = grid.Cells(col, row);
  json.BeginObject();
  dump.Text("text", Cp932ToUtf8(text));
  json.Key("text_widths");
  json.BeginArray();
  // One width for each line of the cell, measured on the text as the grid holds it, in code page
  // 932, before any conversion. The "text" member above keeps the lines together.
  for (std::string_view line : CellTextLines(text)) json.Integer(grid.Canvas().TextExtent(std::string(line)).cx);
  json.EndArray();
  json.Key("bitmap");
  dump.Bitmap(grid.Objects(col, row));
  json.EndObject();
}

// Per grid row below the title row: its item and who can mount it.
void RowsInfo(TDump& dump, const TFrmZarnV2ItemMain& form) {
  const TStringGrid& grid = *form.StgItem;
  TJsonWriter& json = dump.Json();
  json.Key("rows_info");
  json.BeginArray();
  for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) {
    // Table rows start below the fixed rows: with one fixed row, grid row 3 is Rows[2].
    const std::size_t at = static_cast<std::size_t>(row - grid.FixedRows());
    // The grid can have more rows than the table. With an empty table and one row below the title,
    // at is 0 and the size is 0, so the row is listed with NoItem instead of reading past the end.
    const int item = at < form.ItemTable.Rows.size() ? form.ItemTable.Rows[at].Item : NoItem;
    json.BeginObject();
    dump.Int("item", item);
    // NoItem must not reach MountingUnits, where the cast would make an index of it; such a row
    // gets an empty list.
    dump.Ints("mounted_by", item != NoItem ? form.Game->MountingUnits(static_cast<std::size_t>(item)) : std::vector<int>{});
    dump.Text("tooltip", Cp932ToUtf8(form.StgItemCellHint(ItemNameColumn, row)));
    json.EndObject();
  }
  json.EndArray();
}

void Find(TDump& dump, const TFrmZarnV2ItemMain& form) {
  TJsonWriter& json = dump.Json();
  json.Key("find");
  // Null until there is a find to report; the pointer-like access below depends on this test.
  if (!form.LastFind) return json.Null();
  const TFindHit& hit = form.LastFind->Hit;
  json.BeginObject();
  dump.Text("text", form.LastFind->Text);
  dump.Int("match", hit.Match);
  dump.Int("of", hit.Of);
  dump.Bool("wrapped", hit.Wrapped);
  json.EndObject();
}

void Sort(TDump& dump, const TFrmZarnV2ItemMain& form) {
  TJsonWriter& json = dump.Json();
  json.Key("sort");
  if (!form.ItemTableSort) return json.Null();
  json.BeginObject();
  dump.Int("column", form.ItemTableSort->Column);
  dump.Bool("descending", form.ItemTableSort->Descending);
  json.EndObject();
}

void Filter(TDump& dump, const TFrmZarnV2ItemMain& form) {
  TJsonWriter& json = dump.Json();
  json.Key("filter");
  if (!form.ItemTableFilter) return json.Null();
  const TItemFilter& filter = *form.ItemTableFilter;
  json.BeginObject();
  dump.Int("column", filter.Column);
  // Either bound may be missing on its own, so a filter with just a minimum has a null "max".
  dump.NumberOrNull("min", filter.Min);
  dump.NumberOrNull("max", filter.Max);
  json.EndObject();
}

void Compare(TDump& dump, const TFrmZarnV2ItemMain& form) {
  TJsonWriter& json = dump.Json();
  json.Key("compare");
  // Tested before CompareWindow is followed, since the table is read from that window.
  if (!form.ComparisonOpen()) return json.Null();
  const TComparisonTable& table = form.CompareWindow->Table();
  json.BeginObject();
  dump.Ints("units", table.Units);
  dump.Int("category", table.Category);
  json.Key("rows");
  json.BeginArray();
  for (const TComparisonRow& row : table.Rows) {
    json.BeginObject();
    dump.Int("item", row.Row.Item);
    dump.Bools("mounts", row.Mounts);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

// Unlike the find, sort and filter sections this one is an object in every state: without an error
// "error" is null, and without changes "changed" is an empty array.
void Reload(TDump& dump, const TFrmZarnV2ItemMain& form) {
  TJsonWriter& json = dump.Json();
  json.Key("reload");
  json.BeginObject();
  dump.Int("count", form.ReloadCount);
  json.Key("error");
  if (form.ReloadError.empty())
    json.Null();
  else
    json.String(form.ReloadError);
  json.Key("changed");
  json.BeginArray();
  for (const auto& [column, row] : form.ReloadChangedCells()) {
    // Column first, while "cells" in the grid section is indexed by row first: the pair [4, 2]
    // means cells[2][4].
    json.BeginArray();
    json.Integer(column);
    json.Integer(row);
    json.EndArray();
  }
  json.EndArray();
  json.EndObject();
}

void Names(TDump& dump, const TFrmZarnV2ItemMain& form) {
  TJsonWriter& json = dump.Json();
  json.Key("names");
  json.BeginObject();
  json.Key("file");
  if (form.NamesFile)
    json.String(FileSystemNameToUtf8(*form.NamesFile));
  else
    json.Null();
  // The enumerator's number is the index, so NameDisplayWords must keep the order of the
  // enumeration.
  dump.Text("display", NameDisplayWords[static_cast<std::size_t>(form.NameDisplay)]);
  json.Key("error");
  if (form.NamesNotice.empty())
    json.Null();
  else
    json.String(form.NamesNotice);
  json.EndObject();
}

// Cells are written row by row and include the fixed rows, which RowsInfo leaves out: with one
// fixed row, rows_info[0] describes cells[1].
void Grid(TDump& dump, const TFrmZarnV2ItemMain& form) {
  TStringGrid& grid = *form.StgItem;
  TJsonWriter& json = dump.Json();
  json.Key("grid");
  json.BeginObject();
  dump.Int("left", grid.Left());
  dump.Int("top", grid.Top());
  dump.Int("width", grid.Width());
  dump.Int("height", grid.Height());
  dump.Int("col_count", grid.ColCount());
  dump.Int("row_count", grid.RowCount());
  dump.Int("fixed_rows", grid.FixedRows());
  std::vector<int> colWidths, rowHeights;
  for (int col = 0; col < grid.ColCount(); ++col) colWidths.push_back(grid.ColWidths(col));
  for (int row = 0; row < grid.RowCount(); ++row) rowHeights.push_back(grid.RowHeights(row));
  dump.Ints("col_widths", colWidths);
  dump.Ints("row_heights", rowHeights);
  dump.Int("col", grid.Col());
  dump.Int("row", grid.Row());
  json.Key("cells");
  json.BeginArray();
  for (int row = 0; row < grid.RowCount(); ++row) {
    json.BeginArray();
    for (int col = 0; col < grid.ColCount(); ++col) Cell(dump, grid, col, row);
    json.EndArray();
  }
  json.EndArray();
  RowsInfo(dump, form);
  json.EndObject();
}

void Icons(TDump& dump, const TFrmZarnV2ItemMain& form) {
  dump.Json().Key("icons");
  dump.Json().BeginObject();
  IconSlots(dump, "target", form.TargetIcons, FirstTargetSlot, LastTargetSlot);
  IconSlots(dump, "sensor", form.SensorIcons, FirstSensorSlot, LastSensorSlot);
  // The whole set is listed from slot 0; the last slot is the size less one because IconSlots
  // includes both ends.
  IconSlots(dump, "command", form.CommandIcons, 0, static_cast<int>(form.CommandIcons.size()) - 1);
  dump.Json().EndObject();
}

}  // namespace

// The root object must be closed before the text is taken, and each section must leave the nesting
// as it found it, or the members after it land inside the wrong object.
std::string StateDumpJson(TFrmZarnV2ItemMain& form) {
  const TSize frame = form.FrameSize();
  TDump dump;
  TJsonWriter& json = dump.Json();
  json.BeginObject();
  // Every text is UTF-8 by now; should one not be, the writer replaces what
  // does not convert rather than losing the whole dump.
  dump.Text("caption", Cp932ToUtf8(form.Caption()));
  dump.Size("client", form.ClientWidth(), form.ClientHeight());
  dump.Size("frame", frame.cx, frame.cy);
  dump.Size("min_size", form.MinWidth(), form.MinHeight());
  dump.Text("game_dir", FileSystemNameToUtf8(form.GameDir));
  Buttons(dump, form);
  UnitList(dump, *form.ComUnit);
  Picture(dump, *form.ImgUnit);
  Grid(dump, form);
  Icons(dump, form);
  Find(dump, form);
  Sort(dump, form);
  Filter(dump, form);
  Compare(dump, form);
  Reload(dump, form);
  Names(dump, form);
  json.EndObject();
  // The copy outlives the writer, which goes away with dump on return.
  return std::string(json.Text()) + "\n";
}
