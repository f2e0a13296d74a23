// SPDX-License-Identifier: GPL-3.0-or-later
// The class buttons, the unit list and the category buttons, and the unit picture.
#include "catalogue/UnitClasses.h"
#include "platform/gui/Application.h"
#include "platform/gui/JPEGImage.h"
#include "ui/ZarnV2ItemMain.h"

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

int PressedClass(const std::array<TSpeedButton*, 4>& classButtons) {
  for (int k = 0; k < 4; ++k)
    if (classButtons[k] != nullptr && classButtons[k]->Down()) return k;
  return 0;
}

// 0 when no category button is down.
int PressedCategory(const std::array<TSpeedButton*, 8>& categoryButtons) {
  for (int n = CategoryEngine; n <= CategoryMisc; ++n)
    if (categoryButtons[n] != nullptr && categoryButtons[n]->Down()) return n;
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
  const int unitClass = PressedClass(ClassButtons);
  const TArrayUnitInfo& units = Game->Units();
  for (int i = UnitClassStart[unitClass]; i < UnitClassStart[unitClass + 1]; ++i)
    ComUnit->Add(Game->Names() != nullptr ? ShownUnitName(i) : units[i].Name);
}

TReadStatus TFrmZarnV2ItemMain::ShowUnitPicture(int UnitIndex) {
  TJPEGImage image;
  if (const std::optional<std::vector<std::uint8_t>> jpeg = Game->UnitPicture(UnitIndex)) image.LoadFromBytes(*jpeg);
  try {
    image.Draw(ImgUnit->Canvas(), 0, 0);
  } catch (const EJPEGError& error) {
    // The stand-in raises as the window's picture does; the window reports
    // it once the rest of its update is done.
    return ReadFailed(TErrorKind::Malformed, error.what(),
                      Game->Units()[static_cast<std::size_t>(UnitIndex)].PictureFile);
  }
  return ReadDone();
}
