// SPDX-License-Identifier: GPL-3.0-or-later
// The demo's English name overlay: written from the names of the install
// itself (as every face reads them), each translated, so that it is complete
// by construction and a name the dictionary lacks stops the generator.
#include "tools/demo/DemoNames.h"

#include <span>

#include "catalogue/TranslatedNames.h"
#include "tools/demo/Commands.h"
#include "tools/demo/EnglishNames.h"
#include "tools/demo/Items.h"

std::string DemoNameOverlay() {
  const TArrayItemInfo items = DemoItems();
  const std::vector<std::string> itemEnglish = DemoItemEnglishNames();
  TArrayUnitInfo units;
  InitUnitInfo(units);
  TArrayMiscIconInfo commands;
  const TBytes exe = CommandTableExe();
  ReadMiscIconInfo(commands, std::span<const std::uint8_t>(exe).subspan(std::min<std::size_t>(exe.size(), CommandTableOffset)));

  std::string overlay(NameOverlayHeader);
  overlay += "\n# The demo install's names in English.\n";
  for (const TGameName& name : InstallNames(items, units, commands)) {
    std::string english;
    switch (name.Kind) {
      case TNameKind::Unit: english = DemoEnglish(name.Source); break;
      case TNameKind::Item: english = itemEnglish.at(name.Key); break;
      case TNameKind::Command: english = DemoEnglishCaption(name.Source); break;
    }
    overlay += NameOverlayLine(name.Kind, name.Key, name.Source, english);
  }
  return overlay;
}
