// SPDX-License-Identifier: GPL-3.0-or-later
// Names are few and short next to the records; they are packed into blocks
// so that the common case, a loaded file, costs no allocation per name.
#include "catalogue/ItemArray.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// Names added one by one (writers, tests, the demo) share blocks of this size.
constexpr std::size_t NameBlockSize = 4096;

}  // namespace

std::string_view TItemNameStore::Keep(std::string_view Name) {
  if (Name.empty()) return {};
  if (!lastIsFillable_ || blocks_.back().Size - used_ < Name.size()) {
    const std::size_t size = std::max(NameBlockSize, Name.size());
    blocks_.push_back({std::make_unique_for_overwrite<std::uint8_t[]>(size), size});
    used_ = 0;
    lastIsFillable_ = true;
  }
  std::uint8_t* at = blocks_.back().Bytes.get() + used_;
  std::memcpy(at, Name.data(), Name.size());
  used_ += Name.size();
  return {reinterpret_cast<const char*>(at), Name.size()};
}

void TItemNameStore::Adopt(std::unique_ptr<std::uint8_t[]> Block, std::size_t Size) {
  // An adopted block is full by definition: later names go to a fresh one.
  blocks_.push_back({std::move(Block), Size});
  lastIsFillable_ = false;
}

bool TItemNameStore::Holds(std::string_view Name) const {
  // Compared as addresses through std::less, which orders unrelated pointers too.
  const std::less<const void*> before;
  const auto* first = reinterpret_cast<const std::uint8_t*>(Name.data());
  return std::any_of(blocks_.begin(), blocks_.end(), [&](const TBlock& block) {
    const std::uint8_t* start = block.Bytes.get();
    return !before(first, start) && !before(start + block.Size, first + Name.size());
  });
}

TArrayItemInfo::TArrayItemInfo(std::initializer_list<TItemInfo> Records) {
  records_.reserve(Records.size());
  for (const TItemInfo& record : Records) push_back(record);
}

void TArrayItemInfo::push_back(const TItemInfo& Record) { emplace_back(Record); }

TItemInfo& TArrayItemInfo::emplace_back(const TItemInfo& Record) {
  // Record may be one of ours, which growing the vector would move.
  TItemInfo copy = Record;
  copy.Name = KeepName(copy.Name);
  return records_.emplace_back(copy);
}

std::string_view TArrayItemInfo::KeepName(std::string_view Name) {
  if (Name.empty()) return {};
  TItemNameStore& names = Names();
  return names.Holds(Name) ? Name : names.Keep(Name);
}

TItemNameStore& TArrayItemInfo::Names() {
  if (!names_) names_ = std::make_shared<TItemNameStore>();
  return *names_;
}
