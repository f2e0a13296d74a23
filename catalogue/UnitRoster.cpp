// SPDX-License-Identifier: GPL-3.0-or-later
// The 45-unit roster and the lists of items each unit can mount. The item
// file does not say who mounts what; the game's assignment lives here.
#include "catalogue/UnitRoster.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/win/CodePage932.h"

namespace {

struct TRosterEntry {
  const char* NameUtf8;  // converted to code page 932 when the roster is built
  const char* PictureFile;
};

// Ordered by unit class: INF 0-14, MOB 15-24, AVI 25-34, SPE 35-44.
constexpr TRosterEntry Roster[UnitCount] = {
    {"ヒューマノイド", "G004.JPG"},
    {"レールガンナー", "G001.JPG"},
    {"バズノイド", "G044.JPG"},
    {"ツインバルカン", "G005.JPG"},
    {"エクソノイド／バトルエクソノイド", "G019.JPG"},
    {"ティラノイド", "G018.JPG"},
    {"ジャイアント", "G003.JPG"},
    {"ブレイドー", "G039.JPG"},
    {"ファントム", "G041.JPG"},
    {"スナイパー", "G042.JPG"},
    {"GTAロケットランチャー", "G006.JPG"},
    {"シャーク", "G021.JPG"},
    {"ゴーリアン", "G040.JPG"},
    {"ブラド", "G049.JPG"},
    {"バトルコマンダー", "G053.JPG"},
    {"ライトバイク", "G009.JPG"},
    {"ホバーレイド", "G043.JPG"},
    {"ライトキャノンタンク", "G008.JPG"},
    {"ミディアムタンク", "G020.JPG"},
    {"ヘビータンク／ヘビータンクＡ", "G045.JPG"},
    {"デューク", "G032.JPG"},
    {"スプキデューク", "G038.JPG"},
    {"アティラリ", "G010.JPG"},
    {"トール", "G037.JPG"},
    {"バリスタ", "G034.JPG"},
    {"エクソリオン", "A004.JPG"},
    {"ファイアーイーグル", "A015.JPG"},
    {"エアロファイター", "A023.JPG"},
    {"オリオン", "A008.JPG"},
    {"エクスキューター", "A016.JPG"},
    {"ジャナク", "A002.JPG"},
    {"エロムブレー", "A014.JPG"},
    {"サンダーボルト", "A024.JPG"},
    {"ペリウス", "A013.JPG"},
    {"ゼスト", "A009.JPG"},
    {"ボムスクエード", "G017.JPG"},
    {"レンジャー", "G057.JPG"},
    {"メディック", "G016.JPG"},
    {"リペリアー", "G023.JPG"},
    {"ヒールジェネレーター／エネディウム", "G056.JPG"},
    {"レーダースクエード", "G002.JPG"},
    {"ディテクター", "A011.JPG"},
    {"エクリプス", "G035.JPG"},
    {"ドロップシップ", "A001.JPG"},
    {"バンカーノイド", "G058.JPG"},
};

std::vector<int> Range(int First, int Last) {
  std::vector<int> units;
  for (int unit = First; unit <= Last; ++unit) units.push_back(unit);
  return units;
}

std::vector<int> Join(std::vector<int> Head, const std::vector<int>& Tail) {
  Head.insert(Head.end(), Tail.begin(), Tail.end());
  return Head;
}

// Engine, power, computer, armor and sensor codes follow one pattern: four
// roster sets, one code per set and category (codes 1001, 1101, 1201, 1301...).
void AddPatternedCodes(std::vector<TItemAssignment>& Table, int Category) {
  const int base = Category * 1000;
  const std::vector<int> infSet = Join(Range(0, 14), Range(35, 37));
  const std::vector<int> mobSet = Join(Range(15, 24), {39, 40, 42, 44});
  const std::vector<int> aviSet = Join(Range(25, 33), {38, 41, 43});
  Table.push_back({static_cast<std::uint16_t>(base + 1), Category, infSet});
  Table.push_back({static_cast<std::uint16_t>(base + 101), Category, mobSet});
  if (Category == CategorySensor) {
    // The detector (41) carries its own sensor; the rest of the air set shares one.
    std::vector<int> aviWithoutDetector;
    std::copy_if(aviSet.begin(), aviSet.end(), std::back_inserter(aviWithoutDetector),
                 [](int Unit) { return Unit != 41; });
    Table.push_back({static_cast<std::uint16_t>(base + 201), Category, aviWithoutDetector});
    Table.push_back({static_cast<std::uint16_t>(base + 211), Category, {41}});
  } else {
    Table.push_back({static_cast<std::uint16_t>(base + 201), Category, aviSet});
  }
  Table.push_back({static_cast<std::uint16_t>(base + 301), Category, {34}});
}

void AddCodes(std::vector<TItemAssignment>& Table, int Category,
              const std::vector<std::pair<std::uint16_t, std::vector<int>>>& Rows) {
  for (const auto& [code, units] : Rows) Table.push_back({code, Category, units});
}

std::vector<TItemAssignment> BuildAssignmentTable() {
  std::vector<TItemAssignment> table;
  AddPatternedCodes(table, CategoryEngine);
  AddPatternedCodes(table, CategoryPower);
  AddPatternedCodes(table, CategoryComputer);
  AddCodes(table, CategoryWeapon,
           {{4001, {1, 8}},   {4002, {0}},  {4003, {3, 4}},         {4004, {10, 12}}, {4011, {6}},
            {4012, {13}},     {4021, {5}},  {4101, Range(15, 17)},  {4102, {18}},     {4103, {11, 20}},
            {4201, {30}},     {4202, {28}}, {4203, {25}},           {4213, {26}},     {4301, {22}},
            {4302, {23}},     {4303, {24}}, {4401, {7}},            {4402, {21}},     {4403, {29}},
            {4404, {19}},     {4405, {2}},  {4406, {9}},            {4501, {31}},     {4502, {27}},
            {4503, {32}},     {4601, {34}}});
  AddPatternedCodes(table, CategoryArmor);
  AddPatternedCodes(table, CategorySensor);
  // The 8000s are misc items too: they land in the same list as the 7000s.
  AddCodes(table, CategoryMisc,
           {{7001, Join(Range(0, 5), Range(7, 12))},
            {7003, {13}}, {8008, {13}}, {7011, {37}}, {8303, {37}}, {7012, {38}}, {8305, {38}},
            {7021, {43}}, {8301, {43}}, {7031, {40}}, {8302, {40}}, {7041, {35}}, {8304, {35}},
            {7101, Range(15, 21)},
            {7201, {25, 28, 30, 31}},
            {7202, {27}}, {8410, {27}}, {7307, {42}}, {7401, {34}}, {8601, {34}}, {7501, {14}},
            {8701, {14}}, {7604, {39}}, {8703, {39}}, {7605, {36}}, {8705, {36}}, {7606, {44}},
            {8706, {44}},
            {8001, {1}},  {8002, {6}},  {8003, {0}},  {8004, {3}},  {8005, {10}}, {8006, {5}},
            {8007, {4}},  {8101, {17}}, {8102, {15}}, {8104, {18}}, {8105, {20}}, {8201, {30}},
            {8202, {25}}, {8203, {28}}, {8306, {33}}, {8401, {8}},  {8402, {29}}, {8403, {11}},
            {8404, {12}}, {8406, {31}}, {8501, {2}},  {8502, {9}},  {8503, {16}}, {8505, {41}}});
  return table;
}

bool ValidCategory(int Category) { return Category >= 1 && Category <= CategoryCount; }

}  // namespace

const std::vector<TItemAssignment>& ItemAssignments() {
  static const std::vector<TItemAssignment> table = BuildAssignmentTable();
  return table;
}

const TItemAssignment* FindItemAssignment(std::uint16_t ItemCode) {
  // Sorted by code once, so assigning a large catalogue stays a binary search per item.
  static const std::vector<const TItemAssignment*> byCode = [] {
    std::vector<const TItemAssignment*> sorted;
    for (const TItemAssignment& row : ItemAssignments()) sorted.push_back(&row);
    std::sort(sorted.begin(), sorted.end(),
              [](const TItemAssignment* A, const TItemAssignment* B) { return A->ItemCode < B->ItemCode; });
    return sorted;
  }();
  const auto found = std::lower_bound(byCode.begin(), byCode.end(), ItemCode,
                                      [](const TItemAssignment* Row, std::uint16_t Code) { return Row->ItemCode < Code; });
  return found != byCode.end() && (*found)->ItemCode == ItemCode ? *found : nullptr;
}

void InitUnitInfo(TArrayUnitInfo& Units) {
  for (int index = 0; index < UnitCount; ++index) {
    TUnitInfo& unit = Units[index];
    unit.Name = Utf8ToCp932(Roster[index].NameUtf8);
    unit.PictureFile = Roster[index].PictureFile;
    for (auto& list : unit.ItemLists) list.clear();
  }
}

void AddUnitItem(TArrayUnitInfo& Units, int UnitIndex, int Category, std::int32_t ItemIndex) {
  // The table only ever names valid units; an index outside the roster is
  // ignored like a bad category rather than written past the array.
  if (!ValidCategory(Category) || UnitIndex < 0 || UnitIndex >= UnitCount) return;
  Units[UnitIndex].ItemLists[Category - 1].push_back(ItemIndex);
}

void BuildUnitItems(TArrayUnitInfo& Units, const TArrayItemInfo& Items) {
  for (std::size_t position = 0; position < Items.size(); ++position) {
    const TItemAssignment* row = FindItemAssignment(Items[position].ItemCode);
    if (row == nullptr) continue;
    for (int unit : row->Units) AddUnitItem(Units, unit, row->Category, static_cast<std::int32_t>(position));
  }
}

void SortByTechLevel(std::vector<std::int32_t>& List, const TArrayItemInfo& Items) {
  auto techLevel = [&Items](std::int32_t Position) -> int {
    // Positions come from BuildUnitItems; anything else sorts as level 0.
    if (Position < 0 || static_cast<std::size_t>(Position) >= Items.size()) return 0;
    return Items[Position].TechLevel;
  };
  // This exchange sort is not stable; the order it leaves among equal
  // tech levels is what the user sees, so it must stay exactly this sort.
  const std::ptrdiff_t length = static_cast<std::ptrdiff_t>(List.size());
  for (std::ptrdiff_t k = length - 1; k >= 1; --k) {
    for (std::ptrdiff_t j = k - 1; j >= 0; --j) {
      if (techLevel(List[k]) < techLevel(List[j])) std::swap(List[j], List[k]);
    }
  }
}

void SortUnitItems(TArrayUnitInfo& Units, const TArrayItemInfo& Items) {
  for (TUnitInfo& unit : Units)
    for (auto& list : unit.ItemLists) SortByTechLevel(list, Items);
}

int UnitItemCount(const TUnitInfo& Unit, int Category) {
  if (!ValidCategory(Category)) return 0;
  return static_cast<int>(Unit.ItemLists[Category - 1].size());
}
