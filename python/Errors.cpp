// SPDX-License-Identifier: GPL-3.0-or-later
#include "python/Errors.h"

#include "platform/win/FileSystemName.h"
#include "tools/demo/DemoCache.h"

namespace py = pybind11;

// Turns failures into Python exceptions. RegisterErrors creates the types and has to run before an
// install error is raised, since the raising functions read the pointers it fills. Both install
// errors go through Raise, which builds the exception, sets its path and reason and leaves by a
// C++ throw; a ValueError goes straight through pybind11.
std::string PythonGameHint(const std::string& GameDir) {
  if (IsDemoCacheDirectory(GameDir))
    return "the demo install in the cache folder " + FileSystemNameToUtf8(ExcludeTrailingPathDelimiter(GameDir)) +
           " is damaged: delete that folder, and zarn.open(demo=True) writes it anew";
  return "pass the game's folder to zarn.open(DIR), or try the demo install with zarn.open(demo=True)";
}

namespace {

// The exception types live as long as the interpreter: the module keeps them
// as attributes, and these handles only borrow them.
PyObject* BaseError = nullptr;
PyObject* GameNotFoundError = nullptr;
PyObject* ReadErrorType = nullptr;

[[noreturn]] void Raise(PyObject* Type, const std::string& Message, const std::optional<std::string>& Path,
                        const std::string& Reason) {
  // Calling the type makes a real instance now, so that the two attributes can be set on it before
  // it becomes the pending error.
  py::object error = py::reinterpret_borrow<py::object>(Type)(Message);
  error.attr("path") = Path ? py::object(py::str(*Path)) : py::none();
  error.attr("reason") = Reason;
  PyErr_SetObject(Type, error.ptr());
  // error_already_set takes over the error pending in the interpreter, so PyErr_SetObject has to
  // come first.
  throw py::error_already_set();
}

}  // namespace

void RegisterErrors(py::module_& Module) {
  BaseError = PyErr_NewExceptionWithDoc("zarn.Error", "An install, a file or an entry that cannot be read: .path and .reason say which and why.",
                                        PyExc_Exception, nullptr);
  GameNotFoundError = PyErr_NewExceptionWithDoc(
      "zarn.GameNotFound", "No game folder was named or found, or the one named is not there.", BaseError, nullptr);
  ReadErrorType = PyErr_NewExceptionWithDoc(
      "zarn.ReadError", "A file or an archive entry of the install that cannot be read.", BaseError, nullptr);
  if (BaseError == nullptr || GameNotFoundError == nullptr || ReadErrorType == nullptr) throw py::error_already_set();
  // Creation returned one new reference; stealing it lets the module's attribute end up as the
  // owner, with no extra count left over.
  Module.add_object("Error", py::reinterpret_steal<py::object>(BaseError));
  Module.add_object("GameNotFound", py::reinterpret_steal<py::object>(GameNotFoundError));
  Module.add_object("ReadError", py::reinterpret_steal<py::object>(ReadErrorType));
}

void RaiseGameNotFound(const std::string& Message, const std::optional<std::string>& Path, const std::string& Reason) {
  Raise(GameNotFoundError, Message, Path, Reason);
}

void RaiseReadError(const std::string& Message, const std::optional<std::string>& Path, const std::string& Reason) {
  Raise(ReadErrorType, Message, Path, Reason);
}

void RaiseReadError(const std::string& Message, const TError& Error) {
  // An empty path becomes None in Python, so a script can test .path without meeting an empty
  // string.
  const std::optional<std::string> path =
      Error.Path.empty() ? std::nullopt : std::optional<std::string>(FileSystemNameToUtf8(Error.Path));
  const std::string reason = FileSystemNameToUtf8(Error.Detail);
  // The reason is used twice: a Message "cannot read X" with reason "too short" reads "cannot read
  // X: too short", while .reason holds "too short" alone.
  Raise(ReadErrorType, Message + ": " + reason, path, reason);
}

void RaiseValueError(const std::string& Message) { throw py::value_error(Message); }
