// SPDX-License-Identifier: GPL-3.0-or-later
// What the dump says comes from two places. The components (the buttons, the
// unit list, the picture, the grid's cells and sizes) are described as they
// are drawn, each found by its code name, so that a dump shows what a user
// sees and not what the window meant to draw; the window's own size and its
// icon sets through the form's named operations. Everything else (the rows'
// items, find, sort, filter, comparison, reload, names, build) is the view's.
#include "app/StateDump.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ItemFind.h"
#include "catalogue/ItemTableModel.h"
#include "catalogue/ItemTableSort.h"
#include "report/Build.h"
#include "report/Chart.h"
#include "report/Record.h"
#include "ui/widgets/Snapshot.h"
#include "platform/win/CodePage932.h"
#include "platform/win/FileSystemName.h"
#include "ui/SpeedButtonNames.h"
#include "ui/ZarnV2ItemMain.h"

namespace {

constexpr int JsonIndent = 2;
// Slots of the icon sets as the dump lists them.
constexpr int FirstTargetSlot = 1, LastTargetSlot = 3;
constexpr int FirstSensorSlot = 1, LastSensorSlot = 2;
constexpr int FirstCommandSlot = 0, LastCommandSlot = 255;

TRecordValue Int(std::int64_t Value) { return Value; }

TRecordValue Size(int Width, int Height) { return TGroup{{{"width", Int(Width)}, {"height", Int(Height)}}}; }

TRecordValue TextOrNull(const std::string& Text) { return Text.empty() ? TRecordValue(TNoValue{}) : Text; }

TRecordValue Bitmap(const TBitmap* Bitmap) {
  if (!Bitmap) return TNoValue{};
  return TGroup{
      {{"width", Int(Bitmap->Width())}, {"height", Int(Bitmap->Height())}, {"sha256", Bitmap565Sha256(*Bitmap)}}};
}

template <typename T>
TNumbers Ints(const T& Values) {
  TNumbers numbers;
  for (const auto value : Values) numbers.push_back(static_cast<std::int64_t>(value));
  return numbers;
}

TRecordValue NumberOrNull(const std::optional<double>& Value) {
  if (!Value) return TNoValue{};
  return *Value;
}

// A JSON array of values of any kind.
TValueList ValuesOf(std::vector<TRecordValue> Values) {
  TValueList list;
  for (TRecordValue& value : Values) list.Members.push_back({"", std::move(value)});
  return list;
}

// The dump describes the window's components as a user sees them; it finds
// each by its code name, as a script's click: does.
template <typename T>
T& Component(const TFrmZarnV2ItemMain& Form, std::string_view Name) {
  T* component = Form.FindComponent<T>(std::string(Name));
  if (component == nullptr) throw std::logic_error("the window has no component " + std::string(Name));
  return *component;
}

template <typename F>
TRecordValue IconSlots(F&& IconIn, int First, int Last) {
  std::vector<TRecordValue> bitmaps;
  for (int slot = First; slot <= Last; ++slot) bitmaps.push_back(Bitmap(IconIn(slot)));
  return ValuesOf(std::move(bitmaps));
}

TRecordValue Buttons(const TFrmZarnV2ItemMain& Form) {
  std::vector<TRecord> buttons;
  for (std::string_view name : SpeedButtonNames) {
    const TSpeedButton* button = &Component<TSpeedButton>(Form, name);
    buttons.push_back({{"name", button->Name()},
                       {"left", Int(button->Left())},
                       {"top", Int(button->Top())},
                       {"width", Int(button->Width())},
                       {"height", Int(button->Height())},
                       {"down", button->Down()},
                       {"num_glyphs", Int(button->NumGlyphs())},
                       {"glyph", Bitmap(button->Glyph())}});
  }
  return ListOf(std::move(buttons));
}

TRecordValue UnitList(const TComboBox& List) {
  TLines items;
  for (int i = 0; i < List.Count(); ++i) items.push_back(Cp932ToUtf8(List.Item(i)));
  return TGroup{{{"items", std::move(items)}, {"index", Int(List.ItemIndex())}}};
}

TRecordValue Picture(const TImage& Image) {
  const TBitmap& picture = Image.Picture();
  return TGroup{{{"width", Int(picture.Width())},
                 {"height", Int(picture.Height())},
                 {"rgb_sha256", BitmapRgbSha256(picture)}}};
}

TRecord Cell(TStringGrid& Grid, int Col, int Row) {
  const std::string& text = Grid.Cells(Col, Row);
  TNumbers widths;
  for (std::string_view line : CellTextLines(text)) widths.push_back(Grid.Canvas().TextExtent(std::string(line)).cx);
  return {{"text", Cp932ToUtf8(text)}, {"text_widths", std::move(widths)}, {"bitmap", Bitmap(Grid.Objects(Col, Row))}};
}

// Per grid row below the title row: its item and who can mount it.
TRecordValue RowsInfo(const TFrmZarnV2ItemMain& Form) {
  TStringGrid& grid = Component<TStringGrid>(Form, "StgItem");
  std::vector<TRecord> rows;
  for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) {
    const std::size_t at = static_cast<std::size_t>(row - grid.FixedRows());
    const int item = at < Form.View().ItemTable().Rows.size() ? Form.View().ItemTable().Rows[at].Item : NoItem;
    rows.push_back(
        {{"item", Int(item)},
         {"mounted_by",
          Ints(item != NoItem ? Form.View().Game()->MountingUnits(static_cast<std::size_t>(item)) : std::vector<int>{})},
         {"tooltip", Cp932ToUtf8(grid.OnCellHint ? grid.OnCellHint(ItemNameColumn, row) : std::string())}});
  }
  return ListOf(std::move(rows));
}

TRecordValue Find(const TFrmZarnV2ItemMain& Form) {
  if (!Form.View().LastFind()) return TNoValue{};
  const TFindHit& hit = Form.View().LastFind()->Hit;
  return TGroup{{{"text", Form.View().LastFind()->Text},
                 {"match", Int(hit.Match)},
                 {"of", Int(hit.Of)},
                 {"wrapped", hit.Wrapped}}};
}

TRecordValue Sort(const TFrmZarnV2ItemMain& Form) {
  if (!Form.View().Sort()) return TNoValue{};
  return TGroup{{{"column", Int(Form.View().Sort()->Column)}, {"descending", Form.View().Sort()->Descending}}};
}

TRecordValue Filter(const TFrmZarnV2ItemMain& Form) {
  if (!Form.View().Filter()) return TNoValue{};
  const TItemFilter& filter = *Form.View().Filter();
  return TGroup{{{"column", Int(filter.Column)}, {"min", NumberOrNull(filter.Min)}, {"max", NumberOrNull(filter.Max)}}};
}

TRecordValue Compare(const TFrmZarnV2ItemMain& Form) {
  if (!Form.ComparisonOpen()) return TNoValue{};
  const TComparisonTable& table = Form.View().Comparison();
  std::vector<TRecord> rows;
  for (const TComparisonRow& row : table.Rows)
    rows.push_back({{"item", Int(row.Row.Item)}, {"mounts", TFlags(row.Mounts.begin(), row.Mounts.end())}});
  return TGroup{{{"units", Ints(table.Units)}, {"category", Int(table.Category)}, {"rows", ListOf(std::move(rows))}}};
}

TRecordValue Reload(const TFrmZarnV2ItemMain& Form) {
  std::vector<TRecordValue> changed;
  for (const auto& [column, row] : Form.View().ReloadChangedCells()) changed.push_back(TNumbers{column, row});
  return TGroup{{{"count", Int(Form.View().ReloadCount())},
                 {"error", TextOrNull(Form.View().ReloadError())},
                 {"changed", ValuesOf(std::move(changed))}}};
}

TRecordValue Names(const TFrmZarnV2ItemMain& Form) {
  return TGroup{{{"file", Form.View().NamesFile() ? TRecordValue(FileSystemNameToUtf8(*Form.View().NamesFile())) : TNoValue{}},
                 {"display", std::string(NameDisplayWords[static_cast<std::size_t>(Form.View().NameDisplay())])},
                 {"error", TextOrNull(Form.View().NamesNotice())}}};
}

TRecordValue Grid(const TFrmZarnV2ItemMain& Form) {
  TStringGrid& grid = Component<TStringGrid>(Form, "StgItem");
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
                 {"rows_info", RowsInfo(Form)}}};
}

TRecordValue Icons(const TFrmZarnV2ItemMain& Form) {
  return TGroup{{{"target", IconSlots([&](int Slot) { return Form.TargetIcon(Slot); }, FirstTargetSlot, LastTargetSlot)},
                 {"sensor", IconSlots([&](int Slot) { return Form.SensorIcon(Slot); }, FirstSensorSlot, LastSensorSlot)},
                 {"command", IconSlots([&](int Slot) { return Form.CommandIcon(Slot); }, FirstCommandSlot, LastCommandSlot)}}};
}

// The chart's points as the window draws them, with their numbers as
// zarntool chart gives them.
TRecordValue ChartState(const TChart& Chart) {
  std::vector<TRecord> points;
  for (const TChartPoint& point : Chart.Points)
    points.push_back({{"item", Int(static_cast<std::int64_t>(point.Item))}, {"x", ChartNumberValue(point.X)}, {"y", ChartNumberValue(point.Y)}});
  return TGroup{{{"category", Int(Chart.Category)},
                 {"x", std::string(Chart.X->Title)},
                 {"y", std::string(Chart.Y->Title)},
                 {"points", ListOf(std::move(points))}}};
}

}  // namespace

// A dump is small and read by people as much as by scripts: indented, in
// the member order the state is described in. Every text is UTF-8 by now;
// should one not be, the writer replaces what does not convert rather than
// losing the whole dump.
std::string StateDumpJson(TFrmZarnV2ItemMain& Form) {
  const TSize frame = Form.FrameSize();
  TRecord dump = {{"caption", Cp932ToUtf8(Form.Caption())},
                        {"client", Size(Form.ClientWidth(), Form.ClientHeight())},
                        {"frame", Size(frame.cx, frame.cy)},
                        {"min_size", Size(Form.MinWidth(), Form.MinHeight())},
                        {"game_dir", FileSystemNameToUtf8(Form.GameDir())},
                        {"buttons", Buttons(Form)},
                        {"unit_list", UnitList(Component<TComboBox>(Form, "ComUnit"))},
                        {"picture", Picture(Component<TImage>(Form, "ImgUnit"))},
                        {"grid", Grid(Form)},
                        {"icons", Icons(Form)},
                        {"find", Find(Form)},
                        {"sort", Sort(Form)},
                        {"filter", Filter(Form)},
                        {"compare", Compare(Form)},
                        {"reload", Reload(Form)},
                        {"names", Names(Form)}};
  // A build, once made, follows the names; a run that makes none dumps what it did before.
  if (Form.View().Build()) dump.push_back(TRecordField{"build", TGroup{BuildStateRecord(*Form.View().Game(), *Form.View().Build())}});
  // The chart likewise, only while its window is open.
  if (Form.ChartOpen()) dump.push_back(TRecordField{"chart", ChartState(*Form.View().Chart())});
  return JsonText(RecordJson(dump), JsonIndent) + "\n";
}
