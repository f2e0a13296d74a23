// SPDX-License-Identifier: GPL-3.0-or-later
// Files in the browser: the ones the player chose, which the page's worker
// lists in Module.zarnFiles under the names the model asks for (a folder's
// name, then the file's). Nothing is read when a file is opened; ReadAt
// reads the part asked for through Blob.slice, and the bytes of the whole
// file are read when first asked for, as a mapping is made on other systems.
// Reading waits (FileReaderSync), which the worker may do.
#include "platform/win/FileMapping.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

// The size of the listed file of that name, or -1 when none is listed.
EM_JS(double, ZarnPageFileOpen, (const char* name, int* id), {
  const files = Module.zarnFiles;
  const file = files ? files.get(UTF8ToString(name)) : undefined;
  if (!file) return -1;
  if (!Module.zarnOpenFiles) Module.zarnOpenFiles = [];
  Module.zarnOpenFiles.push(file);
  HEAP32[id >> 2] = Module.zarnOpenFiles.length - 1;
  return file.size;
});

// Reads Count bytes from Offset of file Id into Buffer; how many it read.
// A read costs far more than its bytes (a trip to the browser's file store),
// and the readers ask for one archive entry at a time: the file is read in
// blocks, each once, kept with the file while it is open.
EM_JS(double, ZarnPageFileRead, (int id, double offset, double count, std::uint8_t* buffer), {
  const file = Module.zarnOpenFiles[id];
  // The worker may have read some blocks ahead, all at once (zarnBlockSize).
  const BlockSize = Module.zarnBlockSize || (1 << 19);
  if (!file.zarnBlocks) file.zarnBlocks = new Map();
  const block = (n) => {
    let bytes = file.zarnBlocks.get(n);
    if (!bytes) {
      const start = n * BlockSize, end = Math.min(start + BlockSize, file.size);
      bytes = new Uint8Array(new FileReaderSync().readAsArrayBuffer(file.slice(start, end)));
      file.zarnBlocks.set(n, bytes);
      if (Module.zarnRead) Module.zarnRead(file, bytes.length);
    }
    return bytes;
  };
  let done = 0;
  while (done < count) {
    const at = offset + done;
    const bytes = block(Math.floor(at / BlockSize));
    const from = at % BlockSize;
    const part = bytes.subarray(from, Math.min(bytes.length, from + (count - done)));
    if (part.length === 0) break;
    HEAPU8.set(part, buffer + done);
    done += part.length;
  }
  return done;
});

EM_JS(void, ZarnPageFileClose, (int id), {
  const file = Module.zarnOpenFiles[id];
  if (file) file.zarnBlocks = null;
  Module.zarnOpenFiles[id] = null;
});

struct TMappedFileAccess {
  static std::shared_ptr<TMappedFile> Make(int Id, std::size_t Size) {
    std::shared_ptr<TMappedFile> file(new TMappedFile);
    file->file_ = Id;
    file->size_ = Size;
    return file;
  }
};

TMappedFile::~TMappedFile() {
  std::free(const_cast<std::uint8_t*>(data_));
  if (file_ != NoHandle) ZarnPageFileClose(static_cast<int>(file_));
}

void TMappedFile::Map() const {
  if (size_ == 0) return;
  auto* data = static_cast<std::uint8_t*>(std::malloc(size_));
  if (data == nullptr) return;  // as a mapping the system refuses: no bytes
  if (ReadAt(data, size_, 0) != size_) {
    std::free(data);
    return;
  }
  data_ = data;
}

std::size_t TMappedFile::ReadAt(std::uint8_t* Buffer, std::size_t Count, std::size_t Offset) const {
  if (Offset >= size_) return 0;
  Count = std::min(Count, size_ - Offset);
  if (Count == 0) return 0;
  if (data_ != nullptr) {
    std::copy_n(data_ + Offset, Count, Buffer);
    return Count;
  }
  return static_cast<std::size_t>(
      ZarnPageFileRead(static_cast<int>(file_), static_cast<double>(Offset), static_cast<double>(Count), Buffer));
}

std::variant<std::shared_ptr<const TMappedFile>, TFileMappingFailure> OpenMappedFile(const std::string& FileName) {
  int id = 0;
  const double size = ZarnPageFileOpen(FileName.c_str(), &id);
  // The same words as the other systems' for a file that is not there.
  if (size < 0) return TFileMappingFailure{"Cannot open file \"" + FileName + "\". No such file or directory"};
  return TMappedFileAccess::Make(id, static_cast<std::size_t>(size));
}
