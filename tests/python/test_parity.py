# SPDX-License-Identifier: GPL-3.0-or-later
# The module's main test: every call answers what zarntool prints as JSON for
# the same question, on the demo install, on a copy with damaged sprites and
# names, and on copies whose item file, one archive or the executable is cut short. What
# zarntool refuses as a malformed command line (exit 2) the module refuses
# with a ValueError in the same words; what it cannot read (exit 1) is a
# zarn.Error, raised by zarn.open or by the question, as zarntool needs.
import pytest

import zarn

# (name, zarntool's command, the module's call). The command is given after
# the install's options and --format json.
CALLS = [
    ("info", ["info"], lambda g: g.info),
    ("items", ["items"], lambda g: g.items),
    ("units", ["units"], lambda g: g.units),
    ("commands", ["commands"], lambda g: g.commands),
    ("mounts by name", ["mounts", "mk.ii"], lambda g: g.mounts("mk.ii")),
    ("mounts by half-width name", ["mounts", "ｿｰﾗｰ"], lambda g: g.mounts("ｿｰﾗｰ")),
    ("mounts by index", ["mounts", "#12"], lambda g: g.mounts("#12")),
    ("mounts by code", ["mounts", "0x07D1"], lambda g: g.mounts("0x07D1")),
    ("mounts by decimal code", ["mounts", "2001"], lambda g: g.mounts("2001")),
    ("mounts by icon sprite", ["mounts", "ITEM-008"], lambda g: g.mounts("ITEM-008")),
    ("mounts what looks like a code", ["mounts", "0xZZ"], lambda g: g.mounts("0xZZ")),
    ("mounts nothing", ["mounts", "no such item anywhere"], lambda g: g.mounts("no such item anywhere")),
    ("mounts an empty query", ["mounts", ""], lambda g: g.mounts("")),
    ("where", ["items", "--where", "range >= 5", "--where", "category=weapon"],
     lambda g: g.where("range >= 5", "category=weapon")),
    ("where a level", ["items", "--where", "tech_level<=3"], lambda g: g.where("tech_level<=3")),
    ("where an exponent", ["items", "--where", "fire_power > 2.5e1"], lambda g: g.where("fire_power > 2.5e1")),
    ("where no condition", ["items"], lambda g: g.where()),
    ("where a window's title", ["items", "--where", "Cool Down < 2"], lambda g: g.where("Cool Down < 2")),
    ("where a title without a number", ["items", "--where", "Target = 1"], lambda g: g.where("Target = 1")),
    ("where hex refused", ["items", "--where", "range >= 0x10"], lambda g: g.where("range >= 0x10")),
    ("where unknown field", ["items", "--where", "speed > 1"], lambda g: g.where("speed > 1")),
    ("where no operator", ["items", "--where", "range"], lambda g: g.where("range")),
    ("compare two in one category", ["compare", "0", "バズノイド", "--category", "weapon"],
     lambda g: g.compare([0, "バズノイド"], category="weapon")),
    ("compare four in every category", ["compare", "0", "1", "2", "44"], lambda g: g.compare([0, 1, 2, 44])),
    ("compare by category number", ["compare", "3", "4", "--category", "7"], lambda g: g.compare([3, 4], category=7)),
    ("compare a unit twice", ["compare", "0", "0"], lambda g: g.compare([0, 0])),
    ("compare an ambiguous name", ["compare", "0", "ノイド"], lambda g: g.compare([0, "ノイド"])),
    ("compare outside the roster", ["compare", "0", "45"], lambda g: g.compare([0, 45])),
    ("compare an unknown category", ["compare", "0", "1", "--category", "shield"],
     lambda g: g.compare([0, 1], category="shield")),
    ("build of all seven", ["build", "18", "#5", "#13", "#27", "#60", "#125", "#135", "#186"],
     lambda g: g.build(18, [5, 13, 27, 60, 125, 135, 186])),
    ("build by names", ["build", "ミディアムタンク", "榴弾砲", "ｾﾗﾐｯｸ"], lambda g: g.build("ミディアムタンク", ["榴弾砲", "ｾﾗﾐｯｸ"])),
    ("build of no pick", ["build", "0", "#311"], lambda g: g.build(0, [311])),
    ("build refused: cannot mount", ["build", "18", "#0"], lambda g: g.build(18, [0])),
    ("build refused: two engines", ["build", "18", "#5", "#2"], lambda g: g.build(18, [5, 2])),
    ("build refused: unknown unit", ["build", "99", "#5"], lambda g: g.build(99, [5])),
    ("build refused: unknown item", ["build", "18", "no such item anywhere"],
     lambda g: g.build(18, ["no such item anywhere"])),
    ("archive list by name", ["archive", "list", "zarn2.dat"], lambda g: g.archive("zarn2.dat")),
    ("archive list in another case", ["archive", "list", "RUK.DAT"], lambda g: g.archive("RUK.DAT")),
    ("archive list of one cut short", ["archive", "list", "zarn.dat"], lambda g: g.archive("zarn.dat")),
    ("archive list of a missing file", ["archive", "list", "/nonexistent/x.dat"],
     lambda g: g.archive("/nonexistent/x.dat")),
    ("check", ["check"], lambda g: g.check()),
]


def answer(call, game):
    """The module's answer, or the exception it raised."""
    try:
        return call(game)
    except (zarn.Error, ValueError) as error:
        return error


@pytest.mark.parametrize("name, command, call", CALLS, ids=[c[0] for c in CALLS])
def test_call_answers_as_zarntool(install, zarntool, name, command, call):
    run = zarntool(*install.options, "--format", "json", *command)
    try:
        game = install.open()
    except zarn.Error as error:
        # A game is its catalogue: without a readable item file zarn.open
        # raises, where zarntool fails each command that reads the catalogue
        # (after refusing a malformed command line, which it reads first) and
        # lists an archive without it.
        assert error.path.endswith("IINF.udf") and error.reason in str(error)
        if command[0] != "archive" and run.status != 2:
            assert run.status == 1 and run.err.split(" \u2014 ")[0] in "zarntool: " + str(error)
        return
    got = answer(call, game)
    if run.status == 0:
        assert not isinstance(got, BaseException), f"zarntool answered, the module raised {got!r}"
        assert got == run.json()
    elif run.status == 2:
        assert isinstance(got, ValueError), f"zarntool refused the command line ({run.err}), the module gave {got!r}"
        assert str(got) in run.err
    elif name == "check" and run.out.strip():
        # Exit 1 with its findings: an error among them, the list written all the same.
        assert any(finding["severity"] == "error" for finding in got)
        assert got == run.json()
    elif "no item matches" in run.err:
        # zarntool says so with exit 1; a script gets the empty answer.
        assert got == []
    else:
        assert run.status == 1, run.err
        assert isinstance(got, zarn.Error), f"zarntool failed ({run.err}), the module gave {got!r}"
        assert got.reason and got.reason in str(got)


@pytest.mark.parametrize("old, new", [
    ("demo", "damaged"), ("damaged", "demo"), ("demo", "demo"), ("demo", "cut_executable"), ("cut_archive", "demo"),
])
def test_diff_answers_as_zarntool(request, zarntool, old, new):
    before, after = request.getfixturevalue(old), request.getfixturevalue(new)
    other = after.options[-1] if after.name != "demo" else zarntool("--demo", "--format", "json", "info").json()["game_dir"]
    run = zarntool(*before.options, "--format", "json", "diff", other)
    got = answer(lambda game: game.diff(after.open()), before.open())
    if run.status in (0, 3):
        assert got == run.json()
        assert got["equal"] == (run.status == 0)
        assert got["equal"] or old != new
    else:
        # An archive that cannot be read: the comparison needs every picture.
        assert run.status == 1 and isinstance(got, zarn.ReadError), run.err
        assert got.path.endswith("zarn.dat")


def test_the_damaged_copy_differs_where_it_was_damaged(demo, damaged):
    # The fixture is what the parity above rests on: its added items are there,
    # with a name that is no code-page-932 text shown with U+FFFD.
    added = damaged.open().items[len(demo.open().items):]
    assert len(added) == 3
    assert "\ufffd" in added[0]["name"]
    assert added[1]["sprite"] is None
    assert added[2]["category"] is None and added[2]["cells"] == {} and added[2]["units"] == []


def test_threads_share_one_game(demo):
    # The archives are read at the first question that needs them, by
    # whichever thread asks first; every thread gets the same answers.
    import concurrent.futures
    game = demo.open()
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        answers = list(pool.map(lambda _: (game.info, game.sprite("zarn2.dat", "ITEM-008").rgba, game.items), range(8)))
    assert all(answer == answers[0] for answer in answers)


@pytest.mark.parametrize("unit, category, same_as", [
    (18, "weapon", ("ミディアムタンク", 4)),
    (0, "engine", ("0", "ENGINE")),
    (3, "misc", (3, 7)),
])
def test_table_is_the_window_s_rows_of_the_unit_s_list(readable_install, unit, category, same_as):
    # zarntool has no command for one table; its rows are the unit's list
    # (UNIT) in display order, each the item's cells (ITEM) under the titles.
    game = readable_install.open()
    table = game.table(unit=unit, category=category)
    assert table == game.table(unit=same_as[0], category=same_as[1])
    indexes = game.units[unit]["items"][category]
    items = game.items
    assert len(table["rows"]) == max(len(indexes), 1)
    assert table["titles"][0] == ""  # the icon column
    for row, index in zip(table["rows"], indexes):
        cells = items[index]["cells"]
        assert table["titles"][1:] == list(cells)
        assert row[1:] == list(cells.values())


@pytest.mark.parametrize("unit, category, words", [
    (45, "weapon", "no unit 45 (the roster is 0 to 44)"),
    (0, "shield", 'no category "shield"'),
    ("ノイド", 1, '"ノイド" matches more than one unit'),
])
def test_table_of_no_unit_or_category_is_refused_as_compare_refuses_it(demo, unit, category, words):
    with pytest.raises(ValueError) as raised:
        demo.open().table(unit=unit, category=category)
    assert words in str(raised.value)


@pytest.fixture(scope="session")
def overlay(zarntool, tmp_path_factory):
    """A name overlay: zarntool's template of the demo's names, a few of them translated."""
    lines = zarntool("--demo", "names", "template").out.decode("utf-8").splitlines()
    translated = [line + "Humanoid" if line.startswith("unit\t0\t") else
                  line + "Booster" if line.startswith("item\t1\t") else line for line in lines]
    path = tmp_path_factory.mktemp("names") / "en.tsv"
    path.write_text("\n".join(translated) + "\n", encoding="utf-8")
    return path


@pytest.mark.parametrize("name, command, call", [c for c in CALLS if c[0] in (
    "items", "units", "commands", "mounts by name", "compare two in one category", "info")])
def test_calls_with_a_name_overlay_answer_as_zarntool(overlay, zarntool, name, command, call):
    run = zarntool("--demo", "--names", overlay, "--format", "json", *command)
    assert run.status == 0, run.err
    assert call(zarn.open(demo=True, names=overlay)) == run.json()


def test_the_overlay_s_translations_are_in_the_answers(overlay):
    game = zarn.open(demo=True, names=overlay)
    assert game.items[1]["translated_name"] == "Booster"
    assert game.items[2]["translated_name"] is None
    assert "translated_name" not in zarn.open(demo=True).items[1]


def test_an_overlay_that_cannot_be_read_is_a_read_error(zarntool, tmp_path):
    missing = tmp_path / "none.tsv"
    assert zarntool("--demo", "--names", missing, "items").status == 1
    with pytest.raises(zarn.ReadError) as raised:
        zarn.open(demo=True, names=missing)
    assert raised.value.path == str(missing) and raised.value.reason


@pytest.mark.parametrize("category", ["engine", "power", "computer", "weapon", "armor", "sensor", "misc"])
def test_fields_are_the_window_s_columns_and_the_stored_numbers(demo, category):
    # Each title is a window's column in its order; each name a number that
    # the category's items store (stats), or the record's own tech_level or name.
    game = demo.open()
    fields = zarn.fields(category)
    assert zarn.fields(["engine", "power", "computer", "weapon", "armor", "sensor", "misc"].index(category) + 1) == fields
    items = [item for item in game.items if item["category"] == category]
    assert items
    for item in items:
        assert [field["title"] for field in fields] == list(item["cells"])
        for field in fields:
            for name in field["names"]:
                assert name in item["stats"] or name in ("tech_level", "name"), (field["title"], name)
    assert {field["sense"] for field in fields} <= {"higher", "lower", None}
    with pytest.raises(ValueError, match='no category "shield"'):
        zarn.fields("shield")
