// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demo/GameCommands.h"

// Holds two fixed tables that are linked by command number. GameCommands gives each command its
// caption and icon frame, and CommandEntries leads from an item's CommandNo to one or two of those
// commands. Number equals the position in the first table, so a row may be added at the end but
// not slipped in or left out without renumbering and adjusting the second table.
const std::vector<TGameCommand>& GameCommands() {
  // Key letters and icon frames may repeat: commands 12, 13 and 18 all show frame 192. The text
  // after the key letter needs a row in EnglishNames.cpp, or DemoEnglishCaption throws on it.
  static const std::vector<TGameCommand> commands = {
      {0, "M 移動", 0},           {1, "S 停止", 8},
      {2, "A 攻撃", 16},          {3, "P パトロール", 32},
      {4, "H 待機", 40},          {5, "G 集合", 48},
      {6, "B 建設", 56},          {7, "L 積み込み", 64},
      {8, "T 探知", 24},          {9, "D レーダー", 24},
      {10, "I 搭載", 168},        {11, "O 降下", 144},
      {12, "H 治療", 192},        {13, "R 修理", 192},
      {14, "T 瞬間移動", 25},     {15, "C 地雷設置", 96},
      {16, "R レーダー錯乱", 216}, {17, "I 地雷排除", 1},
      {18, "R エネルギー充電", 192}, {19, "C 透明", 49},
      {20, "E EMP地雷設置", 96},  {21, "E EMP攻撃", 72},
      {22, "X 手榴弾", 145},      {23, "W サイコ", 2},
      {24, "E ステルス", 121},    {25, "N 防壁", 97},
      {26, "F アフターバーナー", 73}, {27, "P EMP手榴弾", 145},
      {28, "D 偽装", 26},         {29, "D 自爆", 50},
      {30, "H 痕跡削除", 217},    {31, "T 回路障害", 193},
      {32, "B ICBM", 169},        {33, "C ケモフラッグ", 74},
      {34, "C 機雷放出", 98},     {35, "S 砲撃", 100},
      {36, "L 地雷探知", 101},    {37, "B ブースター", 73},
      {38, "G ゲート連結", 122},  {39, "C 絨毯爆撃", 218},
      {40, "D 防御力強化", 170},  {41, "F 照明弾", 146},
      {42, "H バリアー", 219},    {43, "H バリヤー解除", 219},
      {44, "D ダイナマイト", 123}, {45, "I ダイナマイト点火", 124},
      {46, "E ディテクターモード", 99}, {47, "A 対空モード", 102},
      {48, "G 地上モード", 103},  {49, "C 科学地雷設置", 75},
      {50, "E 地震", 147},        {51, "P ICBM ディフェンダー", 195},
      {52, "P ICBM ディフェンダーモード解除", 195}, {53, "Y ヤマトガン", 3},
      {54, "W Warp", 52},         {55, "U 生産モード", 96},
      {56, "U 生産モード解除", 120}, {57, "F 編隊", 104},
      {58, "E 退避", 105},        {59, "Q 整列", 106},
      {60, "U 治療モード", 96},   {61, "U 治療モード解除", 120},
      {62, "R バンカーモード", 220}, {63, "B バンカー放出", 221},
      {64, "C 占領", 107},        {65, "Z 偵察", 108},
      {66, "V 回避", 109},        {67, "J 妨害", 110},
      {68, "N 夜間迷彩", 111},    {69, "V ウイルス攻撃", 145},
      {70, "K ウイルス自爆", 145},
  };
  return commands;
}

// Entry and command numbers are separate numberings: entry 30 is command 9, while command 30
// belongs to entry 3. Entries ascend with gaps (18 and 19 are absent), so find a row by its Entry,
// not by its position.
const std::vector<TCommandEntry>& CommandEntries() {
  // {28, 10, 11} pairs boarding with dropping, {31, 55, 56} a mode with its release.
  static const std::vector<TCommandEntry> entries = {
      {3, 30, NoCommand},  {4, 29, NoCommand},  {5, 28, NoCommand},  {6, 27, NoCommand},
      {7, 23, NoCommand},  {8, 22, NoCommand},  {9, 26, NoCommand},  {10, 25, NoCommand},
      {11, 24, NoCommand}, {12, 21, NoCommand}, {13, 20, NoCommand}, {14, 19, NoCommand},
      {15, 18, NoCommand}, {16, 17, NoCommand}, {17, 16, NoCommand}, {20, 13, NoCommand},
      {22, 15, NoCommand}, {25, 12, NoCommand}, {26, 14, NoCommand}, {28, 10, 11},
      {29, 8, NoCommand},  {30, 9, NoCommand},  {31, 55, 56},        {32, 31, NoCommand},
      {33, 32, NoCommand}, {34, 33, NoCommand}, {36, 34, NoCommand}, {38, 37, NoCommand},
      {39, 38, NoCommand}, {40, 39, NoCommand}, {41, 40, NoCommand}, {42, 41, NoCommand},
      {43, 42, 43},        {44, 44, 45},        {45, 46, NoCommand}, {47, 49, NoCommand},
      {48, 50, NoCommand}, {49, 51, 52},        {50, 53, NoCommand}, {52, 54, NoCommand},
      {56, 60, 61},        {57, 62, 63},        {58, 70, NoCommand}, {59, 69, NoCommand},
  };
  return entries;
}
