# SPDX-License-Identifier: GPL-3.0-or-later
# zarn.open(..., names=FILE): the records gain translated_name exactly as
# zarntool's do, a query finds either name, and a malformed overlay is a
# ReadError that names its line.
import json
import subprocess

import pytest

import zarn
from conftest import BUILD


@pytest.fixture(scope="module")
def fresh_demo(tmp_path_factory):
    """A demo install written now, with its English name overlay beside it."""
    folder = tmp_path_factory.mktemp("names") / "game"
    subprocess.run([str(BUILD / "ZarnDemoGen"), str(folder)], check=True, capture_output=True)
    return folder


def test_records_gain_the_translations_zarntool_gives(fresh_demo, zarntool):
    overlay = fresh_demo / "names-en.tsv"
    game = zarn.open(fresh_demo, names=overlay)
    for command, records in [("items", game.items), ("units", game.units), ("commands", game.commands)]:
        expected = zarntool("--game-dir", fresh_demo, "--names", overlay, "--format", "json", command)
        assert expected.status == 0, expected.err
        assert records == expected.json(), command
    assert game.units[0]["translated_name"] == "Humanoid"
    # A command's caption, translated line by line.
    assert game.commands[28]["caption"] == ["I 搭載", "O 降下"]
    assert game.commands[28]["translated_name"] == ["I Board", "O Drop"]
    assert "translated_name" not in zarn.open(fresh_demo).commands[28]
    assert "translated_name" not in zarn.open(fresh_demo).items[0]
    english = game.items[1]["translated_name"]
    assert [m["item"]["index"] for m in game.mounts(english.upper())][:1] == [1]


def test_a_malformed_overlay_is_a_read_error_naming_its_line(fresh_demo, tmp_path):
    bad = tmp_path / "bad.tsv"
    bad.write_text("kind\tkey\tsource\ttext\nunit\t0\tA\tB\nitem\t-1\tA\tB\n", encoding="utf-8")
    with pytest.raises(zarn.ReadError, match="line 3: bad key"):
        zarn.open(fresh_demo, names=bad)
