# SPDX-License-Identifier: GPL-3.0-or-later
# A build's summary against sums made here from the items' own cells (what
# the window shows), and its refusals in words that name the pick.
import pytest


def whole(text):
    return int(text) if text.isdigit() else None


def expected_summary(picks):
    """The sums as a player would make them on paper from the window's cells:
    every column shown as a plain number that more than one pick has (titles
    compared without regard to case), W/S/C as three numbers, the power's two
    numbers beside the Energy Use, the highest tech level."""
    by_title = {}
    for item in picks:
        for title, cell in item["cells"].items():
            if title in ("Tech Lv", "Name"):
                continue
            if title == "W/S/C":
                for part, value in zip("WSC", cell.split("/")):
                    by_title.setdefault(part, []).append(int(value))
            elif whole(cell) is not None:
                by_title.setdefault(title.lower(), []).append(whole(cell))
    sums = {title: sum(values) for title, values in by_title.items() if len(values) > 1}
    power = [item for item in picks if item["category"] == "power"]
    energy = {"energy_use": sum(by_title.get("energy use", [])),
              "energy_regen": whole(power[0]["cells"]["Energy Regen"]) if power else None,
              "max_energy": whole(power[0]["cells"]["Max Energy"]) if power else None}
    level = max((item["tech_level"] for item in picks), default=None)
    return sums, energy, level


def test_every_units_build_adds_up_as_its_cells_do(demo):
    game = demo.open()
    items = game.items
    checked = 0
    for unit in game.units:
        for offset in (0, -1):
            picks = [lst[offset] for lst in unit["items"].values() if lst]
            build = game.build(unit["index"], picks)
            sums, energy, level = expected_summary([items[i] for i in picks])
            assert {s["title"] if len(s["title"]) == 1 else s["title"].lower(): s["value"] for s in build["sums"]} == sums
            assert {k: build["energy"][k] for k in energy} == energy
            assert build["tech_level"] == level
            assert [p["item"] for p in build["picks"]] == picks
            checked += 1
    assert checked == 90


def test_the_energy_line_gives_numbers_only(demo):
    build = demo.open().build(18, [5, 13, 60])
    e = build["energy"]
    assert e["text"] == f"Energy Use {e['energy_use']} \u00b7 Energy Regen {e['energy_regen']} \u00b7 Max Energy {e['max_energy']}"
    assert demo.open().build(18, [60])["energy"]["text"] == "Energy Use 13"


@pytest.mark.parametrize("unit, items, words", [
    (18, [0], "unit 18 ミディアムタンク cannot mount #0 ライトエンジン (engine)"),
    (18, [5, 2], "two engine items: #5 タービン駆動系 改 and #2 ホバーエンジン"),
    (99, [5], "no unit 99"),
    ("no such unit", [5], "no unit matches \"no such unit\""),
    (18, ["no such item"], "no item matches \"no such item\""),
    (18, [311], "#311 実験用ビーム砲 is mounted by no unit"),
    (18, [9999], "no item matches \"#9999\""),
    (18, ["mk.ii"], "\"mk.ii\" matches more than one item unit 18 ミディアムタンク can mount: #3 "),
])
def test_a_pick_that_cannot_be_is_refused_by_name(demo, unit, items, words):
    with pytest.raises(ValueError) as refused:
        demo.open().build(unit, items)
    assert words in str(refused.value)
