// SPDX-License-Identifier: GPL-3.0-or-later
// One application object for the whole suite, on Qt's offscreen platform.
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "gui/GuiEnvironment.h"

namespace {

// Creates the one TApplication when googletest sets up its global environments and lends it to the
// tests by reference. TestApplication dereferences the pointer unchecked, so it may be called only
// between SetUp and TearDown.
TApplication* application = nullptr;

class TGuiEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    application_ = std::make_unique<TApplication>(argc_, argv_);
    application = application_.get();
  }
  void TearDown() override {
    application = nullptr;
    application_.reset();
  }

 private:
  // The application gets pointers to this argument storage, so these members stand before
  // application_ and are destroyed after it.
  char name_[9] = "test_gui";
  char* args_[2] = {name_, nullptr};
  int argc_ = 1;
  char** argv_ = args_;
  std::unique_ptr<TApplication> application_;
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new TGuiEnvironment);

}  // namespace

TApplication& TestApplication() { return *application; }
