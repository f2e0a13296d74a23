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
#include "catalogue/TranslatedNames.h"
#include "data/Result.h"

struct TItemQuery {
  enum class TKind { Index, Code, Sprite, Name };
  TKind Kind = TKind::Name;
  std::uint64_t Number = 0;  // Index, Code
  std::string Text;          // Sprite: the entry name, upper case, ".XPF" added; Name: the UTF-8 text
};

// The query a text asks. A text that is not a well-formed record index, item
// code or sprite name ("#1x", "0xZZ", a number too large for 64 bits) is a
// name search, since a name may hold any text; only an empty text is no
// query at all (BadQuery, the reason in English). Spaces around the text are
// no part of it, as a query is typed: "#12 " is record 12.
TReadResult<TItemQuery> ParseItemQuery(std::string_view Utf8);

// Whether the item at Index of the item array answers the query. Names
// match after NFKC normalisation and case folding (NameMatches); with Names
// (a name overlay), a name query also matches the item's translation.
bool ItemMatchesQuery(const TItemQuery& Query, std::size_t Index, const TItemInfo& Item,
                      const TTranslatedNames* Names = nullptr);

// The indexes of the items that answer the query, in item-file order.
std::vector<std::size_t> ItemsMatchingQuery(const TArrayItemInfo& Items, const TItemQuery& Query,
                                            const TTranslatedNames* Names = nullptr);
