// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowPlacement.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "app/Output.h"
#include "game/GameLocation.h"
#include "platform/gui/Application.h"
#include "platform/gui/Controls.h"
#include "platform/win/ConfigDirectory.h"
#include "platform/win/FileSystemName.h"
#include "platform/win/IniFile.h"
#include "platform/win/IniSection.h"
#include "ui/ZarnV2ItemMain.h"

namespace {

// The window's place and the last view share this section, so SaveWindowPlacement can hand both to
// a single write.
constexpr const char* WindowSection = "Window";
constexpr const char* LeftKey = "Left";
constexpr const char* TopKey = "Top";
constexpr const char* WidthKey = "Width";
constexpr const char* HeightKey = "Height";
constexpr const char* UnitKey = "Unit";
constexpr const char* CategoryKey = "Category";
// How much of the window a work area must show, across and down, for the
// user to find it and take it by its title bar.
constexpr int MinShownPart = 48;

// Gives a number only if the whole text is one decimal int: "-8" passes, while a missing key,
// "+5", "12px" or a value too large for int gives nullopt.
std::optional<int> ReadNumber(const std::string& fileName, const char* key) {
  const std::string text = GetPrivateProfileString(WindowSection, key, "", fileName);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops without error at the first character that is no digit, so without the test of
  // end "12px" would be read as 12.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The length two spans share, negative when a gap parts them: 100..900 and 0..300 share 200, while
// 0..100 and 150..300 give -50.
int Overlap(int firstStart, int firstEnd, int secondStart, int secondEnd) {
  return std::min(firstEnd, secondEnd) - std::max(firstStart, secondStart);
}

}  // namespace

// All four numbers must be there and the size positive; a partial place counts as none.
std::optional<TRect> ReadWindowPlacement(const std::string& fileName) {
  const std::optional<int> left = ReadNumber(fileName, LeftKey);
  const std::optional<int> top = ReadNumber(fileName, TopKey);
  const std::optional<int> width = ReadNumber(fileName, WidthKey);
  const std::optional<int> height = ReadNumber(fileName, HeightKey);
  if (!left || !top || !width || !height || *width <= 0 || *height <= 0) return std::nullopt;
  // Far outside any desktop: a damaged file, and no sum below may overflow.
  constexpr int Limit = 1 << 20;
  if (std::abs(*left) > Limit || std::abs(*top) > Limit || *width > Limit || *height > Limit) return std::nullopt;
  // The file keeps a size but the rectangle keeps edges: Left 100 with Width 800 gives Right 900.
  return TRect{*left, *top, *left + *width, *top + *height};
}

// Grows the saved rectangle to the minimum size, keeping its top left corner, and then accepts or
// refuses it; it is never moved. With no work areas the answer is nullopt.
std::optional<TRect> UsablePlacement(const TRect& saved, const std::vector<TRect>& workAreas, TSize minSize) {
  TRect placement = saved;
  placement.Right = placement.Left + std::max(saved.Width(), minSize.cx);
  placement.Bottom = placement.Top + std::max(saved.Height(), minSize.cy);
  // One area alone must show enough; parts on two screens are not added up. On an area spanning
  // 0..1920, a window at Left 1900 shows 20 across and is refused, one at 1800 shows 120 and
  // passes that test.
  const bool shown = std::any_of(workAreas.begin(), workAreas.end(), [&](const TRect& area) {
    const int across = Overlap(placement.Left, placement.Right, area.Left, area.Right);
    const int down = Overlap(placement.Top, placement.Bottom, area.Top, area.Bottom);
    // A window smaller than MinShownPart could never reach it, so its own size is then the
    // measure: one 30 wide must show all 30.
    return across >= std::min(MinShownPart, placement.Width()) && down >= std::min(MinShownPart, placement.Height());
  });
  if (!shown) return std::nullopt;
  return placement;
}

// Without a usable saved place the form is left as it is.
void RestoreWindowPlacement(TForm& form, const std::string& fileName) {
  if (fileName.empty()) return;
  const std::optional<TRect> saved = ReadWindowPlacement(fileName);
  if (!saved) return;
  const std::optional<TRect> usable = UsablePlacement(*saved, ScreenWorkAreas(), {form.MinWidth(), form.MinHeight()});
  if (usable) form.SetPlacement(*usable);
}

// A failed write is only reported on standard error, so the closing window that calls this is not
// held up by an exception or a dialog.
void SaveWindowPlacement(const TForm& form, const std::string& fileName, const TIniEntries& more) {
  if (fileName.empty()) return;
  const TRect placement = form.Placement();
  TIniEntries entries = {{LeftKey, std::to_string(placement.Left)},
                         {TopKey, std::to_string(placement.Top)},
                         {WidthKey, std::to_string(placement.Width())},
                         {HeightKey, std::to_string(placement.Height())}};
  entries.insert(entries.end(), more.begin(), more.end());
  const std::optional<std::string> error = WriteIniSection(WindowSection, entries, fileName);
  if (error) WriteErrorLine("ZarnV2Item could not keep the window's place: " + FileSystemNameToUtf8(*error));
}

std::optional<TLastView> ReadLastView(const std::string& fileName) {
  if (fileName.empty()) return std::nullopt;
  const std::optional<int> unit = ReadNumber(fileName, UnitKey);
  const std::optional<int> category = ReadNumber(fileName, CategoryKey);
  // Units count from 0 up to UnitCount - 1, whereas both category bounds are themselves valid.
  if (!unit || !category || *unit < 0 || *unit >= UnitCount || *category < CategoryEngine || *category > CategoryMisc)
    return std::nullopt;
  return TLastView{*unit, *category};
}

// Taken from the table on show; with none there, the empty list makes SaveWindowPlacement write
// the four place entries alone.
TIniEntries LastViewEntries(const TFrmZarnV2ItemMain& form) {
  const TItemTable& shown = form.ItemTable;
  if (!form.Ready() || shown.Titles.empty()) return {};
  return {{UnitKey, std::to_string(shown.Unit)}, {CategoryKey, std::to_string(shown.Category)}};
}

// Has to follow start-up, since a form that is not ready is left alone.
void RestoreLastView(TFrmZarnV2ItemMain& form, const std::string& fileName) {
  const std::optional<TLastView> view = ReadLastView(fileName);
  if (!view || !form.Ready()) return;
  // A picture that cannot be decoded is reported as a click on that unit reports it.
  try {
    form.OpenView(view->Unit, view->Category);
  } catch (const std::exception& error) {
    ShowMessage(error.what());
  }
}
