// SPDX-License-Identifier: GPL-3.0-or-later
// The window's build in its view, on the demo install, without a display: a
// pick replaces its category's, a refusal leaves the build as it was, and
// another unit keeps what it can mount and names in the notice what it dropped.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalogue/UnitClasses.h"
#include "game/GameLocation.h"
#include "platform/win/CodePage932.h"
#include "support/DemoFixture.h"
#include "ui/view/MainView.h"

namespace build_view {

// Unit 0's picks, one per category; unit 35 mounts neither the weapon nor the misc item.
constexpr std::size_t Picks[] = {0, 12, 22, 39, 122, 133, 238};
constexpr int OtherUnit = 35;

TMainView DemoView() {
  TGameLocation location;
  location.Dir = DemoInstallDir();
  TGameModel::TOpenResult opened = OpenInstall(location, TGameScope::Everything, std::nullopt);
  EXPECT_TRUE(opened) << (opened ? "" : opened.Error().Detail);
  TMainView view;
  if (opened) view.TakeGame(*opened);
  return view;
}

std::string Name(const TMainView& View, std::size_t Item) {
  return Cp932ToUtf8(View.ShownItemName(static_cast<int>(Item), true));
}

TEST(BuildView, APickReplacesItsCategorysAndARefusalChangesNothing) {
  TMainView view = DemoView();
  ASSERT_TRUE(view.Game());
  view.ShowItems(0, CategoryWeapon);
  EXPECT_FALSE(view.Build());
  ASSERT_FALSE(view.AddToBuild(0, 1));
  ASSERT_FALSE(view.AddToBuild(0, 0));  // the same category: the engine is replaced
  ASSERT_TRUE(view.Build());
  EXPECT_EQ(view.Build()->Picks[0], std::optional<std::size_t>(0));
  const TBuild before = *view.Build();
  const std::optional<std::string> refused = view.AddToBuild(0, 5);
  ASSERT_TRUE(refused);
  EXPECT_NE(refused->find("cannot mount"), std::string::npos) << *refused;
  EXPECT_EQ(view.Build()->Picks, before.Picks);
  // A query as the find bar reads it names the same item as its index.
  const TReadResult<std::size_t> byQuery = view.BuildItemNamed(0, "#12");
  ASSERT_TRUE(byQuery) << byQuery.Error().Detail;
  EXPECT_EQ(*byQuery, 12u);
  EXPECT_FALSE(view.BuildItemNamed(0, "zzzz-no-such-item"));
}

TEST(BuildView, AnotherUnitKeepsWhatItMountsAndTheNoticeNamesTheRest) {
  TMainView view = DemoView();
  ASSERT_TRUE(view.Game());
  view.ShowItems(0, CategoryWeapon);
  for (const std::size_t item : Picks) ASSERT_FALSE(view.AddToBuild(0, item)) << item;
  // Another category of the same unit: the build stays, nothing is said.
  view.ShowItems(0, CategoryArmor);
  EXPECT_TRUE(view.BuildNotice().empty());

  view.ShowItems(OtherUnit, CategoryArmor);
  ASSERT_TRUE(view.Build());
  EXPECT_EQ(view.Build()->Unit, OtherUnit);
  EXPECT_FALSE(view.Build()->Picks[CategoryWeapon - 1]);
  EXPECT_FALSE(view.Build()->Picks[CategoryMisc - 1]);
  EXPECT_EQ(view.Build()->Picks[CategoryArmor - 1], std::optional<std::size_t>(122));
  const std::string notice = view.NoticeText();
  EXPECT_NE(notice.find(Name(view, 39)), std::string::npos) << notice;
  EXPECT_NE(notice.find(Name(view, 238)), std::string::npos) << notice;
  EXPECT_EQ(notice.find(Name(view, 122)), std::string::npos) << notice;
  // Said once: the next action ends it, the build goes on.
  EXPECT_TRUE(view.ClearActionMarks().Notice);
  EXPECT_TRUE(view.NoticeText().empty());
  EXPECT_TRUE(view.Build());
  // Back on unit 0, whatever stayed can be mounted there: nothing to say.
  view.ShowItems(0, CategoryArmor);
  EXPECT_TRUE(view.BuildNotice().empty());
  EXPECT_EQ(view.Build()->Unit, 0);
}

}  // namespace build_view
