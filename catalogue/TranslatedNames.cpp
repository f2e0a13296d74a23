// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/TranslatedNames.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

#include "catalogue/KeyPairing.h"
#include "catalogue/NameMatch.h"
#include "platform/win/CodePage932.h"

namespace {

constexpr std::string_view CaptionLineBreak = "\r\n";

std::size_t KindIndex(TNameKind kind) { return static_cast<std::size_t>(kind); }

}  // namespace

std::vector<TGameName> InstallNames(const TArrayItemInfo& Items, const TArrayUnitInfo& Units,
                                    const TArrayMiscIconInfo& MiscIcons) {
  std::vector<TGameName> names;
  names.reserve(Units.size() + Items.size() + MiscIcons.size());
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
  for (const TGameName& name : Names)
    if (FitsNameOverlayField(name.Source)) text += NameOverlayLine(name.Kind, name.Key, name.Source, {});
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

  std::vector<bool> used(Overlay.size());
  for (std::size_t k = 0; k < NameKindCount; ++k) {
    const std::vector<std::size_t>& entries = entriesOf[k];
    const std::vector<std::size_t>& names = namesOf[k];
    TKeyPairing pairing(entries.size(), names.size());
    // The name wherever it now stands, where it stands equally often in the
    // file and in the install; then, for names repeated unevenly, the ones
    // whose key still holds them.
    PairByKey(
        pairing, [&](std::size_t i) { return std::optional(std::string_view(Overlay[entries[i]].Source)); },
        [&](std::size_t j) {
          const std::string& source = names_[names[j]].Source;
          // A name that no field can hold is never the source of an entry.
          return FitsNameOverlayField(source) ? std::optional(std::string_view(source)) : std::nullopt;
        });
    PairByKey(
        pairing,
        [&](std::size_t i) {
          const TNameEntry& entry = Overlay[entries[i]];
          return std::optional(std::tuple(entry.Key, std::string_view(entry.Source)));
        },
        [&](std::size_t j) {
          const TGameName& name = names_[names[j]];
          return std::optional(std::tuple(name.Key, std::string_view(name.Source)));
        });
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (!pairing.NewOf[i]) continue;
      const TNameEntry& entry = Overlay[entries[i]];
      const std::size_t n = names[*pairing.NewOf[i]];
      texts_[n] = entry.Text;
      used[entries[i]] = true;
      if (names_[n].Key != entry.Key) ++followed_;
    }
  }
  for (std::size_t e = 0; e < Overlay.size(); ++e) {
    if (used[e]) continue;
    const TNameEntry& entry = Overlay[e];
    stale_.push_back({entry.Kind, entry.Key, entry.Source, entry.Text, entry.Line});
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
  const auto rowOf = [&](TNameKind kind, int category) -> TNameCount& {
    switch (kind) {
      case TNameKind::Unit:
        return rows.front();
      case TNameKind::Item:
        return rows[category == 0 ? CategoryCount + 1 : static_cast<std::size_t>(category)];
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
  return Utf8Text != nullptr && FoldForMatch(*Utf8Text).find(FoldForMatch(Utf8Query)) != std::string::npos;
}

std::string ShownName(std::string_view Cp932Name, const std::string* Translation, TNameDisplay Display, bool OneLine) {
  if (Translation == nullptr || Display == TNameDisplay::Game) return std::string(Cp932Name);
  std::string shown = Utf8ToCp932(*Translation);
  if (Display == TNameDisplay::Both) shown.append(OneLine ? " / " : CaptionLineBreak).append(Cp932Name);
  return shown;
}
