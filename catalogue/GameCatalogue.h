// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue of one game directory as the viewer and zarntool both build
// it, and how their start-up failures are worded.
#pragma once

#include "catalogue/ItemInfoManage.h"

// Start-up failures, in UTF-8; converted to code page 932 where they are shown.
inline constexpr const char* MessageNoInstallDir = "Zarnのインストールディレクトリが見つかりません。";
inline constexpr const char* MessageNoArchives = "Zarnのデータファイルが見つかりません。";
inline constexpr const char* MessageNoItemData = "アイテムデータの読み込みに失敗しました。";

// The roster with every unit's seven lists filled from the items and sorted
// by tech level: the lists in the order the item table shows them.
void BuildUnitLists(TArrayUnitInfo& Units, const TArrayItemInfo& Items);
