// SPDX-License-Identifier: GPL-3.0-or-later
// A value, or the named reason why there is none: what every reader returns.
// The reason becomes a message, a notice or an exit status only where the
// program meets its user.
#pragma once

#include <string>
#include <utility>
#include <variant>

// The error side of a result, kept apart so that a result whose value and
// error have one type is still unambiguous.
template <typename E>
struct TFailed {
  E Error;
};
template <typename E>
TFailed<E> Failed(E Error) {
  return {std::move(Error)};
}

template <typename T, typename E>
class TResult {
 public:
  TResult(T Value) : state_(std::in_place_index<0>, std::move(Value)) {}
  template <typename F>
  TResult(TFailed<F> Failure) : state_(std::in_place_index<1>, std::move(Failure.Error)) {}

  bool Ok() const { return state_.index() == 0; }
  explicit operator bool() const { return Ok(); }

  // The value; only when Ok().
  T& operator*() & { return std::get<0>(state_); }
  const T& operator*() const& { return std::get<0>(state_); }
  T&& operator*() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &std::get<0>(state_); }
  const T* operator->() const { return &std::get<0>(state_); }
  // The reason; only when not Ok().
  const E& Error() const { return std::get<1>(state_); }

 private:
  std::variant<T, E> state_;
};

// Why the bytes of a game file gave no value.
enum class TReadFailure {
  CannotOpen,   // the file is missing, unreadable or no regular file
  CutShort,     // the bytes end before what they announce
  Malformed,    // a value that cannot be (an archive of fewer than two records)
  TooLarge,     // larger than the program will hold
  OutOfMemory,  // the memory for it could not be had
  NoEntry,      // no archive entry of that name (or only an empty one)
  NoFrame,      // a sprite frame that the sprite does not have
};

struct TReadError {
  TReadFailure Reason;
  std::string Detail;  // what failed, for a person: a file name and the system's words
};

template <typename T>
using TReadResult = TResult<T, TReadError>;
// A reader that fills what it is given: done, or why not.
using TReadStatus = TReadResult<std::monostate>;
inline TReadStatus ReadDone() { return std::monostate{}; }

inline TFailed<TReadError> ReadFailed(TReadFailure Reason, std::string Detail) {
  return {{Reason, std::move(Detail)}};
}
