#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Holds the layers' rules (cmake/layers.txt) as steps of the build.

  CheckLayers.py includes RULES SOURCE_DIR STAMP
      Every include of every source under the project, however it is spelt
      ("data/X.h", "../data/X.h", "./X.h", <data/X.h>), is resolved to the
      file the compiler would take, and must be one that the including file's
      layer may use. Qt may be included only where the rules say, and so may
      the project's headers that the rules count as Qt (they hand it out).

  CheckLayers.py calls RULES SOURCE_DIR NM STAMP FOLDER=FILE...
      Each FILE (a layer's archive, or a face's objects) may call into the
      project's code only where its FOLDER may include: an undefined symbol
      that another layer defines, and that the rules do not allow, fails,
      named with the source (and line) that calls it.

Each prints every break of a rule with its file (and line) and the rule it
breaks, and fails; on success it touches STAMP.
"""

import fnmatch
import os
import posixpath
import re
import subprocess
import sys

SOURCE_SUFFIXES = (".c", ".cc", ".cpp", ".cxx", ".h", ".hh", ".hpp", ".inc", ".ipp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"^Q[A-Za-z0-9_]*(/|$)")


class Rules:
    def __init__(self, path):
        self.path = path
        self.lines = []  # (key, allowed list, line number), in file order
        self.qt = []
        self.qt_line = 0
        self.qt_through = []  # (gate folders, folders, line number)
        self.qt_headers, self.qt_headers_line = [], 0  # project headers that count as Qt
        self.roots = ["."]
        with open(path, encoding="utf-8") as f:
            for number, text in enumerate(f, 1):
                text = text.split("#", 1)[0].strip()
                if not text:
                    continue
                key, _, allowed = text.partition(":")
                key, allowed = key.strip(), allowed.split()
                if key == "Qt":
                    self.qt, self.qt_line = allowed, number
                elif key == QT_HEADERS:
                    self.qt_headers, self.qt_headers_line = allowed, number
                elif key.startswith(QT_THROUGH):
                    self.qt_through.append((key[len(QT_THROUGH):].split(), allowed, number))
                elif key == "roots":
                    self.roots = allowed
                else:
                    self.lines.append((key, allowed, number))

    def rule_for(self, name):
        """The most specific line for a project file (None when none names it)."""
        best, best_rank = None, None
        for key, allowed, number in self.lines:
            if any(c in key for c in "*?["):
                folder = key.rsplit("/", 1)[0]
                if not fnmatch.fnmatchcase(name, key):
                    continue
                rank = (len(folder), 1)
            elif name == key or name.startswith(key + "/"):
                rank = (len(key), 0)
            else:
                continue
            if best_rank is None or rank > best_rank:
                best, best_rank = (key, allowed, number), rank
        return best

    def folder_rule(self, folder):
        for key, allowed, number in self.lines:
            if key == folder:
                return key, allowed, number
        return None

    def describe(self, rule):
        key, allowed, number = rule
        return f"{key}/ may include {' '.join(allowed)} ({os.path.basename(self.path)}:{number})"


QT_THROUGH = "Qt through "
QT_HEADERS = "Qt headers"


def allows_qt(allowed, name):
    """Whether the Qt line lets a file include Qt: a folder, or a pattern (ui/widgets/*.cpp)."""
    return any(fnmatch.fnmatchcase(name, entry) if any(c in entry for c in "*?[") else allows([entry], name)
               for entry in allowed)


def allows(allowed, name):
    return any(name == entry or name.startswith(entry + "/") for entry in allowed)


def project_sources(source_dir):
    """Every C and C++ file of the project, build folders left out."""
    for top in sorted(os.listdir(source_dir)):
        path = os.path.join(source_dir, top)
        if top.startswith(".") or top.startswith("build"):
            continue
        if os.path.isfile(path):
            if top.endswith(SOURCE_SUFFIXES):
                yield top
            continue
        for folder, subfolders, files in os.walk(path):
            subfolders[:] = sorted(
                s for s in subfolders
                if not s.startswith(".") and not os.path.exists(os.path.join(folder, s, "CMakeCache.txt")))
            for file in sorted(files):
                if file.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, file), source_dir).replace(os.sep, "/")


def resolve(source_dir, rules, including, bracket, written):
    """The project file an include names, as the project's relative path, or
    None when it is not one of the project's (the standard library, Qt, ...).
    A quoted include is looked for first beside the including file, as the
    compiler does; then, for both spellings, in the include roots."""
    bases = []
    if bracket == '"':
        bases.append(posixpath.dirname(including))
    bases += rules.roots
    if posixpath.isabs(written):
        name = posixpath.relpath(posixpath.normpath(written), posixpath.abspath(source_dir))
        return name if not name.startswith("../") and os.path.isfile(written) else None
    for base in bases:
        name = posixpath.normpath(posixpath.join(base, written))
        if name.startswith("../") or name == "..":
            continue
        if os.path.isfile(os.path.join(source_dir, name)):
            return name
    return None


def project_includes(source_dir, rules, name):
    """(line number, written, project header or None) of each include of a file."""
    found = []
    with open(os.path.join(source_dir, name), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if match:
                bracket, written = match.group(1), match.group(2).strip()
                found.append((number, written, resolve(source_dir, rules, name, bracket, written)))
    return found


def qt_outside_gate(source_dir, rules, gate, name):
    """The first chain of includes from a file to a Qt header that passes no
    header of the gate folders: [file, header, ..., Qt header]; None when Qt is
    reached only through the gate, or not at all."""
    seen = set()
    stack = [[name]]
    while stack:
        chain = stack.pop()
        for _, written, header in project_includes(source_dir, rules, chain[-1]):
            if header is None:
                if QT_HEADER.match(written):
                    return chain + [written]
                continue
            if header in rules.qt_headers:
                return chain + [header]
            if allows(gate, header) or header in seen:
                continue
            seen.add(header)
            stack.append(chain + [header])
    return None


def check_includes(rules_path, source_dir, stamp):
    rules = Rules(rules_path)
    broken = []
    for gate, folders, rule_line in rules.qt_through:
        for name in project_sources(source_dir):
            if not allows(folders, name) or allows_qt(rules.qt, name):
                continue
            chain = qt_outside_gate(source_dir, rules, gate, name)
            if chain:
                broken.append(f"{name}: reaches Qt by {' -> '.join(chain[1:])}, not through {' or '.join(g + '/' for g in gate)} "
                              f"({os.path.basename(rules_path)}:{rule_line})")
    for name in project_sources(source_dir):
        rule = rules.rule_for(name)
        if rule is None:
            broken.append(f"{name}: no rule names its folder; give it a line in {rules_path}")
            continue
        with open(os.path.join(source_dir, name), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                bracket, written = match.group(1), match.group(2).strip()
                header = resolve(source_dir, rules, name, bracket, written)
                shown = f'{bracket}{written}{">" if bracket == "<" else chr(34)}'
                if header is None:
                    if QT_HEADER.match(written) and not allows_qt(rules.qt, name):
                        broken.append(f"{name}:{number}: includes {shown}, Qt, which only "
                                      f"{' '.join(rules.qt)} may include "
                                      f"({os.path.basename(rules_path)}:{rules.qt_line})")
                    continue
                if header in rules.qt_headers and not allows_qt(rules.qt, name):
                    broken.append(f"{name}:{number}: includes {header}, which hands out Qt and so only "
                                  f"{' '.join(rules.qt)} may include "
                                  f"({os.path.basename(rules_path)}:{rules.qt_headers_line})")
                    continue
                if not allows(rule[1], header):
                    written_as = "" if header == written and bracket == '"' else f" (written {shown})"
                    broken.append(f"{name}:{number}: includes {header}{written_as}, "
                                  f"against the rule: {rules.describe(rule)}")
    if broken:
        print("error: includes against the layers' rules:", file=sys.stderr)
        for line in broken:
            print(f"  {line}", file=sys.stderr)
        return 1
    touch(stamp)
    return 0


def symbols(nm, path):
    """(defined, undefined) of each object of an archive or object file:
    {object: set of names} each, the names as the compiler mangles them. Only
    strong definitions count as a layer's: inline functions and templates are
    defined weakly wherever they are used."""
    out = subprocess.run([nm, "-P", "-A", path], check=True, capture_output=True, text=True).stdout
    defined, undefined = {}, {}
    for line in out.splitlines():
        # "archive[member]: name type value size", or "object: name type ..."
        head, sep, rest = line.rpartition(": ")
        fields = rest.split()
        if not sep or len(fields) < 2:
            continue
        name, kind = fields[0], fields[1]
        member = head[head.index("[") + 1:-1] if head.endswith("]") else posixpath.basename(head)
        if kind == "U":
            undefined.setdefault(member, set()).add(name)
        elif kind in ("T", "D", "B", "R", "G", "S"):
            defined.setdefault(member, set()).add(name)
    return defined, undefined


def demangled(names):
    try:
        out = subprocess.run(["c++filt"], input="\n".join(names), check=True, capture_output=True, text=True).stdout
        return dict(zip(names, out.splitlines()))
    except (OSError, subprocess.CalledProcessError):
        return {name: name for name in names}


def object_sources(source_dir, folder, file, obj):
    """The sources an object was compiled from: a unity build's object holds
    those its generated source includes, any other the source of its name."""
    name = re.sub(r"\.(o|obj)$", "", obj)
    if os.path.isfile(os.path.join(source_dir, folder)):
        return [os.path.join(source_dir, folder)]
    if name.startswith("unity_") and re.search(r"\.(o|obj)$", file):
        unity = re.sub(r"\.(o|obj)$", "", file)
        try:
            with open(unity, encoding="utf-8") as f:
                return [m.group(1) for m in re.finditer(r'#include "([^"]+)"', f.read())]
        except OSError:
            return []
    if name.startswith("unity_"):
        target = re.sub(r"^lib|\.(a|lib)$", "", os.path.basename(file))
        unity = os.path.join(os.path.dirname(file), "CMakeFiles", f"{target}.dir", "Unity", name)
        try:
            with open(unity, encoding="utf-8") as f:
                return [m.group(1) for m in re.finditer(r'#include "([^"]+)"', f.read())]
        except OSError:
            return []
    found = []
    for top, _, files in os.walk(os.path.join(source_dir, folder)):
        found += [os.path.join(top, name) for f in files if f == name]
    return found


def call_site(source_dir, sources, shown):
    """Where in the sources the function is named: file:line, or the sources."""
    base = re.sub(r"\[abi:[^\]]*\]", "", shown.split("(", 1)[0])
    word = re.sub(r"<.*", "", base).split("::")[-1].strip()
    for source in sources:
        try:
            with open(source, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    if word and re.search(rf"\b{re.escape(word)}\b", line):
                        return f"{os.path.relpath(source, source_dir)}:{number}"
        except OSError:
            continue
    return ", ".join(os.path.relpath(source, source_dir) for source in sources) or "?"


def check_calls(rules_path, source_dir, nm, stamp, pairs):
    """The first pair's files are checked; the others' only tell who defines
    what (all of them when STAMP is a stamp, only the first's when STAMP is
    --remove=FILE: a program's own objects, after it links, which removes
    the program when they break a rule, so that the next build links and
    checks it again)."""
    rules = Rules(rules_path)
    remove = stamp[len("--remove="):] if stamp.startswith("--remove=") else None
    checked = pairs[:1] if remove else pairs
    layers = []  # (folder, file, defined by object, undefined by object)
    owner = {}  # symbol -> (folder, object)
    for pair in pairs:
        folder, _, path = pair.partition("=")
        for file in [p for p in path.split("|") if p]:
            defined, undefined = symbols(nm, file)
            layers.append((folder, file, defined, undefined))
            for obj, names in defined.items():
                for name in names:
                    owner.setdefault(name, (folder, obj))
    broken = []
    checked_files = set()
    for pair in checked:
        checked_files.update(p for p in pair.partition("=")[2].split("|") if p)
    for folder, file, defined, undefined in layers:
        if file not in checked_files:
            continue
        rule = rules.folder_rule(folder)
        if rule is None:
            broken.append(f"{file}: no rule names {folder}/ in {rules_path}")
            continue
        own = set().union(*defined.values()) if defined else set()
        for obj in sorted(undefined):
            for name in sorted(undefined[obj] - own):
                if name not in owner:
                    continue
                where, defining = owner[name]
                if where == folder or allows(rule[1], where):
                    continue
                # A single header allowed: the code of its own source only.
                stem = re.sub(r"\.(cpp|cc|cxx|c)\.(o|obj)$", "", defining)
                if any(entry == f"{where}/{stem}.h" for entry in rule[1]):
                    continue
                broken.append((folder, file, obj, name, where))
    if broken:
        names = demangled([name for _, _, _, name, _ in broken])
        lines = []
        for folder, file, obj, name, where in broken:
            shown = names.get(name, name)
            site = call_site(source_dir, object_sources(source_dir, folder, file, obj), shown)
            lines.append(f"{site}: calls {shown}, defined in {where}/, "
                         f"against the rule: {rules.describe(rules.folder_rule(folder))}")
        broken = sorted(set(lines))
        print("error: calls against the layers' rules:", file=sys.stderr)
        for line in broken:
            print(f"  {line}", file=sys.stderr)
        if remove and os.path.exists(remove):
            os.remove(remove)
        return 1
    if not remove:
        touch(stamp)
    return 0


def touch(path):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w", encoding="utf-8"):
        pass


def main(argv):
    if len(argv) >= 5 and argv[1] == "includes":
        return check_includes(argv[2], argv[3], argv[4])
    if len(argv) >= 6 and argv[1] == "calls":
        return check_calls(argv[2], argv[3], argv[4], argv[5], argv[6:])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
