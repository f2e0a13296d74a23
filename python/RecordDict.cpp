// SPDX-License-Identifier: GPL-3.0-or-later
#include "python/RecordDict.h"

#include <string>
#include <type_traits>
#include <unordered_map>
#include <variant>

namespace py = pybind11;

namespace {

// A field's name as a dict key. The names are few and the records many, so
// each name's str is made once and kept, with its hash, for the life of the
// process (the interpreter's lock guards the map).
py::handle KeyOf(const std::string& Name) {
  static std::unordered_map<std::string, PyObject*>* const keys = new std::unordered_map<std::string, PyObject*>();
  auto [at, added] = keys->try_emplace(Name, nullptr);
  if (added) {
    py::str key = Utf8Text(Name);
    PyUnicode_InternInPlace(&key.ptr());
    at->second = key.release().ptr();
  }
  return at->second;
}

py::object ValueObject(const TRecordValue& Value) {
  return std::visit(
      [](const auto& V) -> py::object {
        using T = std::decay_t<decltype(V)>;
        if constexpr (std::is_same_v<T, TGroup>) {
          return RecordDict(V.Members);
        } else if constexpr (std::is_same_v<T, TRecordList>) {
          return RecordList(V.Records);
        } else if constexpr (std::is_same_v<T, TValueList>) {
          // The members' values only, an absent one as null: JSON has no hole in an array.
          py::list list;
          for (const TRecordField& member : V.Members) list.append(ValueObject(member.Value));
          return list;
        } else if constexpr (std::is_same_v<T, TNoValue> || std::is_same_v<T, TAbsent>) {
          return py::none();
        } else if constexpr (std::is_same_v<T, TLines> || std::is_same_v<T, TNumbers> || std::is_same_v<T, TFlags>) {
          py::list list;
          for (const auto& each : V) {
            if constexpr (std::is_same_v<T, TLines>)
              list.append(Utf8Text(each));
            else
              list.append(py::cast(static_cast<typename T::value_type>(each)));
          }
          return list;
        } else if constexpr (std::is_same_v<T, std::string>) {
          return Utf8Text(V);
        } else {
          return py::cast(V);
        }
      },
      Value);
}

}  // namespace

py::str Utf8Text(std::string_view Text) {
  PyObject* text = PyUnicode_DecodeUTF8(Text.data(), static_cast<Py_ssize_t>(Text.size()), "replace");
  if (text == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(text);
}

py::dict RecordDict(const TRecord& Record) {
  py::dict dict;
  for (const TRecordField& field : Record) {
    if (!InJson(field)) continue;
    if (PyDict_SetItem(dict.ptr(), KeyOf(field.Name).ptr(), ValueObject(field.Value).ptr()) != 0)
      throw py::error_already_set();
  }
  return dict;
}

py::list RecordList(const std::vector<TRecord>& Records) {
  py::list list;
  for (const TRecord& record : Records) list.append(RecordDict(record));
  return list;
}
