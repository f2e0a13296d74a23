// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/TranslatedNames.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "catalogue/KeyPairing.h"
#include "catalogue/NameMatch.h"
#include "platform/win/CodePage932.h"

namespace {

// Lists the install's names, pairs them with a name overlay's entries and answers lookups of the
// translations found. InstallNames fixes the order units, items, command lines, and the lookups
// lean on it: the constructor fills texts_ position by position beside names_, and Unit, Item and
// Command turn an index into such a position. Texts are copied out of the overlay; entries that
// pair with nothing go to stale_, which Coverage counts too.
constexpr std::string_view CaptionLineBreak = "\r\n";

std::size_t KindIndex(TNameKind Kind) { return static_cast<std::size_t>(Kind); }

}  // namespace

std::vector<TGameName> InstallNames(const TArrayItemInfo& Items, const TArrayUnitInfo& Units,
                                    const TArrayMiscIconInfo& MiscIcons) {
  std::vector<TGameName> names;
  names.reserve(Units.size() + Items.size() + MiscIcons.size());
  // Every unit is listed, even one with an empty name, so that unit u stands at position u and the
  // items follow directly; leaving one out would shift every later lookup.
  for (std::size_t u = 0; u < Units.size(); ++u)
    names.push_back({TNameKind::Unit, static_cast<std::uint32_t>(u), Cp932ToUtf8(Units[u].Name)});
  for (std::size_t i = 0; i < Items.size(); ++i) {
    const TItemAssignment* assignment = FindItemAssignment(Items[i].ItemCode);
    names.push_back({TNameKind::Item, static_cast<std::uint32_t>(i), Cp932ToUtf8(Items[i].Name),
                     assignment != nullptr ? assignment->Category : 0});
  }
  for (std::size_t slot = 0; slot < MiscIcons.size(); ++slot) {
    // A pair's caption is its two commands' lines; each is a name of its own,
    // and an empty line (a pair whose first caption is empty) is none.
    std::string_view caption = MiscIcons[slot].Caption;
    const std::size_t lineBreak = caption.find(CaptionLineBreak);
    // Without a break the first part is the whole caption and the second is empty. Of a caption
    // "\r\nB" only B becomes a name, and it keeps line number 1.
    const std::array<std::string_view, 2> lines = {
        caption.substr(0, lineBreak),
        lineBreak == std::string_view::npos ? std::string_view() : caption.substr(lineBreak + CaptionLineBreak.size())};
    for (int line = 0; line < 2; ++line)
      if (!lines[static_cast<std::size_t>(line)].empty())
        names.push_back({TNameKind::Command, static_cast<std::uint32_t>(slot),
                         Cp932ToUtf8(lines[static_cast<std::size_t>(line)]), 0, line});
  }
  return names;
}

std::string NameOverlayTemplate(const std::vector<TGameName>& Names) {
  std::string text(NameOverlayHeader);
  text += '\n';
  for (const TGameName& name : Names) text += NameOverlayLine(name.Kind, name.Key, name.Source, {});
  return text;
}

TTranslatedNames::TTranslatedNames(std::vector<TGameName> Names, const TNameOverlay& Overlay)
    : names_(std::move(Names)), texts_(names_.size()), commandStart_(MiscIconCount + 1, names_.size()) {
  // Each kind is paired on its own: an item's name that equals a unit's is no match.
  std::array<std::vector<std::size_t>, NameKindCount> entriesOf, namesOf;
  for (std::size_t e = 0; e < Overlay.size(); ++e) entriesOf[KindIndex(Overlay[e].Kind)].push_back(e);
  for (std::size_t n = 0; n < names_.size(); ++n) {
    const TGameName& name = names_[n];
    namesOf[KindIndex(name.Kind)].push_back(n);
    if (name.Kind == TNameKind::Item) ++itemCount_;
    if (name.Kind == TNameKind::Command && commandStart_[name.Key] == names_.size()) commandStart_[name.Key] = n;
  }
  // A slot without lines begins where the next one does.
  for (std::size_t slot = MiscIconCount; slot-- > 0;)
    commandStart_[slot] = std::min(commandStart_[slot], commandStart_[slot + 1]);

  appliedTo_.assign(Overlay.size(), std::nullopt);
  // Duplicates first: of the entries for one kind and key the first is the
  // one used, the rest take part in no pairing. A command slot holds two
  // names, its caption's lines, told apart by their sources.
  std::vector<bool> duplicate(Overlay.size());
  {
    std::map<std::tuple<TNameKind, std::uint32_t, std::string_view>, std::size_t> firstOf;
    std::map<std::size_t, std::size_t> duplicateOf;  // first entry -> its place in duplicates_
    for (std::size_t e = 0; e < Overlay.size(); ++e) {
      const TNameEntry& entry = Overlay[e];
      const std::string_view line = entry.Kind == TNameKind::Command ? std::string_view(entry.Source) : std::string_view();
      const auto [at, first] = firstOf.try_emplace({entry.Kind, entry.Key, line}, e);
      if (first) continue;
      duplicate[e] = true;
      const auto [place, added] = duplicateOf.try_emplace(at->second, duplicates_.size());
      if (added) duplicates_.push_back({entry.Kind, entry.Key, {Overlay[at->second].Line}});
      duplicates_[place->second].Lines.push_back(entry.Line);
    }
  }

  for (std::size_t k = 0; k < NameKindCount; ++k) {
    // The entries in the order of their keys (file order among equal keys),
    // so that a name standing equally often pairs key order with record order.
    std::vector<std::size_t> entries;
    for (const std::size_t e : entriesOf[k])
      if (!duplicate[e]) entries.push_back(e);
    std::stable_sort(entries.begin(), entries.end(),
                     [&](std::size_t A, std::size_t B) { return Overlay[A].Key < Overlay[B].Key; });
    const std::vector<std::size_t>& names = namesOf[k];
    TKeyPairing pairing(entries.size(), names.size());
    // The name wherever it now stands, where it stands equally often in the
    // file and in the install; then, for names repeated unevenly, the ones
    // whose key still holds them.
    PairByKey(
        pairing, [&](std::size_t I) { return std::optional(std::string_view(Overlay[entries[I]].Source)); },
        [&](std::size_t J) { return std::optional(std::string_view(names_[names[J]].Source)); });
    PairByKey(
        pairing,
        [&](std::size_t I) {
          const TNameEntry& entry = Overlay[entries[I]];
          return std::optional(std::tuple(entry.Key, std::string_view(entry.Source)));
        },
        [&](std::size_t J) {
          const TGameName& name = names_[names[J]];
          return std::optional(std::tuple(name.Key, std::string_view(name.Source)));
        });
    PairNearest(pairing, entries, names, Overlay);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (!pairing.NewOf[i]) continue;
      const TNameEntry& entry = Overlay[entries[i]];
      const std::size_t n = names[*pairing.NewOf[i]];
      texts_[n] = entry.Text;
      appliedTo_[entries[i]] = n;
      if (names_[n].Key != entry.Key) ++followed_;
    }
  }
  for (std::size_t e = 0; e < Overlay.size(); ++e) {
    if (appliedTo_[e] || duplicate[e]) continue;
    const TNameEntry& entry = Overlay[e];
    stale_.push_back({entry.Kind, entry.Key, entry.Source, entry.Text, entry.Line});
  }
}

void TTranslatedNames::PairNearest(TKeyPairing& Pairing, const std::vector<std::size_t>& Entries,
                                   const std::vector<std::size_t>& Names, const TNameOverlay& Overlay) const {
  // Per source name the entries and records left, where the install has
  // more of the name than the file: a file translated in part.
  std::map<std::string_view, std::pair<std::vector<std::size_t>, std::vector<std::size_t>>> left;
  std::map<std::string_view, std::pair<std::size_t, std::size_t>> counts;  // entries, records of the name
  for (std::size_t i = 0; i < Entries.size(); ++i) {
    const std::string_view source = Overlay[Entries[i]].Source;
    ++counts[source].first;
    if (!Pairing.NewOf[i]) left[source].first.push_back(i);
  }
  for (std::size_t j = 0; j < Names.size(); ++j) {
    const std::string_view source = names_[Names[j]].Source;
    const auto at = counts.find(source);
    if (at == counts.end()) continue;
    ++at->second.second;
    if (!Pairing.OldOf[j]) left[source].second.push_back(j);
  }
  for (auto& [source, sides] : left) {
    const auto [entryCount, recordCount] = counts[source];
    if (recordCount <= entryCount) continue;
    // Entries in key order (as Entries is), each taking the nearest record
    // still free; of two equally near, the lower index.
    std::set<std::pair<std::uint32_t, std::size_t>> records;  // key, place in Names
    for (const std::size_t j : sides.second) records.emplace(names_[Names[j]].Key, j);
    for (const std::size_t i : sides.first) {
      if (records.empty()) break;
      const std::uint32_t key = Overlay[Entries[i]].Key;
      auto best = records.lower_bound({key, 0});
      if (best == records.end() ||
          (best != records.begin() && key - std::prev(best)->first <= best->first - key))
        best = std::prev(best);
      Pairing.NewOf[i] = best->second;
      Pairing.OldOf[best->second] = i;
      records.erase(best);
    }
  }
}

const std::string* TTranslatedNames::At(std::size_t Position) const {
  if (Position >= texts_.size() || !texts_[Position]) return nullptr;
  return &*texts_[Position];
}

const std::string* TTranslatedNames::Unit(int UnitIndex) const {
  if (UnitIndex < 0 || UnitIndex >= UnitCount || names_.empty()) return nullptr;
  return At(static_cast<std::size_t>(UnitIndex));
}

const std::string* TTranslatedNames::Item(std::size_t ItemIndex) const {
  // Without this bound an index just past the last item would land on the first command line and
  // return its translation.
  if (ItemIndex >= itemCount_) return nullptr;
  return At(UnitCount + ItemIndex);
}

const std::string* TTranslatedNames::Command(int Slot, int CaptionLine) const {
  if (Slot < 0 || Slot >= MiscIconCount || names_.empty()) return nullptr;
  for (std::size_t n = commandStart_[static_cast<std::size_t>(Slot)]; n < commandStart_[static_cast<std::size_t>(Slot) + 1]; ++n)
    if (names_[n].CaptionLine == CaptionLine) return At(n);
  return nullptr;
}

std::vector<TNameCount> TTranslatedNames::Coverage() const {
  std::vector<TNameCount> rows;
  rows.push_back({TNameKind::Unit, 0});
  for (int category = CategoryEngine; category <= CategoryMisc; ++category) rows.push_back({TNameKind::Item, category});
  rows.push_back({TNameKind::Item, 0});
  rows.push_back({TNameKind::Command, 0});
  const auto rowOf = [&](TNameKind Kind, int Category) -> TNameCount& {
    switch (Kind) {
      case TNameKind::Unit:
        return rows.front();
      case TNameKind::Item:
        return rows[Category == 0 ? CategoryCount + 1 : static_cast<std::size_t>(Category)];
      case TNameKind::Command:
        break;
    }
    return rows.back();
  };
  for (std::size_t n = 0; n < names_.size(); ++n) {
    TNameCount& row = rowOf(names_[n].Kind, names_[n].Category);
    (texts_[n] ? row.Translated : row.Missing) += 1;
  }
  for (const TStaleName& stale : stale_) rowOf(stale.Kind, 0).Stale += 1;
  return rows;
}

bool TranslationMatches(const std::string* Utf8Text, std::string_view Utf8Query) {
  // A missing translation never matches, while an empty query matches any translation present.
  return Utf8Text != nullptr && FoldForMatch(*Utf8Text).find(FoldForMatch(Utf8Query)) != std::string::npos;
}

std::string ShownName(std::string_view Cp932Name, const std::string* Translation, TNameDisplay Display, bool OneLine) {
  if (Translation == nullptr || Display == TNameDisplay::Game) return std::string(Cp932Name);
  std::string shown = Utf8ToCp932(*Translation);
  if (Display == TNameDisplay::Both) shown.append(OneLine ? " / " : CaptionLineBreak).append(Cp932Name);
  return shown;
}

std::vector<const std::string*> CaptionTranslation(std::string_view Cp932Caption, const TTranslatedNames& Names,
                                                   int Slot) {
  std::vector<const std::string*> lines;
  bool any = false;
  const std::size_t lineBreak = Cp932Caption.find(CaptionLineBreak);
  const int count = Cp932Caption.empty() ? 0 : lineBreak == std::string_view::npos ? 1 : 2;
  for (int line = 0; line < count; ++line) {
    lines.push_back(Names.Command(Slot, line));
    any = any || lines.back() != nullptr;
  }
  if (!any) lines.clear();
  return lines;
}

std::string ShownCaption(std::string_view Cp932Caption, const TTranslatedNames& Names, int Slot, TNameDisplay Display) {
  const std::vector<const std::string*> translated = CaptionTranslation(Cp932Caption, Names, Slot);
  if (translated.empty() || Display == TNameDisplay::Game) return std::string(Cp932Caption);
  const std::size_t lineBreak = Cp932Caption.find(CaptionLineBreak);
  if (translated.size() == 1) return ShownName(Cp932Caption, translated[0], Display);
  const std::array<std::string_view, 2> lines = {Cp932Caption.substr(0, lineBreak),
                                                 Cp932Caption.substr(lineBreak + CaptionLineBreak.size())};
  std::string shown;
  for (std::size_t line = 0; line < 2; ++line) {
    if (line > 0) shown.append(CaptionLineBreak);
    shown.append(ShownName(lines[line], translated[line], Display, true));
  }
  return shown;
}

TNameUpdate UpdateNameOverlay(const std::vector<TNameFileLine>& Lines, std::vector<TGameName> OldNames,
                              std::vector<TGameName> NewNames, const TKeyPairing& ItemPairing) {
  // Where each line applies in the old install, by the overlay's own rule;
  // a line not translated yet takes part too, so that the template's lines
  // move with the rest.
  TNameOverlay overlay;
  std::vector<std::size_t> lineOf;
  for (std::size_t l = 0; l < Lines.size(); ++l) {
    if (!Lines[l].Name) continue;
    TNameEntry entry = *Lines[l].Name;
    if (entry.Text.empty()) entry.Text = " ";
    overlay.push_back(std::move(entry));
    lineOf.push_back(l);
  }
  const TTranslatedNames old(std::move(OldNames), overlay);
  TNameUpdate update;
  for (std::size_t l = 0, e = 0; l < Lines.size(); ++l) {
    const TNameFileLine& line = Lines[l];
    if (!line.Name || line.Name->Kind != TNameKind::Item) {
      update.Text += line.Bytes;
      if (line.Name) ++e;
      continue;
    }
    // The old record the line is for: where it applied, or else (stale or
    // a duplicate there) the record at its key; then that record's pair.
    std::optional<std::size_t> record;
    if (const std::optional<std::size_t>& at = old.AppliedTo()[e]) record = old.Names()[*at].Key;
    else if (line.Name->Key < ItemPairing.NewOf.size()) record = line.Name->Key;
    ++e;
    std::uint32_t key = line.Name->Key;
    if (record && *record < ItemPairing.NewOf.size() && ItemPairing.NewOf[*record])
      key = static_cast<std::uint32_t>(*ItemPairing.NewOf[*record]);
    if (key == line.Name->Key) {
      update.Text += line.Bytes;
      continue;
    }
    ++update.Moved;
    update.Text.append(line.Bytes, 0, line.KeyFrom)
        .append(std::to_string(key))
        .append(line.Bytes, line.KeyFrom + line.KeyLength);
  }
  // The new file read as every face reads it.
  const TReadResult<TNameOverlay> rewritten =
      ReadNameOverlay({reinterpret_cast<const std::uint8_t*>(update.Text.data()), update.Text.size()});
  update.Result = TTranslatedNames(std::move(NewNames), rewritten ? *rewritten : TNameOverlay());
  return update;
}
