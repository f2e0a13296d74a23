// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ZarnV2ItemMain.h"

#include <algorithm>

#include "game/GameLocation.h"
#include "platform/gui/Application.h"
#include "platform/gui/NoticeBar.h"
#include "platform/win/CodePage932.h"
#include "ui/ErrorReport.h"

TFrmZarnV2ItemMain* FrmZarnV2ItemMain = nullptr;

// The face every text of the window is asked in; the GUI layer substitutes an
// installed proportional Japanese Gothic for it.
TFont WindowFont(TColor colour) {
  TFont font;
  font.Name = Utf8ToCp932("ＭＳ Ｐゴシック");
  font.Height = -12;
  font.Charset = TFontCharset::ShiftJIS;
  font.Color = colour;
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
// The category buttons come first in the component table, the class buttons after them.
constexpr std::size_t FirstClassButton = 7;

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

TFrmZarnV2ItemMain::TFrmZarnV2ItemMain(std::string gameDirOverride)
    : gameDirOverride_(std::move(gameDirOverride)) {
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
    buttons[i]->OnClick = [this](TObject* sender) { ReportErrors([&] { SpdBtnEngineClick(sender); }); };
  for (std::size_t i = FirstClassButton; i < SpeedButtonCount; ++i)
    buttons[i]->OnClick = [this](TObject* sender) { ReportErrors([&] { SpdBtnUnitsINFClick(sender); }); };
  ComUnit->OnClick = [this](TObject* sender) {
    const bool steppedByKey = ComUnit->SteppedByKey();
    ReportErrors([&] { SpdBtnEngineClick(sender); });
    // Up and Down in the list go on through the units as often as pressed:
    // the keyboard stays where the user is stepping (a pick from the
    // dropped-down list hands it to the grid, as ever).
    if (steppedByKey) ComUnit->SetFocus();
  };
  StgItem->OnDrawCell = [this](TObject* sender, int col, int row, const TRect& rect, TGridDrawState state) {
    StgItemDrawCell(sender, col, row, rect, state);
    DrawSortMark(col, row, rect);
    DrawFilterMark(col, row, rect);
  };
  StgItem->OnFixedCellClick = [this](TObject* sender, int col, int row) {
    ReportErrors([&] { StgItemFixedCellClick(sender, col, row); });
  };
  StgItem->OnCellHint = [this](int col, int row) { return StgItemCellHint(col, row); };
  StgItem->OnFixedCellRightClick = [this](TObject* sender, int col, int row) {
    ReportErrors([&] { StgItemFixedCellRightClick(sender, col, row); });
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
  AddKeyboardShortcuts();
  OnCreate = [this](TObject* sender) { ReportErrors([&] { FormCreate(sender); }); };
  OnDestroy = [this](TObject* sender) { FormDestroy(sender); };
  OnResize = [this](TObject* sender) { FormResize(sender); };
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
void TFrmZarnV2ItemMain::FailStartUp(const std::string& cp932Message, TStartUpProblem Problem,
                                     const std::string& Utf8Detail) {
  // The specified sentence is the message; the English line, for a player
  // who started the window from the desktop and never sees a terminal, is in
  // the same dialog's details.
  const std::string english = OnStartUpFailure ? OnStartUpFailure(Problem, Utf8Detail) : std::string();
  ShowMessage(cp932Message, english);
  PostClose();
}

TGameModel::TOpenResult TFrmZarnV2ItemMain::OpenGame() const {
  TGameLocation location = GameFound;
  location.Dir = GameDir;
  return OpenInstall(location, TGameScope::Everything, NamesFile);
}

void TFrmZarnV2ItemMain::FormCreate(TObject* /*Sender*/) {
  Game.reset();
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
  GameDir = found->Dir;
  GameFound = *found;
  // The archives, the item file, the roster and the special commands.
  TGameModel::TOpenResult opened = OpenGame();
  if (!opened)
    return FailStartUp(Utf8ToCp932(StartUpMessage(opened.Error().Kind)), TStartUpProblem::GameFiles,
                       OpeningFailureLine(opened.Error(), GameDir));
  Game = std::move(*opened);
  // A malformed overlay costs the translation, never the window.
  NamesNotice = NamesNoticeOf(*Game);
  if (!NamesNotice.empty()) ShowNotice();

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
  Game.reset();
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
  if (StgItem->Top() != top) StgItem->SetTop(top);
  StgItem->SetWidth(width);
  StgItem->SetHeight(ClientHeight() - top - LayoutMargin);
}
