// SPDX-License-Identifier: GPL-3.0-or-later
// A value, or the named reason why there is none: what every reader returns.
// The reason becomes a message, a notice or an exit status only where the
// program meets its user.
#pragma once

#include <string>
#include <string_view>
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

// What went wrong, in every layer: the kind, the file (or archive entry) it
// concerns, and a detail for a person. It becomes a message, a notice, an
// exit status or an exception only where the program meets its user.
enum class TErrorKind {
  // A file's bytes.
  CannotOpen,   // the file is missing, unreadable or no regular file
  CutShort,     // the bytes end before what they announce
  Malformed,    // a value that cannot be (an archive of fewer than two records)
  TooLarge,     // larger than the program will hold
  OutOfMemory,  // the memory for it could not be had
  NoEntry,      // no archive entry of that name (or only an empty one)
  NoFrame,      // a sprite frame that the sprite does not have
  // An install, in the order opening meets them.
  NoInstallDir,   // no game folder given or found
  RegistryValue,  // the registry holds the game's path as something other than a string
  NoArchives,     // an archive is missing or unreadable
  NoItemData,     // the item file is missing or unreadable
  // A person's request of the catalogue.
  BadQuery,  // a malformed query, condition, unit or category: the words say what is expected
  NoMatch,   // a well-formed query that matches nothing
};

struct TError {
  TErrorKind Kind;
  std::string Detail;  // for a person: what failed, in English or the system's words
  std::string Path;    // the file system name of the file concerned, or an entry's name; may be empty
};

template <typename T>
using TReadResult = TResult<T, TError>;
// A reader that fills what it is given: done, or why not.
using TReadStatus = TReadResult<std::monostate>;
inline TReadStatus ReadDone() { return std::monostate{}; }

inline TFailed<TError> ReadFailed(TErrorKind Kind, std::string Detail, std::string Path = {}) {
  return {{Kind, std::move(Detail), std::move(Path)}};
}

// A reader of bytes knows no file: its caller names the file or entry the
// bytes came from, which an error then carries (one that names one already keeps it).
template <typename T>
TReadResult<T> WithPath(TReadResult<T> Result, std::string_view Path) {
  if (Result || !Result.Error().Path.empty()) return Result;
  TError error = Result.Error();
  error.Path = std::string(Path);
  return Failed(std::move(error));
}

// The way up, written where a reader calls another: the value of a result, or
// a return from the calling function with the error unchanged.
//   const TXPFHeader Header = TRY(ReadXPFHeader(Bytes));
//   TRY(ReadRecords(Stream, Items));  // a status: only its failure matters
// Only a macro can return from its caller, and only a statement expression
// (GCC and Clang, the compilers of every build) lets it stand where a value
// does. The caller returns a TResult whose error is TError; a lambda that
// uses it names its return type. A result given by name is copied from, a
// temporary one moved from. Each use has a name of its own (__COUNTER__) so
// that TRY inside TRY shadows nothing.
#define TRY(...) ZARN_TRY_WITH_(ZARN_TRY_NAME_(__COUNTER__), __VA_ARGS__)
#define ZARN_TRY_NAME_(N) ZARN_TRY_JOIN_(zarnTryResult, N)
#define ZARN_TRY_JOIN_(A, B) A##B
#define ZARN_TRY_WITH_(R, ...)                    \
  (__extension__({                                \
    auto&& R = (__VA_ARGS__);                     \
    if (!R) return Failed(TError(R.Error()));     \
    *std::forward<decltype(R)>(R);                \
  }))

