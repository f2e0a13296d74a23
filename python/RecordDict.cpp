// SPDX-License-Identifier: GPL-3.0-or-later
#include "python/RecordDict.h"

#include <type_traits>
#include <variant>

namespace py = pybind11;

namespace {

py::object ValueObject(const TRecordValue& value) {
  return std::visit(
      [](const auto& v) -> py::object {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, TGroup>) {
          return RecordDict(v.Members);
        } else if constexpr (std::is_same_v<T, TRecordList>) {
          return RecordList(v.Records);
        } else if constexpr (std::is_same_v<T, TNoValue> || std::is_same_v<T, TAbsent>) {
          return py::none();
        } else if constexpr (std::is_same_v<T, TLines> || std::is_same_v<T, TNumbers> || std::is_same_v<T, TFlags>) {
          py::list list;
          for (const auto& each : v) {
            if constexpr (std::is_same_v<T, TLines>)
              list.append(Utf8Text(each));
            else
              list.append(py::cast(static_cast<typename T::value_type>(each)));
          }
          return list;
        } else if constexpr (std::is_same_v<T, std::string>) {
          return Utf8Text(v);
        } else {
          return py::cast(v);
        }
      },
      value);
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
    if (field.In == TShownIn::TablesOnly || std::holds_alternative<TAbsent>(field.Value)) continue;
    dict[Utf8Text(field.Name)] = ValueObject(field.Value);
  }
  return dict;
}

py::list RecordList(const std::vector<TRecord>& Records) {
  py::list list;
  for (const TRecord& record : Records) list.append(RecordDict(record));
  return list;
}
