// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/FileBytes.h"

#include <variant>

#include "platform/win/FileMapping.h"

TFileBytes::TFileBytes(std::vector<std::uint8_t> Buffer, std::string Name) : name_(std::move(Name)) {
  auto owned = std::make_shared<const std::vector<std::uint8_t>>(std::move(Buffer));
  bytes_ = *owned;
  owner_ = std::move(owned);
}

TFileBytes::TFileBytes(std::shared_ptr<const void> Owner, std::span<const std::uint8_t> Bytes, std::string Name)
    : owner_(std::move(Owner)), bytes_(Bytes), name_(std::move(Name)) {}

// The one place where the platform's file-open failure becomes the readers' CannotOpen.
TReadResult<TFileBytes> MapFile(const std::string& FileName) {
  std::variant<TFileMapping, TFileMappingFailure> mapped = MapFileReadOnly(FileName);
  if (const auto* failure = std::get_if<TFileMappingFailure>(&mapped))
    return ReadFailed(TErrorKind::CannotOpen, failure->Message, FileName);
  auto mapping = std::make_shared<const TFileMapping>(std::move(std::get<TFileMapping>(mapped)));
  const std::span<const std::uint8_t> bytes = mapping->Bytes();
  return TFileBytes(std::move(mapping), bytes, FileName);
}
