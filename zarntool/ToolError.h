// SPDX-License-Identifier: GPL-3.0-or-later
// The two ways a zarntool run fails, each with its exit status.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "data/Result.h"

// Exit statuses of zarntool.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;    // the game, a file or an entry could not be read
inline constexpr int ExitUsage = 2;      // a malformed command line
inline constexpr int ExitDifferent = 3;  // diff found differences

// The game, a file or an entry could not be read or written: one line, exit 1.
class EToolFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A command line that is well-formed for the parser but asks for nothing
// sensible (a query of no kind, an unknown archive): exit 2.
class EToolUsage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A query that matched nothing (mounts, items --where): one line on standard
// error and exit 1, and in JSON an empty list on standard output, so that a
// script always reads valid JSON; nothing in text or CSV.
class EToolNoMatch : public EToolFailure {
 public:
  using EToolFailure::EToolFailure;
};

// The answer to a person's question (report/Queries.h), or the run's failure:
// a malformed question is a usage error of Command, one that matches nothing
// or a file that cannot be read exit 1.
template <typename T>
T Answer(const std::string& Command, TReadResult<T>&& Result) {
  if (Result) return std::move(*Result);
  const TError& error = Result.Error();
  if (error.Kind == TErrorKind::BadQuery) throw EToolUsage(Command + ": " + error.Detail);
  if (error.Kind == TErrorKind::NoMatch) throw EToolNoMatch(error.Detail);
  throw EToolFailure(error.Detail);
}
