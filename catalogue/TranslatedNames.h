// SPDX-License-Identifier: GPL-3.0-or-later
// A name overlay laid over one install: which of the game's names have a
// translation, and which of the overlay's entries no longer match anything.
//
// An entry applies while its source is still the game's name. Records are
// inserted, removed and reordered, so an entry is paired with the install's
// names by the identity rule of two versions (KeyPairing.h) with the keys an
// overlay line carries: first its name, wherever that now stands (paired in
// file order where it stands equally often in both); then, for a name that
// stands unevenly often, its key and name together. An entry whose name is
// nowhere (a renamed record) is stale and not used.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ItemInfoManage.h"
#include "catalogue/NameOverlay.h"

// One name the install has: a unit's, an item's, or one line of a command
// slot's caption.
struct TGameName {
  TNameKind Kind;
  std::uint32_t Key;    // roster index, record index, command slot
  std::string Source;   // UTF-8, as an overlay's source field holds it
  int Category = 0;     // an item's category 1..7; 0 for units, commands and unmounted items
  int CaptionLine = 0;  // a command's: 0 the first line of its caption, 1 the second
};

// Every name of the install in the order a template lists them: the 45 units,
// the items in file order, then the command slots with their caption lines
// (slots without a caption have none).
std::vector<TGameName> InstallNames(const TArrayItemInfo& Items, const TArrayUnitInfo& Units,
                                    const TArrayMiscIconInfo& MiscIcons);

// An overlay file with every name of the install and an empty translation,
// for translators to fill in. Names that cannot stand in a field (a tab or a
// line break inside) are left out.
std::string NameOverlayTemplate(const std::vector<TGameName>& Names);

// An entry that matched nothing.
struct TStaleName {
  TNameKind Kind;
  std::uint32_t Key;
  std::string Source, Text;
  std::uint32_t Line;
};

// Per kind and category (units and commands: category 0; items: 1..7, and 0
// for the items no unit mounts and for stale item entries, whose category
// nobody can tell).
struct TNameCount {
  TNameKind Kind;
  int Category;
  int Translated = 0, Missing = 0, Stale = 0;
};

class TTranslatedNames {
 public:
  // No overlay: every look-up answers none.
  TTranslatedNames() = default;
  // Names: the install's, as InstallNames lists them (the look-ups below
  // count on its order); the overlay is not kept.
  TTranslatedNames(std::vector<TGameName> Names, const TNameOverlay& Overlay);

  // The translation, UTF-8, or nullptr when there is none.
  const std::string* Unit(int UnitIndex) const;
  const std::string* Item(std::size_t ItemIndex) const;
  const std::string* Command(int Slot, int CaptionLine) const;

  const std::vector<TGameName>& Names() const { return names_; }
  // Parallel to Names().
  const std::vector<std::optional<std::string>>& Texts() const { return texts_; }
  // In file order.
  const std::vector<TStaleName>& Stale() const { return stale_; }
  // Entries that applied elsewhere than at their key (followed through a reordering).
  std::size_t Followed() const { return followed_; }
  // Rows for units, items of categories 1..7, items of category 0, commands.
  std::vector<TNameCount> Coverage() const;

 private:
  const std::string* At(std::size_t Position) const;

  std::vector<TGameName> names_;
  std::vector<std::optional<std::string>> texts_;
  std::vector<TStaleName> stale_;
  std::size_t followed_ = 0;
  std::size_t itemCount_ = 0;
  std::vector<std::size_t> commandStart_;  // per slot, and one past the last: where its lines begin in names_
};

// Which names a face shows: the game's own, the translation (the game's
// name where there is none), or both, the translation first.
enum class TNameDisplay { Game, Translation, Both };
inline constexpr std::array<std::string_view, 3> NameDisplayWords = {"game", "translation", "both"};

// A name as a table cell or list shows it, in code page 932 like the game's
// names: in Both, the translation above the game's name (a two-line text,
// split at CR LF as captions are); in one line, the two joined by " / ".
// A translation's characters without a code-page-932 form show as '?'.
std::string ShownName(std::string_view Cp932Name, const std::string* Translation, TNameDisplay Display,
                      bool OneLine = false);

// Whether a translated name contains the query, folded as item names are
// (NameMatches); false for none.
bool TranslationMatches(const std::string* Utf8Text, std::string_view Utf8Query);
