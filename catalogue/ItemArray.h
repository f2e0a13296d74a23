// SPDX-License-Identifier: GPL-3.0-or-later
// One item record and the array of all of them. A record's name is a view into
// bytes the array keeps: a loaded array holds every name in one allocation
// (the file's own bytes), so a record is a plain value without a heap string
// of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A record's name: a view of bytes someone else keeps. Made from a string
// that is about to go, it would dangle at once, so that does not compile.
class TItemName : public std::string_view {
 public:
  constexpr TItemName() = default;
  constexpr TItemName(std::string_view Bytes) : std::string_view(Bytes) {}
  constexpr TItemName(const char* Bytes) : std::string_view(Bytes) {}
  TItemName(const std::string& Bytes) : std::string_view(Bytes) {}
  TItemName(std::string&&) = delete;
};

struct TItemInfo {
  TItemName Name;  // code-page-932 bytes, kept by the array that holds the record
  std::uint16_t IconNo = 0;
  std::uint8_t Aux = 0;
  std::uint8_t TechLevel = 0;
  std::uint16_t ItemCode = 0;
  std::uint16_t ValueW = 0;
  std::uint16_t ValueS = 0;
  std::uint16_t ValueC = 0;
  std::uint16_t EnergyUse = 0;
  std::uint16_t FirePower = 0;
  std::uint16_t Range = 0;
  std::uint16_t CoolDown = 0;
  std::uint8_t TargetKind = 0;
  std::uint16_t EnergyRegen = 0;
  std::uint16_t MaxEnergy = 0;
  std::uint8_t PowerKind = 0;
  std::uint16_t Efficiency = 0;
  std::uint8_t SensorKind = 0;
  std::uint8_t Slot = 0;
  std::uint8_t CommandNo = 0;
  std::uint16_t StatA = 0;
  std::uint16_t StatB = 0;
  bool operator==(const TItemInfo&) const = default;
};

// Blocks of name bytes that never move or change once written: a view handed
// out stays valid as long as the store lives, whatever is added after it.
// Not safe for two threads adding at once.
class TItemNameStore {
 public:
  // A copy of Name in the store.
  std::string_view Keep(std::string_view Name);
  // Takes a block whose bytes views already point into (a file read whole).
  void Adopt(std::unique_ptr<std::uint8_t[]> Block, std::size_t Size);
  // True when Name's bytes lie in one of the store's blocks.
  bool Holds(std::string_view Name) const;

 private:
  struct TBlock {
    std::unique_ptr<std::uint8_t[]> Bytes;
    std::size_t Size = 0;
  };
  std::vector<TBlock> blocks_;
  std::size_t used_ = 0;  // of the last block, when it is one of ours to fill
  bool lastIsFillable_ = false;
};

// The items in file order; an item's index is its identity everywhere. Used
// like a vector of records. Copies share one name store, so a record copied
// out of any of them keeps a valid name as long as one of them lives.
// push_back, emplace_back of a record and the list constructor keep the
// record's name in the store (unless it is there already), so a caller may
// build a record on a name it owns only until then.
class TArrayItemInfo {
 public:
  using value_type = TItemInfo;
  using iterator = std::vector<TItemInfo>::iterator;
  using const_iterator = std::vector<TItemInfo>::const_iterator;
  using size_type = std::size_t;
  using reference = TItemInfo&;
  using const_reference = const TItemInfo&;

  TArrayItemInfo() = default;
  TArrayItemInfo(std::initializer_list<TItemInfo> Records);

  std::size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  TItemInfo& operator[](std::size_t I) { return records_[I]; }
  const TItemInfo& operator[](std::size_t I) const { return records_[I]; }
  TItemInfo& at(std::size_t I) { return records_.at(I); }
  const TItemInfo& at(std::size_t I) const { return records_.at(I); }
  TItemInfo& front() { return records_.front(); }
  const TItemInfo& front() const { return records_.front(); }
  TItemInfo& back() { return records_.back(); }
  const TItemInfo& back() const { return records_.back(); }
  TItemInfo* data() { return records_.data(); }
  const TItemInfo* data() const { return records_.data(); }
  iterator begin() { return records_.begin(); }
  iterator end() { return records_.end(); }
  const_iterator begin() const { return records_.begin(); }
  const_iterator end() const { return records_.end(); }

  void reserve(std::size_t Count) { records_.reserve(Count); }
  // New records are zero with empty names.
  void resize(std::size_t Count) { records_.resize(Count); }
  void clear() { records_.clear(); }
  void push_back(const TItemInfo& Record);
  TItemInfo& emplace_back(const TItemInfo& Record = {});
  iterator erase(const_iterator At) { return records_.erase(At); }

  // A copy of Name that lives as long as this array or a copy of it: the
  // name to give a record that the array holds.
  std::string_view KeepName(std::string_view Name);
  // The name store, for a reader that fills the records itself.
  TItemNameStore& Names();
  // A new zero record for such a reader: its name must be set to a view into
  // Names(), which is not checked. No allocation within the reserved capacity.
  TItemInfo& AddRecord() { return records_.emplace_back(); }

  // Records alike, wherever their names are kept.
  bool operator==(const TArrayItemInfo& Other) const { return records_ == Other.records_; }

 private:
  std::vector<TItemInfo> records_;
  std::shared_ptr<TItemNameStore> names_;
};
