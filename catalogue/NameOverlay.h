// SPDX-License-Identifier: GPL-3.0-or-later
// A name overlay: a translator's file that gives the game's names (units,
// items, command captions) a second language without touching the game.
//
// UTF-8 text, tab-separated, one header line, then one line per name:
//   kind <TAB> key <TAB> source <TAB> text
// kind is unit, item or command; key the roster index, the item's record
// index or the command slot; source the name as the game has it (for a
// command, one line of its caption); text the translation. Lines that start
// with '#' and empty lines are ignored. A line with an empty text is a name
// not translated yet (the template's lines) and is no entry. A tab, a line
// break or a backslash inside source or text is written as a backslash and
// t, n, r or a second backslash (game names hold them only in damaged
// files, and the template keeps every name).
//
// A malformed file (a wrong field count, an unknown kind, a bad key, bytes
// that are no UTF-8) is refused whole, naming the line: half a translation
// would show a mix of languages without saying why.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/Result.h"

enum class TNameKind : std::uint8_t { Unit, Item, Command };
inline constexpr std::size_t NameKindCount = 3;
// The kinds as the file writes them, in TNameKind order.
inline constexpr std::array<std::string_view, NameKindCount> NameKindWords = {"unit", "item", "command"};
inline constexpr std::string_view NameOverlayHeader = "kind\tkey\tsource\ttext";

// One translated name of the file.
struct TNameEntry {
  TNameKind Kind;
  std::uint32_t Key;
  std::string Source;  // UTF-8
  std::string Text;    // UTF-8, never empty
  std::uint32_t Line;  // in the file, from 1
  bool operator==(const TNameEntry&) const = default;
};

// The entries of one overlay file, in file order.
using TNameOverlay = std::vector<TNameEntry>;

// The largest overlay file read. The game's names make some tens of KiB; a
// larger file is no overlay, and what reading one holds grows with its size,
// so the size is refused before anything is made of it.
inline constexpr std::uint64_t MaxNameOverlaySize = 64u << 20;

// The overlay in Bytes; Malformed with "line N: ..." in the detail when a
// line is malformed (or, for a file without its header line, when there is none).
TReadResult<TNameOverlay> ReadNameOverlay(std::span<const std::uint8_t> Bytes);

// One line of the file as it stands, for a writer that keeps the file's
// every byte but the keys it moves (names update).
struct TNameFileLine {
  std::string Bytes;  // the line, its line end included (a byte-order mark too, on the first)
  // For a kind line, its name: an entry whose text may be empty (a name not
  // translated yet). None for the header, comments and empty lines.
  std::optional<TNameEntry> Name;
  // Where the key field stands in Bytes.
  std::size_t KeyFrom = 0, KeyLength = 0;
};
// Every line of the file in Bytes (malformed files refused as above).
TReadResult<std::vector<TNameFileLine>> ReadNameFileLines(std::span<const std::uint8_t> Bytes);

// One line of an overlay file, its line end included: what the template and
// every writer of overlays use, so that what they write reads back. Source
// and text are escaped as the format says.
std::string NameOverlayLine(TNameKind Kind, std::uint32_t Key, std::string_view Source, std::string_view Text);
// A field's text as the file writes it, and as it reads back.
std::string EscapedNameField(std::string_view Utf8);
std::string UnescapedNameField(std::string_view Field);
// Text from a file in double quotes for a message, its control characters
// written as escapes (\r, \t, \xNN): a raw CR or escape sequence would
// overwrite or recolour the terminal the message is read on.
std::string QuotedForMessage(std::string_view Text);
