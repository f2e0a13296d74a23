// The inverse of the item file reader: every body layout written field by
// field in the order the reader takes them, skipped bytes as zero.
#include "tools/writers/ItemFileWriter.h"

#include <algorithm>

namespace {

constexpr std::size_t MaxNameLength = 255;
// Anything at all: the reader never looks at these ten bytes.
constexpr char ItemFileHeader[10] = {'Z', 'A', 'R', 'N', 'I', 'I', 'N', 'F', 0x01, 0x7F};

void AppendByte(TBytes& out, std::uint8_t value) { out.push_back(value); }
void AppendZeros(TBytes& out, std::size_t count) { out.insert(out.end(), count, 0); }

void AppendBodyStart(TBytes& out, const TItemInfo& item) {
  AppendByte(out, item.TechLevel);
  AppendBE16(out, item.ValueW);
  AppendBE16(out, item.ValueS);
  AppendBE16(out, item.ValueC);
}

void AppendBody(TBytes& out, const TItemInfo& item) {
  const TItemLayout layout = ItemLayoutOf(item.ItemCode);
  if (layout == TItemLayout::None) return;
  AppendBodyStart(out, item);
  switch (layout) {
    case TItemLayout::Engine:
    case TItemLayout::Computer:
    case TItemLayout::Armor:
      AppendBE16(out, item.EnergyUse);
      AppendZeros(out, 2);
      AppendByte(out, item.Aux);
      AppendBE16(out, item.StatA);
      AppendBE16(out, item.StatB);
      break;
    case TItemLayout::Power:
      AppendZeros(out, 2);
      AppendBE16(out, item.EnergyRegen);
      AppendByte(out, item.Aux);
      AppendBE16(out, item.MaxEnergy);
      AppendByte(out, item.PowerKind);
      break;
    case TItemLayout::Weapon:
      AppendBE16(out, item.EnergyUse);
      AppendZeros(out, 2);
      AppendByte(out, item.Aux);
      AppendBE16(out, item.FirePower);
      AppendBE16(out, item.Range);
      AppendBE16(out, item.CoolDown);
      AppendByte(out, item.TargetKind);
      break;
    case TItemLayout::Sensor:
      AppendBE16(out, item.EnergyUse);
      AppendZeros(out, 2);
      AppendByte(out, item.Aux);
      AppendByte(out, item.SensorKind);
      AppendZeros(out, 1);
      AppendBE16(out, item.Range);
      break;
    case TItemLayout::Misc:
      AppendZeros(out, 2);
      AppendBE16(out, item.EnergyUse);
      AppendByte(out, item.Slot);
      AppendByte(out, item.CommandNo);
      AppendBE16(out, item.Efficiency);
      break;
    case TItemLayout::None:
      break;
  }
}

}  // namespace

TBytes EncodeItemRecord(const TItemInfo& item) {
  TBytes out;
  out.reserve(1 + MaxNameLength + 4 + static_cast<std::size_t>(ItemBodySize(TItemLayout::Weapon)));
  // Name bytes go out as given, zero bytes included, so a fixture can hold a
  // name that the reader cuts short.
  const std::size_t nameLength = std::min(item.Name.size(), MaxNameLength);
  AppendByte(out, static_cast<std::uint8_t>(nameLength));
  out.insert(out.end(), item.Name.begin(), item.Name.begin() + static_cast<std::ptrdiff_t>(nameLength));
  AppendBE16(out, item.IconNo);
  AppendBE16(out, item.ItemCode);
  AppendBody(out, item);
  return out;
}

TBytes EncodeItemFile(std::span<const TItemInfo> items, int count) {
  TBytes out(std::begin(ItemFileHeader), std::end(ItemFileHeader));
  // The count field is 16 bits wide; a larger list keeps only its low bits,
  // the same as a count given on purpose to disagree with the records.
  const int written = count >= 0 ? count : static_cast<int>(items.size());
  AppendBE16(out, static_cast<std::uint16_t>(written));
  for (const TItemInfo& item : items) {
    const TBytes record = EncodeItemRecord(item);
    out.insert(out.end(), record.begin(), record.end());
  }
  return out;
}
