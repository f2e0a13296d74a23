# SPDX-License-Identifier: GPL-3.0-or-later
# docs/python.md's examples, each run as a reader would after the first (which
# opens the demo install): in a folder of their own, where the next version of
# the demo install that the diff example opens stands as zarn-demo-patched.
# The overlay example opens the demo's own, in the demo's folder.
import contextlib
import io
import os
import pathlib
import re
import subprocess

import pytest

from conftest import BUILD

DOC = pathlib.Path(__file__).resolve().parents[2] / "docs" / "python.md"
EXAMPLES = re.findall(r"^```python\n(.*?)^```", DOC.read_text(encoding="utf-8"), re.S | re.M)


@pytest.fixture(scope="module")
def folder(tmp_path_factory):
    path = tmp_path_factory.mktemp("docs")
    subprocess.run([str(BUILD / "ZarnDemoGen"), "--patched", str(path / "zarn-demo-patched")],
                   check=True, capture_output=True)
    return path


def run_example(code, namespace, folder):
    printed = io.StringIO()
    before = os.getcwd()
    os.chdir(folder)
    try:
        with contextlib.redirect_stdout(printed):
            exec(compile(code, str(DOC), "exec"), namespace)
    finally:
        os.chdir(before)
    return printed.getvalue()


def test_there_is_an_example_per_task():
    assert len(EXAMPLES) >= 12
    assert "zarn.open(demo=True)" in EXAMPLES[0]


def test_the_overlay_example_translates_with_the_demos_own_overlay(folder):
    namespace = {}
    run_example(EXAMPLES[0], namespace, folder)
    example = next(code for code in EXAMPLES if "names=" in code)
    printed = run_example(example, namespace, folder)
    assert all(" -> " in line and not line.endswith(" -> None") for line in printed.splitlines()), printed


@pytest.mark.parametrize("number", range(len(EXAMPLES)))
def test_example_runs_and_prints(folder, number):
    namespace = {}
    run_example(EXAMPLES[0], namespace, folder)
    printed = run_example(EXAMPLES[number], namespace, folder)
    assert printed.strip(), "an example shows what it finds"
