// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ZarnV2ItemMain.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/ItemTableCopy.h"
#include "catalogue/NameMatch.h"
#include "catalogue/UnitClasses.h"
#include "game/GameLocation.h"
#include "platform/gui/Application.h"
#include "platform/gui/JPEGImage.h"
#include "platform/win/CodePage932.h"
#include "platform/win/FileSystemName.h"
#include "ui/CellDrawing.h"
#include "ui/ChartWindow.h"
#include "ui/CompareWindow.h"
#include "ui/ErrorReport.h"
#include "ui/SpriteBitmaps.h"
#include "ui/view/AssetNotice.h"
#include "ui/view/ItemFilterRule.h"
#include "ui/widgets/ContextMenu.h"
#include "ui/widgets/FileWatch.h"
#include "ui/widgets/NamesDialog.h"
#include "ui/widgets/BuildPane.h"
#include "ui/widgets/NoticeBar.h"
#include "ui/widgets/RangeDialog.h"

TFrmZarnV2ItemMain* FrmZarnV2ItemMain = nullptr;

// The face every text of the window is asked in; the GUI layer substitutes an
// installed proportional Japanese Gothic for it.
TFont WindowFont(TColor Colour) {
  TFont font;
  font.Name = Utf8ToCp932("ＭＳ Ｐゴシック");
  font.Height = -12;
  font.Charset = TFontCharset::ShiftJIS;
  font.Color = Colour;
  return font;
}

namespace {

constexpr int DesignWidth = 800;
constexpr int DesignHeight = 488;
constexpr int LayoutMargin = 8;
constexpr int GridLeft = 296, GridTop = 48;
constexpr int NoticeGap = 2;  // between the reload notice and the grid under it
constexpr int GridRowHeight = 64;
constexpr int UnitListRows = 15;
constexpr int UnitListItemHeight = 12;
constexpr int CategoryGroup = 1;
constexpr int ClassGroup = 2;

struct TButtonDesign {
  int Left, Top;
  TGlyphExtent Size;  // the size its glyph strip is cut for
  int Group;
};

// Design positions, in the order of SpeedButtonNames; start-up moves the
// buttons side by side (their lefts change).
constexpr std::array<TButtonDesign, SpeedButtonCount> ButtonDesigns = {{
    {104, 8, CategoryButtonExtents[0], CategoryGroup}, {192, 8, CategoryButtonExtents[1], CategoryGroup},
    {280, 8, CategoryButtonExtents[2], CategoryGroup}, {400, 8, CategoryButtonExtents[3], CategoryGroup},
    {512, 8, CategoryButtonExtents[4], CategoryGroup}, {608, 8, CategoryButtonExtents[5], CategoryGroup},
    {712, 8, CategoryButtonExtents[6], CategoryGroup}, {8, 48, ClassButtonExtents[0], ClassGroup},
    {80, 48, ClassButtonExtents[1], ClassGroup},       {144, 48, ClassButtonExtents[2], ClassGroup},
    {216, 48, ClassButtonExtents[3], ClassGroup},
}};

}  // namespace

TFrmZarnV2ItemMain::TFrmZarnV2ItemMain(std::string GameDirOverride)
    : gameDirOverride_(std::move(GameDirOverride)) {
  SetName("FrmZarnV2ItemMain");
  SetCaption("ZarnV2Item Ver.1.0c");
  SetFormFont(WindowFont(clWindowText));
  SetColor(clBtnFace);
  SetOuterSize(DesignWidth, DesignHeight);
  SetPosition(TPosition::poDesktopCenter);

  ImgUnit = new TImage(this);
  ImgUnit->SetName("ImgUnit");
  ImgUnit->SetBounds(8, 104, 276, 344);
  ImgUnit->SetImageSize(276, 344);

  std::array<TSpeedButton*, SpeedButtonCount> buttons{};
  for (std::size_t i = 0; i < SpeedButtonCount; ++i) {
    const TButtonDesign& design = ButtonDesigns[i];
    buttons[i] = new TSpeedButton(this);
    buttons[i]->SetName(std::string(SpeedButtonNames[i]));
    buttons[i]->SetBounds(design.Left, design.Top, design.Size.Width, design.Size.Height);
    buttons[i]->SetGroupIndex(design.Group);
  }
  SpdBtnEngine = buttons[0];
  SpdBtnPower = buttons[1];
  SpdBtnComputer = buttons[2];
  SpdBtnWeapon = buttons[3];
  SpdBtnArmor = buttons[4];
  SpdBtnSensor = buttons[5];
  SpdBtnMisc = buttons[6];
  SpdBtnUnitsINF = buttons[7];
  SpdBtnUnitsMOB = buttons[8];
  SpdBtnUnitsAVI = buttons[9];
  SpdBtnUnitsSPE = buttons[10];

  ComUnit = new TComboBox(this);
  ComUnit->SetName("ComUnit");
  ComUnit->SetBounds(8, 80, 276, 20);
  ComUnit->SetDropDownCount(UnitListRows);
  ComUnit->SetItemHeight(UnitListItemHeight);

  StgItem = new TStringGrid(this);
  StgItem->SetName("StgItem");
  StgItem->SetBounds(GridLeft, GridTop, 489, 401);
  StgItem->SetColor(clBlack);
  StgItem->SetFixedColor(clNavy);
  StgItem->SetColCount(5);
  StgItem->SetRowCount(5);
  StgItem->SetFixedRows(1);
  StgItem->SetDefaultColWidth(64);
  StgItem->SetDefaultRowHeight(GridRowHeight);
  StgItem->SetGridFont(WindowFont(clLime));
  StgItem->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect |
                      goThumbTracking);
  SetTabOrder(ComUnit, StgItem);

  // Events reach the handlers through the application's error report: an
  // error that leaves a handler is shown, and the window goes on.
  for (std::size_t i = 0; i < FirstClassButton; ++i)
    buttons[i]->OnClick = [this](TObject* Sender) { ReportErrors([&] { SpdBtnEngineClick(Sender); }); };
  for (std::size_t i = FirstClassButton; i < SpeedButtonCount; ++i)
    buttons[i]->OnClick = [this](TObject* Sender) { ReportErrors([&] { SpdBtnUnitsINFClick(Sender); }); };
  ComUnit->OnClick = [this](TObject* Sender) {
    const bool steppedByKey = ComUnit->SteppedByKey();
    ReportErrors([&] { SpdBtnEngineClick(Sender); });
    // Up and Down in the list go on through the units as often as pressed:
    // the keyboard stays where the user is stepping (a pick from the
    // dropped-down list hands it to the grid, as ever).
    if (steppedByKey) ComUnit->SetFocus();
  };
  StgItem->OnDrawCell = [this](TObject* Sender, int Col, int Row, const TRect& Rect, TGridDrawState State) {
    StgItemDrawCell(Sender, Col, Row, Rect, State);
    DrawSortMark(Col, Row, Rect);
    DrawFilterMark(Col, Row, Rect);
  };
  StgItem->OnFixedCellClick = [this](TObject* Sender, int Col, int Row) {
    ReportErrors([&] { StgItemFixedCellClick(Sender, Col, Row); });
  };
  StgItem->OnCellHint = [this](int Col, int Row) { return StgItemCellHint(Col, Row); };
  StgItem->OnFixedCellRightClick = [this](TObject* Sender, int Col, int Row) {
    ReportErrors([&] { StgItemFixedCellRightClick(Sender, Col, Row); });
  };

  // Find, floating over the grid's bottom edge while it is open.
  FindBar = new TFindBar(this, StgItem);
  FindBar->SetName("FindBar");
  FindBar->OnFind = [this](TObject*) {
    const std::string query = FindBar->Text();
    if (query.empty()) return;
    ReportErrors([&] { FindItem(query); });
    // The text keeps the keyboard, so that it can be corrected at once; the
    // found row shows by its highlight, and Enter again or F3 goes on.
    FindBar->FocusText();
  };
  // Why the install's changed files could not be read, in a strip above the grid.
  ReloadNotice = new TNoticeBar(this);
  ReloadNotice->SetName("ReloadNotice");
  // The build's paneSlots and summary, below the grid while Ctrl+Shift+B shows them.
  BuildPane = new TBuildPane(this);
  BuildPane->SetName("BuildPane");
  BuildPane->OnSlotClick = [this](int Category) {
    ReportErrors([&] { CategoryButtons[static_cast<std::size_t>(Category)]->Click(); });
  };
  BuildPane->OnSlotEmpty = [this](int Category) {
    if (view_.EmptyBuildSlot(Category)) {
      ShowBuild();
      ShowChart();
    }
  };
  AddKeyboardShortcuts();
  OnCreate = [this](TObject* Sender) { ReportErrors([&] { FormCreate(Sender); }); };
  OnDestroy = [this](TObject* Sender) { FormDestroy(Sender); };
  OnResize = [this](TObject* Sender) { FormResize(Sender); };
}

TFrmZarnV2ItemMain::~TFrmZarnV2ItemMain() {
  RunDestroy();
  if (FrmZarnV2ItemMain == this) FrmZarnV2ItemMain = nullptr;
}

std::array<TSpeedButton*, SpeedButtonCount> TFrmZarnV2ItemMain::SpeedButtons() const {
  return {SpdBtnEngine,   SpdBtnPower,    SpdBtnComputer, SpdBtnWeapon,   SpdBtnArmor,   SpdBtnSensor,
          SpdBtnMisc,     SpdBtnUnitsINF, SpdBtnUnitsMOB, SpdBtnUnitsAVI, SpdBtnUnitsSPE};
}

void TFrmZarnV2ItemMain::FreeIconSets() {
  for (auto& icon : TargetIcons) icon.reset();
  for (auto& icon : SensorIcons) icon.reset();
  for (auto& icon : CommandIcons) icon.reset();
}

// A start-up failure: the message, then a close request that the message loop
// carries out as soon as it runs.
void TFrmZarnV2ItemMain::FailStartUp(const std::string& Cp932Message, TStartUpProblem Problem,
                                     const std::string& Utf8Detail) {
  // The specified sentence is the message; the English line, for a player
  // who started the window from the desktop and never sees a terminal, is in
  // the same dialog's details.
  const std::string english = OnStartUpFailure ? OnStartUpFailure(Problem, Utf8Detail) : std::string();
  ShowMessage(Cp932Message, english);
  PostClose();
}

TGameModel::TOpenResult TFrmZarnV2ItemMain::OpenGame() const {
  TGameLocation location = gameFound_;
  location.Dir = gameDir_;
  return OpenInstall(location, TGameScope::Everything, view_.NamesFile());
}

void TFrmZarnV2ItemMain::FormCreate(TObject* /*Sender*/) {
  view_.DropGame();
  FreeIconSets();

  const TResult<TGameLocation, TError> found = FindGame(gameDirOverride_);
  if (!found) {
    const TError& error = found.Error();
    // The registry holds the game's path as something other than a string:
    // tell the user what was found and close, like the other start-up failures.
    if (error.Kind == TErrorKind::RegistryValue)
      return FailStartUp(error.Detail, TStartUpProblem::RegistryValue, OpeningFailureLine(error));
    return FailStartUp(Utf8ToCp932(StartUpMessage(error.Kind)), TStartUpProblem::NoGameDir, OpeningFailureLine(error));
  }
  gameDir_ = found->Dir;
  gameFound_ = *found;
  // The archives, the item file, the roster and the special commands.
  TGameModel::TOpenResult opened = OpenGame();
  if (!opened)
    return FailStartUp(Utf8ToCp932(StartUpMessage(opened.Error().Kind)), TStartUpProblem::GameFiles,
                       OpeningFailureLine(opened.Error(), gameDir_));
  view_.TakeGame(std::move(*opened));
  if (!view_.NamesNotice().empty()) ShowNotice();

  TCanvas& picture = ImgUnit->Canvas();
  picture.SetBrushColor(clBlack);
  picture.FillRect({0, 0, Width(), Height()});

  BuildCategoryGlyphs();
  SpdBtnEngine->SetDown(true);
  BuildClassGlyphs();
  SpdBtnUnitsINF->SetDown(true);
  FillUnitList();

  const int frameWidth = Width() - ClientWidth();
  const int frameHeight = Height() - ClientHeight();
  SetMinSize(frameWidth + SpdBtnMisc->Left() + SpdBtnMisc->Width() + LayoutMargin,
             frameHeight + ImgUnit->Top() + ImgUnit->Height() + LayoutMargin);

  ClearGrid();
  LoadTargetIcons();
  LoadSensorIcons();
  LoadCommandIcons();

  ComUnit->SetItemIndex(0);
  ready_ = true;
  // Watched before the first unit is shown: the error of a damaged first
  // picture leaves start-up from there, and must not leave the window deaf
  // to the install's changes.
  WatchGameFiles();
  // SpdBtnEngineClick(ComUnit), with the damaged assets told after the first
  // view (whose showing ends the marks of an action), even when its picture
  // is one of them.
  const TReadStatus firstPicture = ShowSelection();
  TellDamagedAssets();
  RaisePictureError(firstPicture);
}

void TFrmZarnV2ItemMain::FormDestroy(TObject* /*Sender*/) {
  // The archives and the item array go with the model.
  view_.DropGame();
  ClearGrid();
  FreeIconSets();
}

void TFrmZarnV2ItemMain::FormResize(TObject* /*Sender*/) {
  // Resize events arrive while the constructor is still laying out.
  if (StgItem == nullptr) return;
  LayOutGridArea();
}

// The grid fills the rest of the client area. While the reload notice shows,
// it takes a strip at the top of the grid's place and the grid starts below
// it, so that the column titles stay readable.
void TFrmZarnV2ItemMain::LayOutGridArea() {
  const int width = ClientWidth() - GridLeft - LayoutMargin;
  int top = GridTop;
  if (ReloadNotice != nullptr && ReloadNotice->IsShown()) {
    const int height = ReloadNotice->BarHeight(std::max(0, width));
    ReloadNotice->SetBounds(GridLeft, GridTop, std::max(0, width), height);
    top += height + NoticeGap;
  }
  int bottom = ClientHeight() - LayoutMargin;
  if (BuildPane != nullptr && BuildPane->IsShown()) {
    BuildPane->SetWidth(std::max(0, width));  // its summary wraps at this width
    const int height = BuildPane->PaneHeight();
    bottom -= height;
    BuildPane->SetBounds(GridLeft, bottom, std::max(0, width), height);
    bottom -= NoticeGap;
  }
  if (StgItem->Top() != top) StgItem->SetTop(top);
  StgItem->SetWidth(width);
  StgItem->SetHeight(bottom - top);
}

// --------------------------------------------------------------------------
// The class buttons, the unit list and the category buttons, and the unit picture.

namespace {

// The hourglass for the length of an update, the default cursor again on
// every way out.
class THourGlass {
 public:
  THourGlass() { SetScreenCursor(crHourGlass); }
  ~THourGlass() { SetScreenCursor(crDefault); }
  THourGlass(const THourGlass&) = delete;
  THourGlass& operator=(const THourGlass&) = delete;
};

int PressedClass(const std::array<TSpeedButton*, 4>& ClassButtons) {
  for (int k = 0; k < 4; ++k)
    if (ClassButtons[k] != nullptr && ClassButtons[k]->Down()) return k;
  return 0;
}

// 0 when no category button is down.
int PressedCategory(const std::array<TSpeedButton*, 8>& CategoryButtons) {
  for (int n = CategoryEngine; n <= CategoryMisc; ++n)
    if (CategoryButtons[n] != nullptr && CategoryButtons[n]->Down()) return n;
  return 0;
}

}  // namespace

void TFrmZarnV2ItemMain::SpdBtnEngineClick(TObject* /*Sender*/) {
  RaisePictureError(ShowSelection());
}

void TFrmZarnV2ItemMain::RaisePictureError(const TReadStatus& Picture) {
  if (!Picture) throw EJPEGError(Picture.Error().Detail);
}

TReadStatus TFrmZarnV2ItemMain::ShowSelection() {
  THourGlass hourGlass;
  ClearActionMarks();
  const int unitClass = PressedClass(ClassButtons);
  const int unitIndex = ComUnit->ItemIndex() + UnitClassStart[unitClass];
  if (unitIndex < 0 || unitIndex >= UnitCount) return ReadDone();
  // A picture the decoder cannot read leaves the previous one on screen, as a
  // missing one does; the unit's items must still replace the previous
  // unit's, or its name would stand over another unit's table (and a find,
  // which starts from the table on screen, would never get past it).
  const TReadStatus picture = ShowUnitPicture(unitIndex);
  const int category = PressedCategory(CategoryButtons);
  if (category == 0) return picture;
  ShowItems(unitIndex, category);
  AutoSizeColumns();
  try {
    StgItem->SetFocus();
  } catch (const EInvalidOperation&) {
    // Before the window is shown the grid cannot take the focus; that is no error.
  }
  return picture;
}

TReadStatus TFrmZarnV2ItemMain::ShowView(int Unit, int Category) {
  if (Unit < 0 || Unit >= UnitCount || Category < CategoryEngine || Category > CategoryMisc) return ReadDone();
  // As a user would get there: the class, the category, then the unit.
  const int unitClass = UnitClassOf(Unit);
  ClassButtons[static_cast<std::size_t>(unitClass)]->SetDown(true);
  CategoryButtons[static_cast<std::size_t>(Category)]->SetDown(true);
  FillUnitList();
  ComUnit->SetItemIndex(Unit - UnitClassStart[static_cast<std::size_t>(unitClass)]);
  return ShowSelection();
}

void TFrmZarnV2ItemMain::OpenView(int Unit, int Category) {
  RaisePictureError(ShowView(Unit, Category));
}

void TFrmZarnV2ItemMain::SpdBtnUnitsINFClick(TObject* Sender) {
  FillUnitList();
  ComUnit->SetItemIndex(0);
  SpdBtnEngineClick(Sender);
}

void TFrmZarnV2ItemMain::FillUnitList() {
  ComUnit->Clear();
  for (const std::string& name : view_.UnitListNames(PressedClass(ClassButtons))) ComUnit->Add(name);
}

TReadStatus TFrmZarnV2ItemMain::ShowUnitPicture(int UnitIndex) {
  const TGameModel& game = *view_.Game();
  TJPEGImage image;
  if (const std::optional<std::vector<std::uint8_t>> jpeg = game.UnitPicture(UnitIndex)) image.LoadFromBytes(*jpeg);
  try {
    image.Draw(ImgUnit->Canvas(), 0, 0);
  } catch (const EJPEGError& error) {
    // The stand-in raises as the window's picture does; the window reports
    // it once the rest of its update is done.
    return ReadFailed(TErrorKind::Malformed, error.what(),
                      game.Units()[static_cast<std::size_t>(UnitIndex)].PictureFile);
  }
  return ReadDone();
}

// --------------------------------------------------------------------------
// The item grid: one row per item of the chosen unit and category, copied
// from the catalogue's table model, with the bitmaps that its icons name.

namespace {

constexpr int TitleRowHeight = 32;
// A grid keeps one row below its title row, which says so when a filter lets no row through.
constexpr int LeastGridRows = 2;
constexpr int FilterNoticeColumn = 2;  // the Name column, where the eye looks for the rows

}  // namespace

void TFrmZarnV2ItemMain::ClearGrid() {
  const int rows = StgItem->RowCount();
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < StgItem->ColCount(); ++col) {
      StgItem->SetCell(col, row, "");
      if (StgItem->Objects(col, row) != nullptr) StgItem->SetObject(col, row, nullptr);
    }
  }
  StgItem->SetRowCount(2);
  StgItem->SetRowHeight(0, TitleRowHeight);
}

// Each cell gets a bitmap of its own; the icon sets stay the window's.
std::unique_ptr<TBitmap> TFrmZarnV2ItemMain::MakeCellIcon(const TCellIcon& Icon) const {
  const std::optional<TSpriteImage> icon = view_.Game()->CellIcon(Icon);
  return icon ? NewBitmapOf(*icon) : nullptr;
}

void TFrmZarnV2ItemMain::CopyItemTableToGrid() {
  const TItemTable& table = view_.ItemTable();
  const int cols = static_cast<int>(table.Titles.size());
  StgItem->SetColCount(cols);
  for (int col = 0; col < cols; ++col) StgItem->SetCell(col, 0, table.Titles[static_cast<std::size_t>(col)]);
  const int n = static_cast<int>(table.Rows.size());
  StgItem->SetRowCount(std::max(n + 1, LeastGridRows));
  bool anyItem = false;
  for (int i = 0; i < n; ++i) {
    const TItemTableRow& source = table.Rows[static_cast<std::size_t>(i)];
    anyItem = anyItem || source.Item != NoItem;
    for (int col = 0; col < cols; ++col) {
      const TItemTableCell& cell = source.Cells[static_cast<std::size_t>(col)];
      if (std::unique_ptr<TBitmap> bitmap = MakeCellIcon(cell.Icon)) StgItem->SetObject(col, i + 1, std::move(bitmap));
      StgItem->SetCell(col, i + 1, cell.Text);
    }
  }
  // A filter that lets no row through says so where the rows would be; an
  // empty row would read as a fault.
  if (n == 0 && view_.Filter()) StgItem->SetCell(FilterNoticeColumn, 1, Utf8ToCp932(view_.NoRowWithinFilterText()));
  // The "Nothing" row leaves the current cell where it was.
  if (anyItem) {
    StgItem->SetCol(0);
    StgItem->SetRow(1);
  }
}

void TFrmZarnV2ItemMain::ShowItems(int UnitIndex, int Category) {
  ClearGrid();
  view_.ShowItems(UnitIndex, Category);
  // A build carried to this unit names what it dropped.
  if (!view_.BuildNotice().empty()) ShowNotice();
  if (BuildPaneShown()) ShowBuild();
  ShowChart();
  if (view_.ItemTable().Titles.empty()) return;
  CopyItemTableToGrid();
}

TFrmZarnV2ItemMain::TGridPlace TFrmZarnV2ItemMain::GridPlace() const {
  return {StgItem->Col(), StgItem->Row(), StgItem->TopRow(), StgItem->LeftCol(),
          view_.ItemOfTableRow(StgItem->Row() - StgItem->FixedRows())};
}

void TFrmZarnV2ItemMain::RebuildItemTable() {
  const TGridPlace place = GridPlace();
  view_.RebuildItemTable();
  ShowRebuiltTable(place);
}

void TFrmZarnV2ItemMain::ShowRebuiltTable(const TGridPlace& Place) {
  if (view_.ItemTable().Titles.empty()) return ClearGrid();
  ClearGrid();
  CopyItemTableToGrid();
  AutoSizeColumns();
  // The current cell stays with its item; an item gone leaves it on the same row.
  const int moved = view_.TableRowOfItem(Place.Item);
  StgItem->SetCol(std::min(Place.Col, StgItem->ColCount() - 1));
  StgItem->SetRow(moved >= 0 ? moved + StgItem->FixedRows() : std::min(Place.Row, StgItem->RowCount() - 1));
  // Then the view where it was, which a move of the current cell may have scrolled.
  StgItem->SetTopRow(Place.TopRow);
  StgItem->SetLeftCol(Place.LeftCol);
  StgItem->Invalidate();
}

// --------------------------------------------------------------------------
// The speed buttons' glyph strips and the target, sensor and command icon
// sets: the game model cuts them from the game's own sprites, the window
// gives them to its buttons and keeps its own bitmaps of them.

namespace {

constexpr int GlyphCells = 4;
constexpr int ButtonRowLeft = 8;

template <std::size_t N>
std::vector<TGlyphExtent> ExtentsOf(const std::array<TSpeedButton*, N>& Buttons, std::size_t First) {
  std::vector<TGlyphExtent> extents;
  for (std::size_t i = First; i < N; ++i) extents.push_back({Buttons[i]->Width(), Buttons[i]->Height()});
  return extents;
}

// The strips in button order; a button without a strip stays plain.
template <std::size_t N>
void GiveGlyphs(const std::array<TSpeedButton*, N>& Buttons, std::size_t First,
                const std::vector<TSpriteImage>& Strips) {
  for (std::size_t i = 0; i < Strips.size() && First + i < N; ++i) {
    Buttons[First + i]->SetGlyph(BitmapOf(Strips[i]));
    Buttons[First + i]->SetNumGlyphs(GlyphCells);
  }
}

template <std::size_t N>
void LayOutSideBySide(const std::array<TSpeedButton*, N>& Buttons, std::size_t First) {
  int x = ButtonRowLeft;
  for (std::size_t i = First; i < N; ++i) {
    Buttons[i]->SetLeft(x);
    x += Buttons[i]->Width();
  }
}

// Every slot from `First` on gets a bitmap of the model's icon (0 x 0 when
// the game has none for it).
template <std::size_t N, std::size_t M>
void CopyIcons(std::array<std::unique_ptr<TBitmap>, N>& Icons, const std::array<TSpriteImage, M>& Images,
               std::size_t First) {
  for (std::size_t i = First; i < N && i < M; ++i) Icons[i] = NewBitmapOf(Images[i]);
}

}  // namespace

void TFrmZarnV2ItemMain::BuildCategoryGlyphs() {
  CategoryButtons = {nullptr,     SpdBtnEngine, SpdBtnPower,  SpdBtnComputer,
                     SpdBtnWeapon, SpdBtnArmor, SpdBtnSensor, SpdBtnMisc};
  GiveGlyphs(CategoryButtons, CategoryEngine, view_.Game()->CategoryGlyphs(ExtentsOf(CategoryButtons, CategoryEngine)));
  LayOutSideBySide(CategoryButtons, CategoryEngine);
}

void TFrmZarnV2ItemMain::BuildClassGlyphs() {
  ClassButtons = {SpdBtnUnitsINF, SpdBtnUnitsMOB, SpdBtnUnitsAVI, SpdBtnUnitsSPE};
  LayOutSideBySide(ClassButtons, 0);
  GiveGlyphs(ClassButtons, 0, view_.Game()->ClassGlyphs(ExtentsOf(ClassButtons, 0)));
}

void TFrmZarnV2ItemMain::LoadTargetIcons() { CopyIcons(TargetIcons, view_.Game()->IconSets().Target, 1); }

void TFrmZarnV2ItemMain::LoadSensorIcons() { CopyIcons(SensorIcons, view_.Game()->IconSets().Sensor, 1); }

void TFrmZarnV2ItemMain::LoadCommandIcons() { CopyIcons(CommandIcons, view_.Game()->IconSets().Command, 0); }

void TFrmZarnV2ItemMain::CutGlyphsAndIcons(std::shared_ptr<const TGameModel> Game) {
  view_.TakeGame(std::move(Game));
  BuildCategoryGlyphs();
  BuildClassGlyphs();
  LoadTargetIcons();
  LoadSensorIcons();
  LoadCommandIcons();
}

namespace {

template <std::size_t N>
const TBitmap* IconInSlot(const std::array<std::unique_ptr<TBitmap>, N>& Icons, int Slot) {
  if (Slot < 0 || static_cast<std::size_t>(Slot) >= N) return nullptr;
  return Icons[static_cast<std::size_t>(Slot)].get();
}

}  // namespace

const TBitmap* TFrmZarnV2ItemMain::TargetIcon(int Slot) const { return IconInSlot(TargetIcons, Slot); }

const TBitmap* TFrmZarnV2ItemMain::SensorIcon(int Slot) const { return IconInSlot(SensorIcons, Slot); }

const TBitmap* TFrmZarnV2ItemMain::CommandIcon(int Slot) const { return IconInSlot(CommandIcons, Slot); }

// --------------------------------------------------------------------------
// Beyond the item table itself: finding an item in any view, sorting the
// shown table by a column, copying it, the reverse look-up tooltip and the
// keyboard shortcuts. Everything here works on the table model the grid was
// filled from.

namespace {

constexpr int NameColumn = 2;
constexpr int TitleRow = 0;

// The shortcuts, as the tooltips name them.
constexpr const char* CategoryKeys[CategoryCount + 1] = {"",       "Ctrl+1", "Ctrl+2", "Ctrl+3",
                                                         "Ctrl+4", "Ctrl+5", "Ctrl+6", "Ctrl+7"};
constexpr const char* CategoryNames[CategoryCount + 1] = {"",      "Engine", "Power",  "Computer",
                                                          "Weapon", "Armor", "Sensor", "Misc"};
constexpr const char* ClassKeys[UnitClassCount] = {"Alt+1", "Alt+2", "Alt+3", "Alt+4"};
constexpr const char* UnitListKey = "Ctrl+L";
constexpr const char* FindKey = "Ctrl+F";
constexpr const char* FindNextKey = "F3";
constexpr const char* FindPreviousKey = "Shift+F3";
constexpr const char* CopyKey = "Ctrl+C";
constexpr const char* CompareKey = "Ctrl+K";
constexpr const char* BuildKey = "Ctrl+B";
constexpr const char* BuildPaneKey = "Ctrl+Shift+B";
constexpr const char* ChartKey = "Ctrl+G";
constexpr const char* FindNextEnterKey = "Return";
constexpr const char* CloseFindKey = "Escape";

constexpr const char* NoMatchStatus = "no match";

// "3 of 7", and where the search went round the end of the order, which way.
std::string FindStatus(const TFindHit& Hit, TFindDirection Direction) {
  std::string status = std::to_string(Hit.Match) + " of " + std::to_string(Hit.Of);
  if (Hit.Wrapped) status += Direction == TFindDirection::Next ? ", wrapped to the first" : ", wrapped to the last";
  return status;
}

// What a column's cells mean where their form does not say it; empty for
// the columns whose title is the whole story.
std::string ColumnExplanation(int Category, int Column, const std::string& Title) {
  if (Column == 0)
    return "The item's icon, drawn from the game's sprite ITEM-nnn. Sorting, filtering and copying "
           "use its icon number (IconNo).";
  if (Title == "Range")
    return "Range n(m): m is the range as the item file holds it, n the same in cells (m / 20, rounded down).";
  if (Title == "W/S/C") return "W/S/C: the item's three values W, S and C from the item file, in that order.";
  if (Title == "Target")
    return "Target: the game's icon for the kind of target the weapon fires at (target kinds 1 to 3); "
           "an empty cell is a kind without an icon.";
  if (Title == "Type" && Category == CategorySensor)
    return "Type: the game's icon for the sensor's kind (kinds 1 and 2); an empty cell is a kind without an icon.";
  return {};
}

}  // namespace

bool TFrmZarnV2ItemMain::FindItem(const std::string& Utf8Query, TFindDirection Direction) {
  const std::optional<TFindHit> hit = view_.NextMatch(Utf8Query, StgItem->Row() - StgItem->FixedRows(), Direction);
  if (!hit) {
    // The find bar says it where the user is looking; a dialog over it would
    // only repeat it and take the keyboard from the text being corrected.
    FindBar->SetStatus(NoMatchStatus);
    ShowStatus(Utf8ToCp932("No item matches \"" + Utf8Query + "\" (a name, #index, code or ITEM-nnn)."));
    return false;
  }
  const TViewPosition& at = hit->Position;
  // A match in the table on screen is a move within it: the user's sort stays.
  TReadStatus picture = ReadDone();
  if (!ShowsView(at.Unit, at.Category)) {
    // A unit whose picture cannot be decoded is still a place to stand on:
    // its error is reported once the find has got there.
    picture = ShowView(at.Unit, at.Category);
  }
  ClearActionMarks();
  // A filter that hides the found row gives way to it.
  int tableRow = view_.TableRowOfView(at);
  if (tableRow < 0 && view_.Filter()) {
    SetItemFilter(std::nullopt);
    tableRow = view_.TableRowOfView(at);
  }
  if (tableRow < 0) tableRow = at.Row;
  StgItem->SetCol(NameColumn);
  StgItem->SetRow(tableRow + StgItem->FixedRows());
  view_.LandFind(Utf8Query, *hit, tableRow);
  StgItem->Invalidate();
  FindBar->SetStatus(FindStatus(*hit, Direction));
  FindBar->Reveal();
  RaisePictureError(picture);
  return true;
}

bool TFrmZarnV2ItemMain::ShowsView(int Unit, int Category) const {
  const TItemTable& table = view_.ItemTable();
  if (table.Titles.empty() || table.Unit != Unit || table.Category != Category) return false;
  // The controls must say the same, or the table is not the one they name.
  const int unitClass = UnitClassOf(Unit);
  return ClassButtons[static_cast<std::size_t>(unitClass)]->Down() &&
         CategoryButtons[static_cast<std::size_t>(Category)]->Down() &&
         ComUnit->ItemIndex() == Unit - UnitClassStart[static_cast<std::size_t>(unitClass)];
}

void TFrmZarnV2ItemMain::ClearActionMarks() {
  const TMainView::TMarksCleared cleared = view_.ClearActionMarks();
  if (!cleared.Any) return;
  if (cleared.Notice) ShowNotice();
  StgItem->Invalidate();
}

void TFrmZarnV2ItemMain::SortItems(int Column) {
  if (Column < 0 || Column >= static_cast<int>(view_.ItemTable().Titles.size())) return;
  ClearActionMarks();
  const int currentCol = StgItem->Col(), currentRow = StgItem->Row();
  const int currentItem = view_.ItemOfTableRow(currentRow - StgItem->FixedRows());
  view_.SortItems(Column);
  ClearGrid();
  CopyItemTableToGrid();
  AutoSizeColumns();
  // The current cell stays with its item.
  if (const int moved = view_.TableRowOfItem(currentItem); moved >= 0) {
    StgItem->SetCol(currentCol);
    StgItem->SetRow(moved + StgItem->FixedRows());
  }
}

std::string TFrmZarnV2ItemMain::ItemTableText() const { return ItemTableTsv(view_.ItemTable()); }

void TFrmZarnV2ItemMain::CopyItemTable() { SetClipboardText(ItemTableText()); }

void TFrmZarnV2ItemMain::OpenFindBar() { FindBar->Open(); }

void TFrmZarnV2ItemMain::FindInBar(const std::string& Utf8Text) {
  OpenFindBar();
  FindBar->SetText(Utf8Text);
  FindBar->Submit();
}

void TFrmZarnV2ItemMain::ClickSpeedButton(int Button) { SpeedButtons().at(static_cast<std::size_t>(Button))->Click(); }

void TFrmZarnV2ItemMain::PickUnit(int Position) { ComUnit->Pick(Position); }

int TFrmZarnV2ItemMain::UnitListCount() const { return ComUnit->Count(); }

void TFrmZarnV2ItemMain::ClickColumnTitle(int Column) { StgItem->ClickFixedCell(Column, TitleRow); }

int TFrmZarnV2ItemMain::ColumnCount() const { return StgItem->ColCount(); }

void TFrmZarnV2ItemMain::StgItemFixedCellClick(TObject* /*Sender*/, int ACol, int ARow) {
  if (ARow == TitleRow) SortItems(ACol);
}

void TFrmZarnV2ItemMain::StgItemFixedCellRightClick(TObject* /*Sender*/, int ACol, int ARow) {
  if (ARow != TitleRow || ACol < 0 || ACol >= static_cast<int>(view_.ItemTable().Titles.size())) return;
  // The title's menu: what a column's numbers can be asked for.
  std::vector<TMenuEntry> entries;
  if (ColumnTakesFilter(ACol))
    entries.push_back({"Filter…", "", [this, ACol] { ReportErrors([&] { AskItemFilter(ACol); }); }});
  if (ChartFieldOfColumn(view_.ItemTable().Category, ACol) != nullptr)
    entries.push_back({"Chart", "", [this, ACol] { ReportErrors([&] { OpenChartOfColumn(ACol); }); }});
  if (!entries.empty()) PopUpMenu(*StgItem, std::move(entries));
}

std::string TFrmZarnV2ItemMain::StgItemCellHint(int ACol, int ARow) const {
  const TItemTable& table = view_.ItemTable();
  const TGameModel& game = *view_.Game();
  if (ARow == TitleRow) {
    if (ACol >= static_cast<int>(table.Titles.size())) return {};
    const std::string explanation =
        ColumnExplanation(table.Category, ACol, table.Titles[static_cast<std::size_t>(ACol)]);
    std::string hint = (explanation.empty() ? std::string() : explanation + "\n\n") +
                       "Click: sort by this column; again: the other way round.\n" +
                       (ColumnTakesFilter(ACol) ? "Right-click: show only rows whose number here is within bounds"
                                                : "") +
                       (ChartFieldOfColumn(table.Category, ACol) != nullptr
                            ? std::string(ColumnTakesFilter(ACol) ? ", or chart it" : "Right-click: chart it") + " (" +
                                  ChartKey + ": the chart window).\n"
                            : std::string(ColumnTakesFilter(ACol) ? ".\n" : "")) +
                       FindKey + ": find an item, " + CopyKey + ": copy the table";
    if (view_.Filter() && view_.Filter()->Column == ACol)
      hint = "Filter on: " + ItemFilterText(*view_.Filter()) + " (right-click to change).\n" + hint;
    return hint;
  }
  if (ARow < 1 || ARow > static_cast<int>(table.Rows.size())) return {};
  const int item = table.Rows[static_cast<std::size_t>(ARow - 1)].Item;
  if (item == NoItem) return {};
  std::string hint;
  // Where the cell shows a translation alone, the game's name is here, as the game's screens show it.
  const TTranslatedNames* names = game.Names();
  if (names != nullptr && view_.NameDisplay() == TNameDisplay::Translation && names->Item(static_cast<std::size_t>(item)) != nullptr)
    hint = std::string(game.Items()[static_cast<std::size_t>(item)].Name) + "\n\n";
  hint += "Mounted by:";
  for (const int unit : game.MountingUnits(static_cast<std::size_t>(item)))
    hint += "\n" + (names != nullptr ? view_.ShownUnitName(unit) : game.Units()[static_cast<std::size_t>(unit)].Name);
  return hint;
}

// The buttons in the order of the component table: the seven categories, then the four classes.
void TFrmZarnV2ItemMain::AddKeyboardShortcuts() {
  const std::array<TSpeedButton*, 11> buttons = SpeedButtons();
  for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
    TSpeedButton* button = buttons[static_cast<std::size_t>(category - CategoryEngine)];
    button->SetHint(std::string(CategoryNames[category]) + " (" + CategoryKeys[category] + ")");
    AddShortcut(*this, CategoryKeys[category], [button] { button->Click(); });
  }
  for (int unitClass = 0; unitClass < UnitClassCount; ++unitClass) {
    TSpeedButton* button = buttons[static_cast<std::size_t>(CategoryCount + unitClass)];
    const std::string_view className = UnitClassNames[static_cast<std::size_t>(unitClass)];
    button->SetHint(std::string(className) + " units (" + ClassKeys[unitClass] + ")");
    AddShortcut(*this, ClassKeys[unitClass], [button] { button->Click(); });
  }
  ComUnit->SetHint(std::string("Unit (") + UnitListKey + "; Alt+Down opens the list; " + CompareKey +
                   " compares it with others)");
  AddShortcut(*this, CompareKey, [this] { ReportErrors([&] { CompareShownUnit(); }); });
  AddContextMenuEntry(*ComUnit, "Compare with…", CompareKey, [this] { ReportErrors([&] { CompareShownUnit(); }); });
  AddContextMenuEntry(*ComUnit, "Names…", "", [this] { ReportErrors([&] { AskNames(); }); });
  AddShortcut(*this, BuildKey, [this] { ReportErrors([&] { AddCurrentRowToBuild(); }); });
  AddContextMenuEntryWhere(
      *StgItem, "Add to build", BuildKey, [this](int, int Y) { return Y >= StgItem->RowHeights(0); },
      [this] { ReportErrors([&] { AddCurrentRowToBuild(); }); });
  AddShortcut(*this, UnitListKey, [this] { ComUnit->SetFocus(); });
  AddShortcut(*this, FindKey, [this] { OpenFindBar(); });
  for (const auto& [keys, direction] : {std::pair{FindNextKey, TFindDirection::Next},
                                        std::pair{FindPreviousKey, TFindDirection::Previous}}) {
    AddShortcut(*this, keys, [this, direction = direction] {
      if (FindBar->Text().empty()) return OpenFindBar();
      ReportErrors([&] { FindItem(FindBar->Text(), direction); });
    });
  }
  // Any move of the user's own in the grid is the next action after a find.
  StgItem->OnUserMove = [this](TObject*) { ClearActionMarks(); };
  // In the build pane Ctrl+C copies the build; elsewhere the table.
  AddShortcut(*this, CopyKey, [this] {
    if (BuildPaneShown() && BuildPane->HasFocus()) return SetClipboardText(view_.BuildText());
    CopyItemTable();
  });
  AddShortcut(*this, BuildPaneKey, [this] { ToggleBuildPane(); });
  AddShortcut(*this, ChartKey, [this] { ReportErrors([&] { OpenChart(); }); });
  // While the find bar is open, the grid that shows a match answers its keys too.
  AddShortcut(*StgItem, FindNextEnterKey, [this] {
    if (FindBar->IsOpen() && !FindBar->Text().empty()) ReportErrors([&] { FindItem(FindBar->Text()); });
  }, TShortcutScope::Widget);
  AddShortcut(*StgItem, CloseFindKey, [this] { FindBar->Close(); }, TShortcutScope::Widget);
}

// --------------------------------------------------------------------------
// Filtering the item table by a column's numbers: the catalogue's rule on
// the shown rows, the bounds asked for by a right click on a column title,
// and the mark that says a filter is on.

void TFrmZarnV2ItemMain::SetItemFilter(std::optional<TItemFilter> Filter) {
  ClearActionMarks();
  const TGridPlace place = GridPlace();
  view_.SetFilter(Filter);
  ShowRebuiltTable(place);
}

void TFrmZarnV2ItemMain::AskItemFilter(int Column) {
  // The name column offers no filter: nothing to ask.
  if (Column < 0 || Column >= static_cast<int>(view_.ItemTable().Titles.size()) || !ColumnTakesFilter(Column)) return;
  const std::optional<TItemFilter>& shown = view_.Filter();
  TRangeAnswer current;
  if (shown && shown->Column == Column) current = {BoundText(shown->Min), BoundText(shown->Max)};
  // The dialog judges each OK by the rule --do filter: is held to, and says why it refuses.
  const auto refuse = [Column](const TRangeAnswer& Answer) -> std::string {
    const auto filter = ReadItemFilter(Column, Answer.Min, Answer.Max);
    if (filter) return {};
    std::string why = filter.Error().Detail;
    if (!why.empty()) why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])));
    // What a bound may be, where the text was none.
    const bool notANumber = why.find("is not a number") != std::string::npos;
    return why + (notANumber ? ". Bounds are decimal numbers such as 3, 0.25 or 2.5e2." : ".");
  };
  const std::optional<TRangeAnswer> answer =
      AskRange(this, "Filter by " + view_.FilterColumnTitle(Column),
               "Show only the rows whose first number in this column is within\n"
               "(leave both empty to show every row):",
               current, refuse);
  if (!answer) return;
  const auto asked = ReadItemFilter(Column, answer->Min, answer->Max);
  if (!asked) return ShowMessage(Utf8ToCp932(refuse(*answer)));
  SetItemFilter(*asked);
}

void TFrmZarnV2ItemMain::DrawFilterMark(int ACol, int ARow, const TRect& Rect) {
  if (!view_.Filter() || ARow != 0 || ACol != view_.Filter()->Column) return;
  DrawItemFilterMark(StgItem->Canvas(), StgItem->GridFont().Color, Rect);
}

// --------------------------------------------------------------------------
// Names in a second language: the overlay the install is opened with, and
// which names the unit list, the Name column and the Misc table's command
// captions show.

void TFrmZarnV2ItemMain::UseNames(const std::string& File) {
  view_.SetNamesFile(File);
  view_.SetNameDisplay(TNameDisplay::Translation);
}

void TFrmZarnV2ItemMain::SetNameDisplay(TNameDisplay Display) {
  view_.SetNameDisplay(Display);
  if (!Ready()) return;
  const int position = ComUnit->ItemIndex();
  FillUnitList();
  ComUnit->SetItemIndex(position);
  RebuildItemTable();
  if (ComparisonOpen()) CompareWindow->Refresh();
}

void TFrmZarnV2ItemMain::SetNames(const std::optional<std::string>& File, TNameDisplay Display) {
  if (File == view_.NamesFile() || !Ready()) {
    view_.SetNamesFile(File);
    return SetNameDisplay(Display);
  }
  view_.SetNamesFile(File);
  view_.SetNameDisplay(Display);
  TGameModel::TOpenResult opened = OpenGame();
  if (!opened) {
    view_.FailReload("Showing the last good catalogue; the game files cannot be read: " + opened.Error().Detail);
    ShowNotice();
    return;
  }
  TakeGame(std::move(*opened));
}

void TFrmZarnV2ItemMain::AskNames() {
  const TNamesAnswer current{view_.NamesFile() ? FileSystemNameToUtf8(*view_.NamesFile()) : std::string(),
                             static_cast<int>(view_.NameDisplay())};
  const std::optional<TNamesAnswer> answer = ::AskNames(this, current);
  if (!answer) return;
  // A file chosen with the game's names asked for would show nothing new: the translation it is.
  TNameDisplay display = static_cast<TNameDisplay>(answer->Display);
  if (!answer->File.empty() && answer->File != current.File && display == TNameDisplay::Game)
    display = TNameDisplay::Translation;
  SetNames(answer->File.empty() ? std::nullopt : std::optional<std::string>(answer->File), display);
}

// --------------------------------------------------------------------------
// Reading the install again when its files change: a new game model that
// takes the old one's place only when it reads well, the view kept as the
// user left it.

namespace {

// A burst of writes (an editor saving, a copy) ends in one reload once the
// files have been quiet this long; well within the second a modder waits.
constexpr int ReloadSettleMs = 250;

}  // namespace

void TFrmZarnV2ItemMain::WatchGameFiles() {
  gameWatch_ = std::make_unique<TFileWatch>(gameDir_, GameFilePaths(gameDir_), ReloadSettleMs);
  gameWatch_->OnChange = [this] { ReportErrors([&] { ReloadGame(); }); };
}

void TFrmZarnV2ItemMain::StopWatchingGameFiles() {
  if (gameWatch_) gameWatch_->Stop();
}

bool TFrmZarnV2ItemMain::ReloadGame() {
  TGameModel::TOpenResult opened = OpenGame();
  if (!opened) {
    view_.FailReload("Showing the last good catalogue; the changed game files cannot be read: " + opened.Error().Detail);
    ShowNotice();
    return false;
  }
  view_.CountReload();
  TakeGame(std::move(*opened));
  return true;
}

void TFrmZarnV2ItemMain::TakeGame(std::shared_ptr<const TGameModel> Opened) {
  const int classIndex = ComUnit->ItemIndex();
  const std::shared_ptr<const TGameModel> previous = view_.TakeGame(std::move(Opened));
  // The picks the new install no longer lets the unit mount, named after the marks go.
  const std::string droppedPicks = view_.BuildNotice();
  ShowNotice();

  // What was drawn from the old model is drawn again from the new one.
  BuildCategoryGlyphs();
  BuildClassGlyphs();
  LoadTargetIcons();
  LoadSensorIcons();
  LoadCommandIcons();
  FillUnitList();
  ComUnit->SetItemIndex(classIndex);
  ClearActionMarks();
  if (!droppedPicks.empty()) {
    view_.TellBuildNotice(droppedPicks);
    ShowNotice();
  }
  if (BuildPaneShown()) ShowBuild();
  // A picture the new install cannot decode keeps the old one; the tables
  // still follow the new catalogue, and the error is reported after them.
  const int shownUnit = view_.ItemTable().Unit;
  const TReadStatus picture = shownUnit >= 0 && shownUnit < UnitCount ? ShowUnitPicture(shownUnit) : ReadDone();
  RebuildItemTable();
  if (ComparisonOpen()) CompareWindow->Refresh();
  ShowChart();
  if (previous && view_.MarkReloadChanges(*previous)) {
    ShowNotice();
    StgItem->Invalidate();
  }
  TellDamagedAssets();
  RaisePictureError(picture);
}

void TFrmZarnV2ItemMain::ShowNotice() {
  ReloadNotice->SetText(view_.NoticeText());
  LayOutGridArea();
}

void TFrmZarnV2ItemMain::TellDamagedAssets() {
  // In the strip alone, like the overlay's notice: the errors that the window
  // reports in a dialog (a picture it cannot decode) keep their one line on a
  // batch run's error stream, and the notice adds none beside them.
  if (view_.TellDamagedAssets()) ShowNotice();
}

// ---------------------------------------------------------------------------
// Painting the item grid: the cells, the marks of a find, a reload, the sort
// and the filter, and the columns fitted to their contents.

namespace {

// Behind the row a find went to: dark enough for the grid's lime text.
constexpr TColor FoundRowColour = 0x00405C;  // blue, green, red

bool ByRowThenColumn(const std::pair<int, int>& A, const std::pair<int, int>& B) {
  return std::pair(A.second, A.first) < std::pair(B.second, B.first);
}

}  // namespace

void TFrmZarnV2ItemMain::StgItemDrawCell(TObject* /*Sender*/, int ACol, int ARow, const TRect& Rect,
                                         TGridDrawState /*State*/) {
  // The row a find went to is filled whole, icon cells too.
  const bool found = ARow == view_.FoundRow() && ARow >= StgItem->FixedRows();
  DrawItemCell(*StgItem, ACol, ARow, Rect, found ? std::optional<TColor>(FoundRowColour) : std::nullopt);
  // A cell the last reload changed: a frame inside its edge, seen on any colour.
  const std::vector<std::pair<int, int>>& changed = view_.ReloadChangedCells();
  if (std::binary_search(changed.begin(), changed.end(), std::pair(ACol, ARow), ByRowThenColumn))
    DrawChangedCellFrame(StgItem->Canvas(), Rect);
}

void TFrmZarnV2ItemMain::AutoSizeColumns() { AutoSizeItemColumns(*StgItem); }

void TFrmZarnV2ItemMain::DrawSortMark(int ACol, int ARow, const TRect& Rect) {
  const std::optional<TItemTableSort>& sort = view_.Sort();
  if (!sort || ARow != 0 || ACol != sort->Column) return;
  DrawItemSortMark(StgItem->Canvas(), StgItem->GridFont().Color, Rect, sort->Descending);
}

// ---------------------------------------------------------------------------
// The comparison window, opened from the main window.

void TFrmZarnV2ItemMain::OpenComparison(const std::vector<int>& Units) {
  if (!Ready()) return;  // no install to compare from
  int category = CategoryEngine;
  for (int n = CategoryEngine; n <= CategoryMisc; ++n)
    if (CategoryButtons[static_cast<std::size_t>(n)]->Down()) category = n;
  if (CompareWindow == nullptr) CompareWindow = new TFrmCompare(*this, view_);
  CompareWindow->ShowComparison(Units, category);
  CompareWindow->Show();
  CompareWindow->BringToFront();
}

void TFrmZarnV2ItemMain::CompareShownUnit() {
  if (!Ready()) return;
  const int unit = view_.ItemTable().Unit;
  OpenComparison({unit, ComparePartner(unit)});
}

bool TFrmZarnV2ItemMain::ComparisonOpen() const { return CompareWindow != nullptr && CompareWindow->Visible(); }

// ---------------------------------------------------------------------------
// The build: the view keeps it; the window puts the current row's item in.

std::optional<std::string> TFrmZarnV2ItemMain::AddToBuild(std::size_t Item) {
  if (!Ready()) return std::nullopt;
  std::optional<std::string> refusal = view_.AddToBuild(view_.ItemTable().Unit, Item);
  if (!refusal && BuildPaneShown()) ShowBuild();
  if (!refusal) ShowChart();
  return refusal;
}

void TFrmZarnV2ItemMain::AddCurrentRowToBuild() {
  if (!Ready()) return;
  const int item = view_.ItemOfTableRow(StgItem->Row() - StgItem->FixedRows());
  if (item == NoItem) return;
  if (const std::optional<std::string> refusal = AddToBuild(static_cast<std::size_t>(item)))
    throw std::runtime_error(Utf8ToCp932(*refusal));
}

void TFrmZarnV2ItemMain::EmptyBuild() {
  view_.EmptyBuild();
  if (BuildPaneShown()) ShowBuild();
  ShowChart();
}

bool TFrmZarnV2ItemMain::BuildPaneShown() const { return BuildPane != nullptr && BuildPane->IsShown(); }

void TFrmZarnV2ItemMain::ToggleBuildPane() {
  if (!Ready()) return;
  const bool show = !BuildPaneShown();
  if (show) ShowBuild();
  BuildPane->SetShown(show);
  LayOutGridArea();
}

void TFrmZarnV2ItemMain::ShowBuild() {
  const int unit = view_.Build() ? view_.Build()->Unit : view_.ItemTable().Unit;
  std::vector<TBuildPaneSlot> paneSlots;
  for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
    TBuildPaneSlot slot;
    slot.Category = CategoryNames[category];
    const std::optional<std::size_t> pick =
        view_.Build() ? view_.Build()->Picks[static_cast<std::size_t>(category - 1)] : std::nullopt;
    if (pick) {
      slot.Item = Cp932ToUtf8(view_.ShownItemName(static_cast<int>(*pick), true));
      if (const std::optional<TSpriteImage> icon = view_.Game()->ItemIcon(view_.Game()->Items()[*pick].IconNo))
        slot.Icon = NewBitmapOf(*icon);
    }
    paneSlots.push_back(std::move(slot));
  }
  std::vector<std::string> summary = view_.BuildSummaryLines();
  if (!view_.Build()) summary = {"No pick yet: Ctrl+B puts the current row's item in"};
  BuildPane->SetBuild("Build: " + Cp932ToUtf8(view_.ShownUnitName(unit)), std::move(paneSlots), std::move(summary));
  if (BuildPane->IsShown()) LayOutGridArea();
}

// ---------------------------------------------------------------------------
// The chart window: the view keeps its fields; the window draws the view's chart.

void TFrmZarnV2ItemMain::OpenChart() {
  if (!Ready()) return;
  if (!view_.ChartOpen()) view_.OpenChart();
  ShowChartWindow();
}

std::optional<std::string> TFrmZarnV2ItemMain::OpenChart(const std::string& XField, const std::string& YField) {
  if (!Ready()) return std::nullopt;
  if (std::optional<std::string> refusal = view_.OpenChart(XField, YField)) return refusal;
  ShowChartWindow();
  return std::nullopt;
}

void TFrmZarnV2ItemMain::OpenChartOfColumn(int Column) {
  if (!Ready()) return;
  const TStatDescription* field = ChartFieldOfColumn(view_.ItemTable().Category, Column);
  if (field == nullptr) return;
  view_.OpenChartOf(*field);
  ShowChartWindow();
}

void TFrmZarnV2ItemMain::ShowChartWindow() {
  if (!view_.ChartOpen()) return;
  if (ChartWindow == nullptr) ChartWindow = new TFrmChart(*this, view_);
  ChartWindow->Refresh();
  ChartWindow->Show();
  ChartWindow->BringToFront();
}

void TFrmZarnV2ItemMain::CloseChart() {
  view_.CloseChart();
  if (ChartWindow != nullptr && ChartWindow->Visible()) ChartWindow->Close();
}

bool TFrmZarnV2ItemMain::ChartOpen() const { return view_.ChartOpen() && ChartWindow != nullptr && ChartWindow->Visible(); }

void TFrmZarnV2ItemMain::ShowChart() {
  if (ChartOpen()) ChartWindow->Refresh();
}

void TFrmZarnV2ItemMain::GoToItem(int Item) {
  if (!Ready() || Item < 0 || static_cast<std::size_t>(Item) >= view_.Game()->Items().size()) return;
  const TItemTable& table = view_.ItemTable();
  const std::vector<int>& units = view_.Game()->MountingUnits(static_cast<std::size_t>(Item));
  TReadStatus picture = ReadDone();
  if (!units.empty() && std::find(units.begin(), units.end(), table.Unit) == units.end())
    picture = ShowView(units.front(), table.Category);
  ClearActionMarks();
  if (view_.TableRowOfItem(Item) < 0 && view_.Filter()) SetItemFilter(std::nullopt);
  if (const int row = view_.TableRowOfItem(Item); row >= 0) {
    StgItem->SetCol(NameColumn);
    StgItem->SetRow(row + StgItem->FixedRows());
    StgItem->Invalidate();
  }
  RaisePictureError(picture);
}
