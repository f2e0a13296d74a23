// SPDX-License-Identifier: GPL-3.0-or-later
// The words of a reload's notice in the window's view, without a display: the
// changed items named up to three, then counted.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "catalogue/UnitClasses.h"
#include "game/GameLocation.h"
#include "support/GameFixture.h"
#include "ui/view/MainView.h"

namespace reload_notice_view {

std::shared_ptr<const TGameModel> Open(const TGameFixture& Game) {
  TGameLocation location;
  location.Dir = Game.Dir();
  TGameModel::TOpenResult opened = OpenInstall(location, TGameScope::Everything, std::nullopt);
  EXPECT_TRUE(opened) << (opened ? "" : opened.Error().Detail);
  return opened ? *opened : nullptr;
}

TEST(ReloadNoticeView, NamesTheChangedItemsUpToThreeThenCountsTheRest) {
  struct TCase {
    int Renamed;  // the first items of the file, renamed R0, R1, ...
    const char* Notice;
  } cases[] = {
      {1, "Reloaded: 1 item changed. Changed: R0"},
      {3, "Reloaded: 3 items changed. Changed: R0, R1, R2"},
      {5, "Reloaded: 5 items changed. Changed: R0, R1, R2 and 2 more"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Renamed);
    TGameFixture game;
    AddItemsOfFirstUnit(game, 3);
    AddStandardSprites(game);
    game.Write();
    TMainView view;
    view.TakeGame(Open(game));
    ASSERT_TRUE(view.Game());
    view.ShowItems(0, CategoryEngine);
    EXPECT_EQ(view.NoticeText(), "");
    for (int i = 0; i < c.Renamed; ++i) game.Items[static_cast<std::size_t>(i)].Name = "R" + std::to_string(i);
    game.Write();
    const std::shared_ptr<const TGameModel> previous = view.TakeGame(Open(game));
    ASSERT_TRUE(previous && view.Game());
    ASSERT_TRUE(view.MarkReloadChanges(*previous));
    EXPECT_EQ(view.NoticeText(), c.Notice);
    // The next action ends it.
    view.ClearActionMarks();
    EXPECT_EQ(view.NoticeText(), "");
  }
}

}  // namespace reload_notice_view
