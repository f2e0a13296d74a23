// SPDX-License-Identifier: GPL-3.0-or-later
// One environment variable set (or removed) for a test's scope, and put back
// as it was when the scope ends.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

class TEnvironmentOverride {
 public:
  // nullopt removes the variable for the scope.
  TEnvironmentOverride(std::string Name, const std::optional<std::string>& Value) : name_(std::move(Name)) {
    if (const char* saved = ::getenv(name_.c_str())) saved_ = saved;
    if (Value) {
      ::setenv(name_.c_str(), Value->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  ~TEnvironmentOverride() {
    if (saved_) {
      ::setenv(name_.c_str(), saved_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  TEnvironmentOverride(const TEnvironmentOverride&) = delete;
  TEnvironmentOverride& operator=(const TEnvironmentOverride&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};
