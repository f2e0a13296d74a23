// SPDX-License-Identifier: GPL-3.0-or-later
// What the game model needs beside the readers to open an install: the words
// of its start-up failures, which the window and zarntool both show (through
// the model's StartUpMessage), and the unit lists built from the items once
// they are read.
#pragma once

#include "catalogue/ItemInfoManage.h"

// Start-up failures, in UTF-8: the window converts them to code page 932 for
// its message box, and zarntool's error line begins with them unconverted.
inline constexpr const char* MessageNoInstallDir = "Zarnのインストールディレクトリが見つかりません。";
inline constexpr const char* MessageNoArchives = "Zarnのデータファイルが見つかりません。";
inline constexpr const char* MessageNoItemData = "アイテムデータの読み込みに失敗しました。";

// The roster with every unit's seven lists filled from the items and sorted
// by tech level: the lists in the order the item table shows them.
void BuildUnitLists(TArrayUnitInfo& Units, const TArrayItemInfo& Items);
