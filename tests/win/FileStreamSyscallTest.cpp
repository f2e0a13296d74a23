// What only the POSIX stand-in can show: the kernel's count of read calls.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/win/FileStream.h"
#include "win/FileStreamFixture.h"

namespace {

// Read system calls of this process, as the kernel counts them (pread included).
long ReadSyscalls() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long value = 0;
  while (io >> key >> value) {
    if (key == "syscr:") return value;
  }
  return -1;
}

TEST_F(FileStreamTest, OneByteReadsCostNoSystemCallEach) {
  TFileStream stream(path);
  std::uint8_t byte = 0;
  const long before = ReadSyscalls();
  ASSERT_GE(before, 0);
  constexpr int Reads = 60000;
  for (int i = 0; i < Reads; ++i) ASSERT_EQ(stream.Read(&byte, 1), 1);
  const long calls = ReadSyscalls() - before;
  EXPECT_LE(calls, 2) << "read system calls for " << Reads << " one-byte reads";
}

}  // namespace
