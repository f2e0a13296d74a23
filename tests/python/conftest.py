# SPDX-License-Identifier: GPL-3.0-or-later
# What the module's tests share: the build under test (ZARN_LINUX_BUILD, as
# scripts/python-tests.sh sets it), zarntool of that build, and the installs
# they read: the demo install, and a copy that our writers damage.
import json
import os
import pathlib
import subprocess

import pytest

import zarn

BUILD = pathlib.Path(os.environ.get("ZARN_LINUX_BUILD", "build/test")).resolve()
ZARNTOOL = BUILD / "zarntool"


class ToolRun:
    """One zarntool run: its exit status, standard output and error."""

    def __init__(self, completed):
        self.status = completed.returncode
        self.out = completed.stdout
        self.err = completed.stderr.decode("utf-8")

    def json(self):
        return json.loads(self.out)


def run_zarntool(*args):
    return ToolRun(subprocess.run([str(ZARNTOOL), *map(str, args)], capture_output=True, timeout=120))


@pytest.fixture(scope="session")
def zarntool():
    assert ZARNTOOL.is_file(), f"no zarntool in {BUILD}: build it first"
    return run_zarntool


class Install:
    """An install as both faces name it: zarntool's options, and the module's game."""

    def __init__(self, name, options, open_game):
        self.name = name
        self.options = options
        self.open = open_game

    def __repr__(self):
        return self.name


@pytest.fixture(scope="session")
def demo():
    return Install("demo", ["--demo"], lambda: zarn.open(demo=True))


@pytest.fixture(scope="session")
def damaged_install(tmp_path_factory):
    """The demo install with faults it still opens with (tests/python/DamagedInstall.cpp):
    the folder, and the name of the item icon sprite it cut short."""
    folder = tmp_path_factory.mktemp("damaged") / "game"
    written = subprocess.run([str(BUILD / "tests" / "zarn_damaged_install"), str(folder)],
                             capture_output=True, text=True, check=True)
    return folder, written.stdout.strip()


@pytest.fixture(scope="session")
def damaged(damaged_install):
    folder, _ = damaged_install
    return Install("damaged", ["--game-dir", folder], lambda: zarn.open(folder))


def cut_install(folder, file_name):
    """The demo install in folder with one file cut to its first bytes, which no opening gets past."""
    subprocess.run([str(BUILD / "tests" / "zarn_damaged_install"), "--cut", file_name, str(folder)], check=True)
    return folder


@pytest.fixture(scope="session")
def no_item_file(tmp_path_factory):
    folder = cut_install(tmp_path_factory.mktemp("cut-items") / "game", "IINF.udf")
    return Install("item file cut", ["--game-dir", folder], lambda: zarn.open(folder))


@pytest.fixture(scope="session")
def cut_archive(tmp_path_factory):
    folder = cut_install(tmp_path_factory.mktemp("cut-archive") / "game", "zarn.dat")
    return Install("zarn.dat cut", ["--game-dir", folder], lambda: zarn.open(folder))


@pytest.fixture(scope="session")
def cut_executable(tmp_path_factory):
    """No command table in the executable: the built-in defaults stand in."""
    folder = cut_install(tmp_path_factory.mktemp("cut-exe") / "game", "ZarnJP.exe")
    return Install("ZarnJP.exe cut", ["--game-dir", folder], lambda: zarn.open(folder))


@pytest.fixture(scope="session", params=["demo", "damaged", "no_item_file", "cut_archive", "cut_executable"])
def install(request):
    return request.getfixturevalue(request.param)


@pytest.fixture(scope="session", params=["demo", "damaged"])
def readable_install(request):
    """An install whose every file can be read, some of their contents damaged."""
    return request.getfixturevalue(request.param)
