// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/DiffRecords.h"

#include "platform/win/CodePage932.h"
#include "report/CatalogueRecords.h"
#include "report/ItemFields.h"

namespace {

// Turns a finished comparison of two catalogues into one record. DiffRecord describes the added
// and removed items in full, passes each changed pair to ChangeRecord, and lists the unit lists
// that differ. Values go through one conversion that makes text UTF-8 and a missing side null.
TRecordValue ValueOf(const std::optional<TDiffValue>& value) {
  if (!value) return TNoValue{};
  if (const auto* name = std::get_if<std::string>(&*value)) return Cp932ToUtf8(*name);
  return std::get<std::int64_t>(*value);
}

template <typename T>
TNumbers NumbersOf(const std::vector<T>& values) {
  return TNumbers(values.begin(), values.end());
}

}  // namespace

TRecord ChangeRecord(const TItemChange& Change) {
  TGroup fields;
  TLines better, worse;
  for (const TFieldChange& field : Change.Fields) {
    // The pair becomes a plain array in JSON: a change from 10 to 12 is [10, 12]. A missing side
    // is null rather than absent, which keeps old first and new second.
    fields.Members.push_back({field.Name, TValueList{{{"old", ValueOf(field.Old)}, {"new", ValueOf(field.New)}}}});
    // A change whose sense is neither better nor worse appears in "fields" alone.
    if (field.Sense == TChangeSense::Better) better.emplace_back(field.Name);
    if (field.Sense == TChangeSense::Worse) worse.emplace_back(field.Name);
  }
  return {{"index", static_cast<std::int64_t>(Change.Old)},
          {"new_index", static_cast<std::int64_t>(Change.New)},
          {"fields", std::move(fields)},
          {"better", std::move(better)},
          {"worse", std::move(worse)},
          {"picture", Change.Picture},
          {"moved", Change.Moved},
          {"units_gained", NumbersOf(Change.UnitsGained)},
          {"units_lost", NumbersOf(Change.UnitsLost)}};
}

TRecord DiffRecord(const TGameModel& Old, const TGameModel& New, const TCatalogueDiff& Diff) {
  std::vector<TRecord> changed;
  for (const TItemChange& change : Diff.Changed) changed.push_back(ChangeRecord(change));
  std::vector<TRecord> units;
  for (const TUnitListChange& list : Diff.UnitLists)
    units.push_back({{"index", static_cast<std::int64_t>(list.Unit)},
                     {"category", std::string(CategoryName(list.Category))},
                     {"old", NumbersOf(list.Old)},
                     {"new", NumbersOf(list.New)}});
  // An index has meaning only within its own install, so added items are looked up in New and
  // removed ones in Old. Swapping the models would describe the wrong items.
  TGroup items{{{"added", ListOf(ItemRecords(New, Diff.Added))},
                {"removed", ListOf(ItemRecords(Old, Diff.Removed))},
                {"changed", ListOf(std::move(changed))}}};
  return {{"equal", Diff.Equal()}, {"items", std::move(items)}, {"units", ListOf(std::move(units))}};
}
