// SPDX-License-Identifier: GPL-3.0-or-later
// The demo catalogue: a few items for every code of the assignment table,
// with Japanese names, statistics that grow with the tech level, and icon
// numbers spread over the whole icon range.
#include "tools/demo/Items.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "catalogue/ItemLayout.h"
#include "catalogue/UnitRoster.h"
#include "platform/win/CodePage932.h"
#include "tools/demo/EnglishNames.h"
#include "tools/demo/GameCommands.h"
#include "tools/demo/ItemIcons.h"
#include "tools/demo/Random.h"

namespace {

// Builds the demo's item list by walking the assignment table, making two to four items per code,
// then adding the prototypes and finally the icon numbers. One TItemMaker holds the random source,
// the growing list, the English names and two counters for misc items. Statistics come from a
// single stream of random draws, so adding, removing or reordering a draw changes the items after
// it. Items and English names are appended in step and must stay equal in length and order. The
// two public functions run separate makers from the same seed, which is why their results line up
// by index.
constexpr std::uint64_t ItemSeed = 0x5A41524E49544D53ULL;
// At least two, because the tie of tech levels in Make needs a second item to act on.
constexpr int MinItemsPerCode = 2;
// Must not exceed the number of Suffixes, or names within one code could begin to repeat a suffix.
constexpr int MaxItemsPerCode = 4;
constexpr int MaxTechLevel = 20;
// The base level is drawn from 1 to 20 - 6 = 14, so that even the full spread of 6 ends at the
// maximum of 20.
constexpr int TechSpread = 6;
// Some icon numbers are stored with extra ten-thousands, which the viewer drops.
constexpr int IconOffsetEvery = 7;
constexpr std::uint16_t IconOffsetSmall = 10000;
constexpr int IconOffsetLargeEvery = 29;
constexpr std::uint16_t IconOffsetLarge = 50000;
constexpr int PassiveMiscEvery = 9;  // misc items without a command
constexpr std::uint8_t PassiveCommandNo = 0;
constexpr std::uint8_t SlotOne = 7, SlotTwo = 8;
constexpr int SlotSwapEvery = 8;
constexpr int SharedTechLevelEvery = 5;  // codes whose first two items tie

using TNames = std::vector<const char*>;

// Picked by an item's position within its code, which keeps its siblings apart even where their
// base names repeat. Text here that is not in Latin letters must be known to DemoEnglish, which
// throws otherwise; the same holds for the Japanese name lists below.
const std::array<const char*, 8> Suffixes = {"", " Mk.II", " Mk.III", " 改", " Type-R", " Ver.2", " S", " EX"};

// Which kind of unit a code serves: its hundreds digit, as in the table.
int UnitSetOf(std::uint16_t Code) { return Code / 100 % 10; }

const TNames& EngineNames(std::uint16_t Code) {
  static const std::array<TNames, 4> names = {{
      {"ライトエンジン", "強化脚部", "二足歩行ユニット", "ヘビーレッグ", "マッスルシリンダー"},
      {"無限軌道", "ホバーエンジン", "ターボディーゼル", "重装キャタピラ", "タービン駆動系"},
      {"ジェットエンジン", "ターボファン", "VTOLスラスター", "ラムジェット"},
      {"イオンスラスター", "重力推進機関", "プラズマドライブ"},
  }};
  // Digits of 3 and above share the last list: code 1500 has digit 5, which is capped to 3.
  // DrawItem gives the same digits one common picture.
  return names[static_cast<std::size_t>(std::min(UnitSetOf(Code), 3))];
}

// Pairs a name with its kind, so that the name, the PowerKind field and the picture drawn from it
// agree.
struct TPowerName {
  const char* Name;
  std::uint8_t Kind;  // 1-2 solar, 3 methane, 4 battery
};
const std::vector<TPowerName> PowerNames = {
    {"ソーラーパネル", 1}, {"太陽電池アレイ", 2}, {"メタン発電機", 3}, {"メタンリアクター", 3},
    {"バッテリーパック", 4}, {"高密度バッテリー", 4}, {"薄膜ソーラー", 2}, {"核融合セル", 4},
};

const TNames ComputerNames = {"戦術コンピューター", "照準補助AI", "ニューラルプロセッサ", "量子演算ユニット",
                              "指揮統制システム", "自律制御チップ"};

struct TWeaponName {
  const char* Name;
  std::uint8_t Target;  // 1 ground, 2 air, 3 both
};
// The digit groups match those in Gun of ItemIcons.cpp. The lists differ in length, so callers
// must reduce their index by the size of the list returned.
const std::vector<TWeaponName>& WeaponNames(std::uint16_t Code) {
  static const std::vector<TWeaponName> infantry = {
      {"レーザーライフル", 1}, {"レールガン", 1}, {"ツインバルカン", 3}, {"ロケットランチャー", 1},
      {"火炎放射器", 1}, {"プラズマキャノン", 1}, {"狙撃ライフル", 1}, {"携帯対空ミサイル", 2},
  };
  static const std::vector<TWeaponName> vehicle = {
      {"ライトキャノン", 1}, {"120mm滑腔砲", 1}, {"榴弾砲", 1}, {"ミサイルポッド", 3},
      {"対空機関砲", 2}, {"リニアキャノン", 1},
  };
  static const std::vector<TWeaponName> aircraft = {
      {"空対空ミサイル", 2}, {"機関砲", 3}, {"爆弾ベイ", 1}, {"対地ロケット", 1}, {"パルスレーザー", 3},
  };
  switch (UnitSetOf(Code)) {
    case 1:
    case 3: return vehicle;
    case 2:
    case 5:
    case 6: return aircraft;
    default: return infantry;
  }
}

const TNames ArmorNames = {"複合装甲", "反応装甲", "チタン装甲板", "エネルギーシールド", "セラミック装甲", "ナノ装甲"};

struct TSensorName {
  const char* Name;
  std::uint8_t Kind;  // 1 optical, 2 radar
};
const std::vector<TSensorName> SensorNames = {
    {"光学スコープ", 1}, {"赤外線センサー", 1}, {"レーダー", 2}, {"広域レーダー", 2},
    {"暗視ゴーグル", 1}, {"フェーズドアレイ", 2},
};

const TNames PassiveMiscNames = {"増加燃料タンク", "予備弾倉", "自動修復キット", "冷却ユニット", "補助装甲板"};
const TNames CommandDeviceSuffixes = {"装置", "モジュール", "ユニット", "キット"};

// A name in Japanese and in English.
struct TBothNames {
  std::string Japanese, English;
};

// Names a device after its command. A caption such as "A Name" loses its first two characters, and
// a caption without a space is kept whole. Japanese joins name and suffix directly, while English
// puts a space between the separately translated parts. A command number outside the table throws
// from at().
TBothNames CommandDeviceName(std::uint8_t CommandNumber, std::size_t Variant) {
  std::string caption = GameCommands().at(CommandNumber).Caption;
  const std::size_t space = caption.find(' ');
  if (space != std::string::npos) caption.erase(0, space + 1);  // drop the key letter
  const char* suffix = CommandDeviceSuffixes[Variant % CommandDeviceSuffixes.size()];
  return {caption + suffix, DemoEnglish(caption) + " " + DemoEnglish(suffix)};
}

TBothNames Both(std::string Japanese) {
  // Translated before the return, since the move there may leave Japanese empty.
  std::string english = DemoEnglish(Japanese);
  return {std::move(Japanese), std::move(english)};
}

// Grows linearly with the level and adds at most one level's step at random. With base 40 and step
// 15, level 10 gives 190 plus a draw from 0 to 15, so a higher level does not rate below a lower
// one. The largest use, 100 + 90 * 20 + 90 = 1990, fits well within 16 bits.
std::uint16_t Scaled(TDemoRandom& Rng, int TechLevel, int Base, int PerLevel) {
  return static_cast<std::uint16_t>(Base + PerLevel * TechLevel + Rng.Range(0, std::max(1, PerLevel)));
}

class TItemMaker {
 public:
  // The items' names in English, in file order, once Make has run.
  std::vector<std::string> English;

  // Meant to run once per maker: it hands items_ away, while English, the counters and the random
  // source keep their state.
  TArrayItemInfo Make() {
    const auto& table = ItemAssignments();
    for (std::size_t c = 0; c < table.size(); ++c) {
      const TItemAssignment& code = table[c];
      const int count = rng_.Range(MinItemsPerCode, MaxItemsPerCode);
      const int baseLevel = rng_.Range(1, MaxTechLevel - TechSpread);
      int firstLevel = 0;
      for (int i = 0; i < count; ++i) {
        int level = std::min(MaxTechLevel, baseLevel + rng_.Range(0, TechSpread));
        if (i == 0) firstLevel = level;
        // For codes 0, 5, 10 and so on, the second item takes the first one's level. The level was
        // already drawn above, so the tie does not shift the random stream.
        if (i == 1 && c % SharedTechLevelEvery == 0) level = firstLevel;
        items_.push_back(MakeItem(code.ItemCode, code.Category, static_cast<int>(c), i, level));
      }
    }
    // Must come before AssignIcons, so that the prototypes get icon numbers and count in the
    // spacing.
    AddUnassignedItems();
    AssignIcons();
    // items_ is a member, so without the explicit move the return would copy the whole list.
    return std::move(items_);
  }

 private:
  TItemInfo MakeItem(std::uint16_t Code, int Category, int CodeIndex, int I, int Level) {
    TItemInfo item;
    item.ItemCode = Code;
    item.TechLevel = static_cast<std::uint8_t>(Level);
    item.ValueW = static_cast<std::uint16_t>(rng_.Range(0, 4) + Level);
    // Integer division makes this zero below level 4; at level 11 the draw is multiplied by 2.
    item.ValueS = static_cast<std::uint16_t>(rng_.Range(0, 3) * (Level / 4));
    item.ValueC = static_cast<std::uint16_t>(rng_.Range(1, 6) + 2 * Level);
    if (Category != CategoryMisc) item.Aux = static_cast<std::uint8_t>(rng_.Range(0, 3));
    // With code index 3 and a list of five names, the first three items take names 3, 4 and 0.
    const std::size_t pick = static_cast<std::size_t>(CodeIndex + I);
    const std::string suffix = Suffixes[static_cast<std::size_t>(I) % Suffixes.size()];
    TBothNames name;
    switch (Category) {
      case CategoryEngine: {
        const TNames& names = EngineNames(Code);
        name = Both(names[pick % names.size()]);
        item.StatA = Scaled(rng_, Level, 40, 15);
        item.StatB = Scaled(rng_, Level, 10, 8);
        item.EnergyUse = static_cast<std::uint16_t>(rng_.Range(0, 12) + Level);
        break;
      }
      case CategoryPower: {
        const TPowerName& power = PowerNames[pick % PowerNames.size()];
        name = Both(power.Name);
        item.PowerKind = power.Kind;
        item.MaxEnergy = Scaled(rng_, Level, 100, 90);
        item.EnergyRegen = Scaled(rng_, Level, 1, 2);
        break;
      }
      case CategoryComputer:
        name = Both(ComputerNames[pick % ComputerNames.size()]);
        item.StatA = Scaled(rng_, Level, 2, 2);
        // Multiplied before it is halved: a draw of 3 at level 5 gives 15 / 2 = 7, not 3 * 2 = 6.
        item.StatB = static_cast<std::uint16_t>(rng_.Range(0, 5) * Level / 2);
        item.EnergyUse = static_cast<std::uint16_t>(rng_.Range(1, 8) + Level / 2);
        break;
      case CategoryWeapon: {
        const auto& weapons = WeaponNames(Code);
        const TWeaponName& weapon = weapons[pick % weapons.size()];
        name = Both(weapon.Name);
        item.TargetKind = weapon.Target;
        item.FirePower = Scaled(rng_, Level, 5, 18);
        // Gives multiples of 20 up to 400 or one less, such as 100 or 99, so values on both sides
        // of a step occur.
        item.Range = static_cast<std::uint16_t>(rng_.Range(1, 20) * 20 - rng_.Range(0, 1));  // x(19), x(20) alike
        item.CoolDown = static_cast<std::uint16_t>(rng_.Range(5, 400) + 25 * Level);
        item.EnergyUse = static_cast<std::uint16_t>(rng_.Range(0, 10) + Level);
        break;
      }
      case CategoryArmor:
        name = Both(ArmorNames[pick % ArmorNames.size()]);
        item.StatA = Scaled(rng_, Level, 30, 20);
        item.StatB = Scaled(rng_, Level, 1, 3);
        item.EnergyUse = static_cast<std::uint16_t>(rng_.Range(0, 4) * (Level / 5));
        break;
      case CategorySensor: {
        const TSensorName& sensor = SensorNames[pick % SensorNames.size()];
        name = Both(sensor.Name);
        item.SensorKind = sensor.Kind;
        item.Range = Scaled(rng_, Level, 100, 20);
        item.EnergyUse = static_cast<std::uint16_t>(rng_.Range(1, 6) + Level / 3);
        break;
      }
      default:
        name = MakeMisc(item, Code, I);
        break;
    }
    // The tables are in UTF-8 but the item keeps its name in code page 932, so the conversion
    // comes after the suffix is joined.
    item.Name = Utf8ToCp932(name.Japanese + suffix);
    English.push_back(name.English + DemoEnglish(suffix));
    return item;
  }

  // Fills the misc fields of Item in place and returns only the name. miscCount_ runs over the
  // misc items of the whole catalogue, not of one code.
  TBothNames MakeMisc(TItemInfo& Item, std::uint16_t Code, int I) {
    // Codes from 8000 up go to slot two and lower ones to slot one, but the comparison flips this
    // for every eighth misc item, at counts 7, 15, 23 and so on.
    const bool slotTwo = (Code >= 8000) != (miscCount_ % SlotSwapEvery == SlotSwapEvery - 1);
    Item.Slot = slotTwo ? SlotTwo : SlotOne;
    Item.Efficiency = static_cast<std::uint16_t>(rng_.Range(10, 100));
    Item.EnergyUse = static_cast<std::uint16_t>(rng_.Range(0, 30));
    const int n = miscCount_++;
    // Counts 8, 17 and 26 are passive, and dividing them by 9 gives 0, 1 and 2, which walks the
    // passive names in order.
    if (n % PassiveMiscEvery == PassiveMiscEvery - 1) {
      Item.CommandNo = PassiveCommandNo;
      return Both(PassiveMiscNames[static_cast<std::size_t>(n / PassiveMiscEvery) % PassiveMiscNames.size()]);
    }
    const auto& entries = CommandEntries();
    // The cursor moves only for items with a command, so passive ones skip no entry. It wraps
    // around after the last entry.
    const TCommandEntry& entry = entries[static_cast<std::size_t>(commandCursor_++) % entries.size()];
    // The item stores the entry's number, while its name comes from the command that the entry
    // lists first; the two numbers need not be equal.
    Item.CommandNo = entry.Entry;
    return CommandDeviceName(entry.First, static_cast<std::size_t>(I));
  }

  // Prototypes the table does not know: they must be in no unit's list.
  void AddUnassignedItems() {
    struct TPrototype {
      std::uint16_t Code;
      const char* Name;
      int Category;
    };
    const TPrototype prototypes[] = {
        {1002, "試作エンジン（未配備）", CategoryEngine},
        {4999, "実験用ビーム砲", CategoryWeapon},
        {1600, "開発中パーツ", 0},  // a code without a body
    };
    for (const TPrototype& p : prototypes) {
      // Category 0 bypasses MakeItem and leaves the fields at their defaults. No English name has
      // been appended in that case, so the next line must not remove one.
      TItemInfo item = p.Category == 0 ? TItemInfo{} : MakeItem(p.Code, p.Category, 0, 0, MaxTechLevel);
      if (p.Category != 0) English.pop_back();  // the made item's name gives way to the prototype's
      item.ItemCode = p.Code;
      item.Name = Utf8ToCp932(p.Name);
      English.push_back(DemoEnglish(p.Name));
      items_.push_back(std::move(item));
    }
  }

  // Icons from 1 to the last one, evenly over the items in file order.
  void AssignIcons() {
    const std::size_t n = items_.size();
    for (std::size_t i = 0; i < n; ++i) {
      // Multiplying before dividing spreads the numbers evenly: index 0 gives 1 and index n - 1
      // gives ItemIconMax. The prototypes guarantee at least three items, so the divisor is not
      // zero.
      auto icon = static_cast<std::uint16_t>(1 + i * (ItemIconMax - 1) / (n - 1));
      if (i % IconOffsetEvery == 3) icon = static_cast<std::uint16_t>(icon + IconOffsetSmall);
      // Both offsets can meet, first at index 150, where 150 % 7 is 3 and 150 % 29 is 5. The sum
      // is then 60000 plus the icon, so the icon must not exceed 5535 there to fit 16 bits.
      if (i % IconOffsetLargeEvery == 5) icon = static_cast<std::uint16_t>(icon + IconOffsetLarge);
      items_[i].IconNo = icon;
    }
  }

  TDemoRandom rng_{ItemSeed};
  TArrayItemInfo items_;
  int miscCount_ = 0;
  int commandCursor_ = 0;
};

}  // namespace

TArrayItemInfo DemoItems() { return TItemMaker().Make(); }

// Repeats the whole build for its names alone, so the entry at an index belongs to the item at
// that index in DemoItems.
std::vector<std::string> DemoItemEnglishNames() {
  TItemMaker maker;
  maker.Make();
  return std::move(maker.English);
}
