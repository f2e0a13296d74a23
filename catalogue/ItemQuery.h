// SPDX-License-Identifier: GPL-3.0-or-later
// What a person types to name items, read the same way by every face: a
// record index ("#12"), an item code ("0x0301" or "769"), an icon's sprite
// name ("ITEM-008", with or without ".XPF"), or else part of a name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ItemInfoManage.h"
#include "data/Result.h"

struct TItemQuery {
  enum class TKind { Index, Code, Sprite, Name };
  TKind Kind = TKind::Name;
  std::uint64_t Number = 0;  // Index, Code
  std::string Text;          // Sprite: the entry name, upper case, ".XPF" added; Name: the UTF-8 text
};

// The query a text asks, or why it is not one (in English, naming the text):
// an empty text, "#" without a decimal number, "0x" without a hexadecimal
// one, or a number too large.
TResult<TItemQuery, std::string> ParseItemQuery(std::string_view Utf8);

// Whether the item at Index of the item array answers the query. Names
// match after NFKC normalisation and case folding (NameMatches).
bool ItemMatchesQuery(const TItemQuery& Query, std::size_t Index, const TItemInfo& Item);

// The indexes of the items that answer the query, in item-file order.
std::vector<std::size_t> ItemsMatchingQuery(const TArrayItemInfo& Items, const TItemQuery& Query);
