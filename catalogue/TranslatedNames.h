// SPDX-License-Identifier: GPL-3.0-or-later
// A name overlay laid over one install: which of the game's names have a
// translation, and which of the overlay's entries no longer match anything.
//
// An entry applies while its source is still the game's name. Records are
// inserted, removed and reordered, so an entry is paired with the install's
// names by the identity rule of two versions (KeyPairing.h) with the keys an
// overlay line carries: first its name, wherever that now stands (paired in
// the order of the keys and of the records where it stands equally often in
// both); then, for a name that stands unevenly often, its key and name
// together; then, for a name that stands more often in the install than in
// the file (a file translated in part), each entry left goes to the record
// of that name nearest its key (equal distances: the lower index). An entry
// whose name is nowhere (a renamed record) is stale and not used. Of two
// entries for one kind and key (for commands, one slot and line), the first
// is used and the rest are duplicates.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ItemInfoManage.h"
#include "catalogue/KeyPairing.h"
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
// for translators to fill in (a name holding a tab or a line break escaped).
std::string NameOverlayTemplate(const std::vector<TGameName>& Names);

// An entry that matched nothing.
struct TStaleName {
  TNameKind Kind;
  std::uint32_t Key;
  std::string Source, Text;
  std::uint32_t Line;
};

// Entries for one kind and key, by their lines in the file, the first the one used.
struct TDuplicateName {
  TNameKind Kind;
  std::uint32_t Key;
  std::vector<std::uint32_t> Lines;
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
  // In the order of their first lines.
  const std::vector<TDuplicateName>& Duplicates() const { return duplicates_; }
  // Per entry of the overlay, in its order: the position in Names() it
  // applies to, none for a stale or duplicate one.
  const std::vector<std::optional<std::size_t>>& AppliedTo() const { return appliedTo_; }
  // Entries that applied elsewhere than at their key (followed through a reordering).
  std::size_t Followed() const { return followed_; }
  // Rows for units, items of categories 1..7, items of category 0, commands.
  std::vector<TNameCount> Coverage() const;

 private:
  const std::string* At(std::size_t Position) const;
  // The last round: each entry left of a name the install has more of goes
  // to the nearest record of that name left.
  void PairNearest(TKeyPairing& Pairing, const std::vector<std::size_t>& Entries, const std::vector<std::size_t>& Names,
                   const TNameOverlay& Overlay) const;

  std::vector<TGameName> names_;
  std::vector<std::optional<std::string>> texts_;
  std::vector<TStaleName> stale_;
  std::vector<TDuplicateName> duplicates_;
  std::vector<std::optional<std::size_t>> appliedTo_;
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

// A command's caption as a cell shows it, in code page 932: translated line by
// line (the game's line where a line has none). In Both, a one-line caption
// shows the translation above the game's caption, as a name does; a pair's
// two lines each show the translation and the game's line side by side
// (" / "), so that the cell keeps its two lines.
std::string ShownCaption(std::string_view Cp932Caption, const TTranslatedNames& Names, int Slot, TNameDisplay Display);
// A caption's translated lines, UTF-8, one per line of the caption (null
// where a line has none); empty when no line has one.
std::vector<const std::string*> CaptionTranslation(std::string_view Cp932Caption, const TTranslatedNames& Names,
                                                   int Slot);

// Whether a translated name contains the query, folded as item names are
// (NameMatches); false for none.
bool TranslationMatches(const std::string* Utf8Text, std::string_view Utf8Query);

// An overlay made for one install's indexes, rewritten for another's
// (names update): every line kept byte for byte but the item keys, which
// move with their records by ItemPairing (PairItems of the old install's
// items and this one's). Units and command slots keep their keys.
struct TNameUpdate {
  std::string Text;         // the new file
  std::size_t Moved = 0;    // lines whose key changed
  TTranslatedNames Result;  // the new file laid over the new install: what stayed stale, the duplicates
};
TNameUpdate UpdateNameOverlay(const std::vector<TNameFileLine>& Lines, std::vector<TGameName> OldNames,
                              std::vector<TGameName> NewNames, const TKeyPairing& ItemPairing);
