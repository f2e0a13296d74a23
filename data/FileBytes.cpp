// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/FileBytes.h"

#include <algorithm>
#include <variant>

#include "platform/win/FileMapping.h"

// Keeps a file's bytes behind a shared pointer, to a mapped file or to a buffer, and answers from
// the file when there is one. Copies share that storage, so a span into the buffer stays valid
// while one copy lives.
TFileBytes::TFileBytes(std::vector<std::uint8_t> Buffer, std::string Name)
    : buffer_(std::make_shared<const std::vector<std::uint8_t>>(std::move(Buffer))), name_(std::move(Name)) {}

TFileBytes::TFileBytes(std::shared_ptr<const TMappedFile> File, std::string Name)
    : file_(std::move(File)), name_(std::move(Name)) {}

std::span<const std::uint8_t> TFileBytes::Bytes() const {
  if (file_) return file_->Bytes();
  // A default-constructed object has neither pointer and reads as empty.
  return buffer_ ? std::span<const std::uint8_t>(*buffer_) : std::span<const std::uint8_t>();
}

std::size_t TFileBytes::Size() const {
  if (file_) return file_->Size();
  return buffer_ ? buffer_->size() : 0;
}

void TFileBytes::ReadAt(std::size_t Offset, std::size_t Count, std::vector<std::uint8_t>& Into) const {
  const std::size_t size = Size();
  // Testing Offset first keeps the subtraction from wrapping: of 10 bytes, Offset 8 and Count 5
  // give 2, Offset 12 gives 0.
  Count = Offset < size ? std::min(Count, size - Offset) : 0;
  if (!file_) {
    // subspan requires an offset within the span, hence size for one beyond it.
    const std::span<const std::uint8_t> part = Bytes().subspan(Offset < size ? Offset : size, Count);
    Into.assign(part.begin(), part.end());
    return;
  }
  Into.resize(Count);
  // Trims Into to what the read returned, which may be less than Count.
  Into.resize(file_->ReadAt(Into.data(), Count, Offset));
}

// The one place where the platform's file-open failure becomes the readers' CannotOpen.
TReadResult<TFileBytes> MapFile(const std::string& FileName) {
  std::variant<std::shared_ptr<const TMappedFile>, TFileMappingFailure> opened = OpenMappedFile(FileName);
  if (const auto* failure = std::get_if<TFileMappingFailure>(&opened))
    return ReadFailed(TErrorKind::CannotOpen, failure->Message, FileName);
  return TFileBytes(std::move(std::get<0>(opened)), FileName);
}
