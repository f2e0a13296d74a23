// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/ItemQuery.h"

#include <charconv>
#include <optional>

#include "catalogue/NameMatch.h"

namespace {

// Turns typed text into a TItemQuery and tests items against it. ParseItemQuery trims the text,
// tries index, code and sprite name in that order, and otherwise leaves a name search.
// ItemsMatchingQuery goes straight to the record for an index and runs ItemMatchesQuery over the
// whole array for the other kinds. Nothing is kept between calls.
constexpr int HexBase = 16;
constexpr std::string_view SpriteSuffix = ".XPF";

// The end-pointer test rejects trailing text: "12a" in base 10 stops at "a" and fails. A value
// over 64 bits fails through ec. from_chars takes no "0x" prefix, so the caller cuts it off first.
bool ParseNumber(std::string_view Digits, int Base, std::uint64_t& Value) {
  if (Digits.empty()) return false;
  const auto result = std::from_chars(Digits.data(), Digits.data() + Digits.size(), Value, Base);
  return result.ec == std::errc() && result.ptr == Digits.data() + Digits.size();
}

bool AllDigits(std::string_view Text) {
  return !Text.empty() && Text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Only ASCII letters change, so the bytes of multi-byte UTF-8 characters come through intact.
std::string Upper(std::string_view Text) {
  std::string upper(Text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

// "ITEM-008", "item1234", "ITEM-008.XPF": the two spellings ItemIconEntryName
// gives, in any case, the extension optional. The entry name it stands for.
std::optional<std::string> SpriteName(std::string_view Text) {
  std::string name = Upper(Text);
  if (name.size() > SpriteSuffix.size() && name.ends_with(SpriteSuffix)) name.resize(name.size() - SpriteSuffix.size());
  if (!name.starts_with("ITEM")) return std::nullopt;
  // A view into name, which must not change while digits is in use. The digits are not padded:
  // "item-8" becomes "ITEM-8.XPF".
  std::string_view digits = std::string_view(name).substr(4);
  if (digits.starts_with('-')) digits.remove_prefix(1);
  if (!AllDigits(digits)) return std::nullopt;
  return name + std::string(SpriteSuffix);
}

// The text without the spaces typed or pasted around it: ASCII white space
// and the ideographic space a Japanese input method types.
std::string_view Trimmed(std::string_view Text) {
  constexpr std::string_view IdeographicSpace = "\xE3\x80\x80";
  auto space = [](char C) { return C == ' ' || (C >= '\t' && C <= '\r'); };
  // Repeats until a pass removes nothing, since the two sorts of space can alternate: space,
  // ideographic space, space, "#12" takes two passes to strip and a third to stop. Starting one
  // above the size lets the first pass run.
  for (std::size_t before = Text.size() + 1; Text.size() < before;) {
    before = Text.size();
    while (!Text.empty() && space(Text.front())) Text.remove_prefix(1);
    while (!Text.empty() && space(Text.back())) Text.remove_suffix(1);
    if (Text.starts_with(IdeographicSpace)) Text.remove_prefix(IdeographicSpace.size());
    if (Text.ends_with(IdeographicSpace)) Text.remove_suffix(IdeographicSpace.size());
  }
  return Text;
}

}  // namespace

TReadResult<TItemQuery> ParseItemQuery(std::string_view Typed) {
  const std::string_view Utf8 = Trimmed(Typed);
  if (Utf8.empty()) return ReadFailed(TErrorKind::BadQuery, "the query is empty");
  TItemQuery query;
  // Kind starts as Name, so a text that fits no branch below is already a complete name query.
  query.Text = std::string(Utf8);
  std::uint64_t number = 0;
  if (Utf8.starts_with('#') && AllDigits(Utf8.substr(1)) && ParseNumber(Utf8.substr(1), 10, number)) {
    query.Kind = TItemQuery::TKind::Index;
    query.Number = number;
  } else if (Utf8.size() > 2 && Utf8[0] == '0' && (Utf8[1] == 'x' || Utf8[1] == 'X') &&
             ParseNumber(Utf8.substr(2), HexBase, number)) {
    query.Kind = TItemQuery::TKind::Code;
    query.Number = number;
  } else if (AllDigits(Utf8) && ParseNumber(Utf8, 10, number)) {
    query.Kind = TItemQuery::TKind::Code;
    query.Number = number;
  } else if (std::optional<std::string> sprite = SpriteName(Utf8)) {
    query.Kind = TItemQuery::TKind::Sprite;
    // Replaces the typed text with the normalised entry name, because ItemMatchesQuery compares it
    // for plain equality.
    query.Text = std::move(*sprite);
  }
  return query;
}

bool ItemMatchesQuery(const TItemQuery& Query, std::size_t Index, const TItemInfo& Item, const TTranslatedNames* Names) {
  switch (Query.Kind) {
    case TItemQuery::TKind::Index:
      return Index == Query.Number;
    case TItemQuery::TKind::Code:
      return Item.ItemCode == Query.Number;
    case TItemQuery::TKind::Sprite: {
      const unsigned icon = ItemIconNumber(Item.IconNo);
      return icon != 0 && ItemIconEntryName(icon) == Query.Text;
    }
    case TItemQuery::TKind::Name:
      // Index also picks the translation, so it must be the item's position in the whole array,
      // not in a filtered list.
      return NameMatches(Item.Name, Query.Text) ||
             (Names != nullptr && TranslationMatches(Names->Item(Index), Query.Text));
  }
  return false;
}

std::vector<std::size_t> ItemsMatchingQuery(const TArrayItemInfo& Items, const TItemQuery& Query,
                                            const TTranslatedNames* Names) {
  std::vector<std::size_t> found;
  if (Query.Kind == TItemQuery::TKind::Index) {
    // The bound is tested before the cast, so a large number cannot be cut down to a valid index.
    // Past the end, the result is empty, not an error.
    if (Query.Number < Items.size()) found.push_back(static_cast<std::size_t>(Query.Number));
    return found;
  }
  for (std::size_t i = 0; i < Items.size(); ++i)
    if (ItemMatchesQuery(Query, i, Items[i], Names)) found.push_back(i);
  return found;
}
