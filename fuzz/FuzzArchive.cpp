// The archive reader on any bytes: the index parsed from memory, then the same
// bytes opened as an archive file and every entry found and read.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "data/ZarnStream.h"

namespace {

// An archive is opened by name: an anonymous in-memory file gives the bytes
// one without touching the disk.
class TMemoryFile {
 public:
  TMemoryFile(const std::uint8_t* data, std::size_t size) : fd_(::memfd_create("archive", 0)) {
    if (fd_ >= 0 && size > 0 && ::write(fd_, data, size) != static_cast<ssize_t>(size)) Close();
  }
  ~TMemoryFile() { Close(); }
  TMemoryFile(const TMemoryFile&) = delete;
  TMemoryFile& operator=(const TMemoryFile&) = delete;
  bool Ok() const { return fd_ >= 0; }
  std::string Name() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int fd_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  try {
    (void)ReadZarnStreamIndex(bytes, static_cast<std::int64_t>(size));
  } catch (const EZarnStreamError&) {
  }

  TMemoryFile file(data, size);
  if (!file.Ok()) return 0;
  TZarnStream archive;
  try {
    archive.Open(file.Name());
  } catch (const EZarnStreamError&) {
    return 0;
  } catch (const EFOpenError&) {
    return 0;
  }
  std::vector<std::uint8_t> entry;
  for (std::size_t k = 0; k < archive.Index.size(); ++k) {
    const TZarnStreamIndex& record = archive.Index[k];
    (void)archive.FindFile(std::string(record.Name, strnlen(record.Name, sizeof record.Name)));
    archive.ReadEntry(entry);
    std::uint8_t head[4];
    archive.SeekFile(0);
    (void)archive.ReadBuf(head, sizeof head);
  }
  return 0;
}
