// SPDX-License-Identifier: GPL-3.0-or-later
#include "python/PythonArchive.h"

#include <pybind11/eval.h>

#include "platform/win/CodePage932.h"
#include "python/Errors.h"
#include "python/RecordDict.h"
#include "report/InstallRecords.h"

namespace py = pybind11;

namespace {

// The archive file behind a zarn.Archive: open for as long as the list lives.
class TArchiveFile {
 public:
  explicit TArchiveFile(TGameArchive Archive) : archive_(std::move(Archive)) {}

  // The entry's bytes, as many as its size claims but never past the file's
  // end; an entry of size 0 gives none, as `archive extract` writes an empty file.
  py::bytes Read(const std::string& Name) const {
    const std::optional<TGameArchiveEntry> entry = archive_.Find(Utf8ToCp932(Name));
    if (!entry) RaiseReadError("no entry " + Name + " in the archive", Name, "no entry");
    const std::vector<std::uint8_t> bytes = archive_.Read(*entry);
    return py::bytes(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

  const TGameArchive& Archive() const { return archive_; }

 private:
  TGameArchive archive_;
};

// A list, so that it equals the JSON of `archive list` as it is, and a reader beside.
constexpr const char* ArchiveClassSource = R"(
class Archive(list):
    """The entries of one archive file, in index order: {"name", "offset", "size"} each,
    as `zarntool archive list` gives them. read(name) gives an entry's bytes."""

    __slots__ = ("_file",)

    def read(self, name):
        """The bytes of the entry of that name (in any ASCII case): as many as its size
        claims, never past the end of the file. zarn.ReadError when there is none."""
        return self._file.read(name)
)";

}  // namespace

py::object ArchiveEntries(TGameArchive Archive) {
  std::vector<TRecord> entries;
  for (const TGameArchiveEntry& entry : Archive.Entries()) entries.push_back(ArchiveEntryRecord(entry));
  py::object list = py::module_::import("zarn").attr("Archive")(RecordList(entries));
  list.attr("_file") = TArchiveFile(std::move(Archive));
  return list;
}

void RegisterArchive(py::module_& Module) {
  py::class_<TArchiveFile>(Module, "_ArchiveFile").def("read", &TArchiveFile::Read, py::arg("name"));
  py::dict scope;
  scope["__name__"] = "zarn";
  py::exec(ArchiveClassSource, scope);
  Module.add_object("Archive", scope["Archive"]);
}
