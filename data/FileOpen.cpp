// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/FileOpen.h"

// Constructs the stream inside a try, so an EFOpenError becomes a failed result while other
// exceptions still reach the caller.
TReadResult<std::unique_ptr<TFileStream>> OpenForReading(const std::string& FileName) {
  try {
    return std::make_unique<TFileStream>(FileName);
  } catch (const EFOpenError& error) {
    return ReadFailed(TErrorKind::CannotOpen, error.what(), FileName);
  }
}
