// SPDX-License-Identifier: GPL-3.0-or-later
// What the window says of a damaged install it still draws: the install
// check's first error in something the window draws (a unit's picture, an
// item's icon, a glyph strip, an icon set), once, with where to read the rest.
// The drawing itself stays as the damaged bytes make it.
#include <string>
#include <vector>

#include "game/InstallCheck.h"
#include "ui/ZarnV2ItemMain.h"

namespace {

bool InWhatTheWindowDraws(const TFinding& finding) {
  switch (finding.Code) {
    case TFindingCode::PictureUnreadable:
    case TFindingCode::IconUnreadable:
    case TFindingCode::SpriteUnreadable:
      return true;
    default:
      // The other errors (an entry past its file's end) show in the window
      // through one of those, which says what the user sees of it.
      return false;
  }
}

}  // namespace

std::string DrawnAssetNotice(const TGameModel& Game) {
  const std::vector<TFinding> findings = CheckInstall(Game);
  const TFinding* first = nullptr;
  int count = 0;
  for (const TFinding& finding : findings) {
    if (finding.Severity() != TFindingSeverity::Error || !InWhatTheWindowDraws(finding)) continue;
    if (first == nullptr) first = &finding;
    ++count;
  }
  if (first == nullptr) return {};
  std::string notice = "The game files are damaged: " + first->Message + ".";
  if (count > 1)
    notice += " " + std::to_string(count - 1) + (count == 2 ? " more error" : " more errors") + " like it.";
  return notice + " `zarntool check` lists all.";
}
