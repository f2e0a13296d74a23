# SPDX-License-Identifier: GPL-3.0-or-later
# How the module fails: exceptions that carry the path and the reason, where
# zarntool prints one line and exits 1; never a crash of the interpreter.
import os
import subprocess
import sys

import pytest

import zarn
from conftest import BUILD, cut_install


def viewer_words(zarntool_err):
    """The viewer's start-up message that begins zarntool's line."""
    return zarntool_err.removeprefix("zarntool: ").split(" \u2014 ")[0]


@pytest.mark.parametrize("where, reason", [
    ("nonexistent", "does not exist"),
    ("a-file", "is not a folder"),
])
def test_a_folder_that_is_not_there_is_game_not_found(tmp_path, zarntool, where, reason):
    folder = tmp_path / where
    if where == "a-file":
        folder.write_text("not a game")
    run = zarntool("--game-dir", folder, "items")
    assert run.status == 1 and reason in run.err
    with pytest.raises(zarn.GameNotFound) as raised:
        zarn.open(folder)
    error = raised.value
    assert error.path.rstrip("/") == str(folder) and error.reason == reason
    assert viewer_words(run.err) in str(error)
    assert isinstance(error, zarn.Error) and not isinstance(error, zarn.ReadError)


def test_an_unreadable_item_file_is_a_read_error_at_open(tmp_path, zarntool):
    folder = cut_install(tmp_path / "game", "IINF.udf")
    run = zarntool("--game-dir", folder, "items")
    assert run.status == 1
    with pytest.raises(zarn.ReadError) as raised:
        zarn.open(folder)
    error = raised.value
    assert error.path == str(folder / "IINF.udf")
    assert error.reason and error.reason in str(error)
    assert viewer_words(run.err) in str(error)


def test_a_damaged_demo_cache_says_to_delete_it(tmp_path, monkeypatch):
    # The hint for the folder demo=True reads is how to mend it, not to try demo=True.
    cache = cut_install(tmp_path / "ZarnV2Item" / "demo", "IINF.udf")
    monkeypatch.setenv("XDG_CACHE_HOME", str(tmp_path))
    with pytest.raises(zarn.ReadError) as raised:
        zarn.open(demo=True)
    message = str(raised.value)
    assert f"the demo install in the cache folder {cache} is damaged" in message
    assert "delete that folder, and zarn.open(demo=True) writes it anew" in message
    assert "or try the demo install" not in message


def test_an_unreadable_archive_fails_what_needs_it_only(tmp_path, zarntool):
    # As zarntool: items are read without the archives, info reads them all,
    # a sprite or an archive's entries the one archive.
    folder = cut_install(tmp_path / "game", "zarn.dat")
    assert zarntool("--game-dir", folder, "info").status == 1
    game = zarn.open(folder)
    assert len(game.items) > 0
    assert game.sprite("zarn2.dat", "ITEM-008").width > 0
    for question in (lambda: game.info, lambda: game.archive("zarn.dat"), lambda: game.sprite("zarn.dat", "A000")):
        with pytest.raises(zarn.ReadError) as raised:
            question()
        assert raised.value.path == str(folder / "zarn.dat") and raised.value.reason
    # Asked again, the same answer: a failure is not kept as a half-read game.
    with pytest.raises(zarn.ReadError):
        game.info


def test_no_game_found_says_where_it_looked(tmp_path):
    # In a process of its own, with a Wine prefix that names no game, so that
    # neither a settings file nor the user's registry finds one.
    env = dict(os.environ, WINEPREFIX=str(tmp_path), HOME=str(tmp_path), PYTHONPATH=str(BUILD / "python"))
    script = ("import zarn\n"
              "try:\n    zarn.open()\n"
              "except zarn.GameNotFound as e:\n    print(e.path, '|', e.reason)\n")
    run = subprocess.run([sys.executable, "-c", script], env=env, capture_output=True, text=True, timeout=60)
    assert run.returncode == 0, run.stderr
    path, reason = run.stdout.strip().split(" | ")
    assert path == "None" and "no game folder is named in" in reason


def test_a_folder_and_the_demo_together_are_refused():
    with pytest.raises(ValueError, match="two games"):
        zarn.open("/tmp", demo=True)


@pytest.mark.parametrize("argument", [42, None])
def test_an_archive_must_be_named_by_a_path(demo, argument):
    with pytest.raises(TypeError):
        demo.open().archive(argument)
