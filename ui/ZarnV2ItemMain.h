// The main window: start-up, shut-down, the selection handlers, the glyphs and
// icon sets, the item table and its cell drawing.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "catalogue/ItemInfoManage.h"
#include "catalogue/UnitClasses.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Graphics.h"

class TFrmZarnV2ItemMain : public TForm {
 public:
  // Lays the components out; start-up runs from DoCreate (FormCreate).
  // gameDirOverride, when non-empty, stands in for the locator's answer.
  explicit TFrmZarnV2ItemMain(std::string gameDirOverride = {});
  ~TFrmZarnV2ItemMain() override;

  // Components, owned by the window.
  TImage* ImgUnit = nullptr;
  TSpeedButton* SpdBtnEngine = nullptr;
  TSpeedButton* SpdBtnPower = nullptr;
  TSpeedButton* SpdBtnComputer = nullptr;
  TSpeedButton* SpdBtnWeapon = nullptr;
  TSpeedButton* SpdBtnArmor = nullptr;
  TSpeedButton* SpdBtnSensor = nullptr;
  TSpeedButton* SpdBtnMisc = nullptr;
  TSpeedButton* SpdBtnUnitsINF = nullptr;
  TSpeedButton* SpdBtnUnitsMOB = nullptr;
  TSpeedButton* SpdBtnUnitsAVI = nullptr;
  TSpeedButton* SpdBtnUnitsSPE = nullptr;
  TComboBox* ComUnit = nullptr;
  TStringGrid* StgItem = nullptr;

  // Event handlers.
  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void FormResize(TObject* Sender);
  void SpdBtnEngineClick(TObject* Sender);
  void SpdBtnUnitsINFClick(TObject* Sender);
  void StgItemDrawCell(TObject* Sender, int ACol, int ARow, const TRect& Rect, TGridDrawState State);

  // Selection and picture.
  void FillUnitList();
  void ShowUnitPicture(int UnitIndex);
  // Glyphs and icon sets.
  void BuildCategoryGlyphs();
  void BuildClassGlyphs();
  void LoadTargetIcons();
  void LoadSensorIcons();
  void LoadCommandIcons();
  // Item table.
  void ShowItems(int UnitIndex, int Category);
  void ClearGrid();
  std::unique_ptr<TBitmap> MakeItemIcon(std::uint16_t SpriteNo);  // null when there is no icon
  void AutoSizeColumns();

  // The eleven speed buttons in the order of the component table.
  std::array<TSpeedButton*, 11> SpeedButtons() const;
  // True once start-up has reached its last step.
  bool Ready() const { return ready_; }

  // Data owned by the window.
  TArrayItemInfo Items;
  TArrayUnitInfo Units;
  TArrayMiscIconInfo MiscIcons;
  std::string GameDir;
  std::array<TSpeedButton*, 8> CategoryButtons{};  // 1..7
  std::array<TSpeedButton*, 4> ClassButtons{};     // 0..3
  std::array<std::unique_ptr<TBitmap>, 4> TargetIcons;    // 1..3
  std::array<std::unique_ptr<TBitmap>, 3> SensorIcons;    // 1..2
  std::array<std::unique_ptr<TBitmap>, 256> CommandIcons; // 0..255

 private:
  void FailStartUp(const std::string& cp932Message);
  void FreeIconSets();

  std::string gameDirOverride_;
  bool ready_ = false;
};

// The window object of the program entry.
extern TFrmZarnV2ItemMain* FrmZarnV2ItemMain;
