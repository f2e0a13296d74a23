// SPDX-License-Identifier: GPL-3.0-or-later
// Looking at a view holds what the view needs and no more: after all 315
// views of the demo install (45 units x 7 categories) in one window, the open
// file descriptors and the heap in use are what they were after the first.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "support/DemoFixture.h"
#include "ui/WindowHarness.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count; declared here because gcc installs no
// header for its interface.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

namespace fs = std::filesystem;

std::size_t OpenFileDescriptors() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

// Under AddressSanitizer the heap is the sanitizer's own, which malloc's
// statistics do not see.
std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// The toolkit's caches settle a few bytes at a time (a hash table's next
// bucket); anything a view kept would be far more: one item icon alone is
// some hundreds of bytes.
constexpr long long MaxHeapGrowthPerView = 32;

struct TResources {
  std::size_t FileDescriptors;
  std::size_t Heap;
};

TResources Measure() { return {OpenFileDescriptors(), HeapInUse()}; }

class ResourceBoundsTest : public WindowTest {
 protected:
  void ShowView(int Unit, int Category) {
    int unitClass = 0;
    while (Unit >= UnitClassStart[static_cast<std::size_t>(unitClass) + 1]) ++unitClass;
    ClassButton(*Window, unitClass).Click();
    UnitList(*Window).Pick(Unit - UnitClassStart[static_cast<std::size_t>(unitClass)]);
    CategoryButton(*Window, Category).Click();
    // As after a user's click: the toolkit's posted work (deferred deletions,
    // cache clean-ups) runs before the next one.
    TestApplication().ProcessMessages();
  }
  int WalkAllViews() {
    int views = 0;
    for (int unit = 0; unit < UnitCount; ++unit) {
      for (int category = 1; category <= CategoryCount; ++category) {
        ShowView(unit, category);
        ++views;
      }
    }
    return views;
  }
};

TEST_F(ResourceBoundsTest, AllViewsOfTheDemoInstallHoldNoMoreThanTheFirst) {
  Window = std::make_unique<TFrmZarnV2ItemMain>(DemoInstallDir() + "/");
  Window->DoCreate();
  ASSERT_TRUE(Window->Ready());
  ShowView(0, CategoryEngine);
  const TResources firstSight = Measure();
  // Every view seen once fills what is filled on first sight and then kept:
  // the toolkit's glyph caches above all.
  EXPECT_EQ(WalkAllViews(), UnitCount * CategoryCount);
  ShowView(0, CategoryEngine);
  const TResources first = Measure();

  EXPECT_EQ(WalkAllViews(), UnitCount * CategoryCount);
  ShowView(0, CategoryEngine);
  const TResources afterWalk = Measure();

  EXPECT_EQ(first.FileDescriptors, firstSight.FileDescriptors);
  EXPECT_EQ(afterWalk.FileDescriptors, first.FileDescriptors);
  const long long growth = static_cast<long long>(afterWalk.Heap) - static_cast<long long>(first.Heap);
  EXPECT_LE(growth, MaxHeapGrowthPerView * UnitCount * CategoryCount)
      << "heap in use after the first view " << first.Heap << ", after all views " << afterWalk.Heap
      << " (at first sight " << firstSight.Heap << ")";
  EXPECT_TRUE(Messages.empty()) << Messages.front();
}

}  // namespace
