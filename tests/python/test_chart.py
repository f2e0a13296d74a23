# SPDX-License-Identifier: GPL-3.0-or-later
# A chart's SVG read back: each point's numbers are the items CSV's cells as
# the window shows them (a Range's whole tiles, a Cool Down's seconds), each
# point stands where its numbers put it on the axes, and a unit's items are
# marked as the CSV's units column says.
import csv
import io
import re
import xml.etree.ElementTree as ET

import pytest

SVG = "{http://www.w3.org/2000/svg}"


def shown_quantity(cell):
    """What the window's cell says as one number: "9(199)" is 9, "4.56s" 4.56."""
    tiles = re.fullmatch(r"(\d+)\(\d+\)", cell)
    if tiles:
        return float(tiles.group(1))
    return float(cell[:-1] if cell.endswith("s") else cell)


@pytest.fixture(scope="module")
def items_csv(zarntool):
    run = zarntool("--demo", "--format", "csv", "items")
    assert run.status == 0
    return {int(row["index"]): row for row in csv.DictReader(io.StringIO(run.out.decode("utf-8")))}


def chart(zarntool, tmp_path, *args):
    out = tmp_path / "chart.svg"
    run = zarntool("--demo", "chart", *args, "-o", out)
    assert run.status == 0, run.err
    return ET.parse(out).getroot()


def points(svg):
    found = []
    for link in svg.iter(SVG + "a"):
        circle = link.find(SVG + "circle")
        found.append((int(link.get("data-item")), float(link.get("data-x")), float(link.get("data-y")),
                      float(circle.get("cx")), float(circle.get("cy")), link.get("class").split(), link.get("href")))
    return found


def assert_linear(pairs):
    """Every point's place follows from its number by one scale (to the 0.1 the SVG writes)."""
    (v0, p0), (v1, p1) = min(pairs), max(pairs)
    assert v1 > v0
    for value, place in pairs:
        assert abs(p0 + (value - v0) * (p1 - p0) / (v1 - v0) - place) <= 0.11


@pytest.mark.parametrize("category, x, y", [
    ("weapon", "Energy Use", "Fire Power"),   # the default pair, named
    ("weapon", "Range", "Cool Down"),          # both shown otherwise than stored
    ("weapon", "tech_level", "fire_power"),    # JSON names
    ("armor", "Energy Use", "Health"),
    ("power", "Energy Regen", "Max Energy"),
    ("misc", "Slot", "Eff"),
])
def test_points_are_the_items_cells(zarntool, tmp_path, items_csv, category, x, y):
    svg = chart(zarntool, tmp_path, category, "--x", x, "--y", y)
    got = points(svg)
    titles = {"tech_level": "Tech Lv", "fire_power": "Fire Power"}
    x_title, y_title = titles.get(x, x), titles.get(y, y)
    expected = [i for i, row in items_csv.items() if row["category"] == category and row[x_title] and row[y_title]]
    assert [p[0] for p in got] == expected
    for item, px, py, _, _, _, href in got:
        assert (px, py) == (shown_quantity(items_csv[item][x_title]), shown_quantity(items_csv[item][y_title]))
        assert href == f"#item/{item}"
    assert_linear([(p[1], p[3]) for p in got])
    assert_linear([(-p[2], p[4]) for p in got])  # up the page


def test_the_default_pair_and_the_best_per_level(zarntool, tmp_path):
    svg = chart(zarntool, tmp_path, "weapon")
    assert (svg.get("data-x"), svg.get("data-y")) == ("Energy Use", "Fire Power")
    assert not [p for p in svg.iter(SVG + "path") if p.get("class") == "best"]
    by_level = chart(zarntool, tmp_path, "weapon", "--x", "Tech Lv", "--y", "Cool Down")
    steps = [p for p in by_level.iter(SVG + "path") if p.get("class") == "best"]
    assert len(steps) == 1
    # Lower is better for a cool-down: the line only ever falls (a larger cy), level by level.
    ys = [float(v) for v in re.findall(r"V([\d.]+)", steps[0].get("d"))]
    assert ys and ys == sorted(ys)


def test_a_units_items_and_a_pick_stand_out_not_by_colour(zarntool, tmp_path, items_csv):
    svg = chart(zarntool, tmp_path, "weapon", "--unit", "18", "--build", "#60")
    marked = {}
    for item, _, _, _, _, classes, _ in points(svg):
        mounted = "18" in items_csv[item]["units"].split()
        assert ("on" in classes, "off" in classes) == (mounted, not mounted)
        marked[item] = classes
    assert [i for i, c in marked.items() if "pick" in c] == [60]
    # Shapes and sizes differ, not only the fill.
    links = {int(a.get("data-item")): a for a in svg.iter(SVG + "a")}
    assert float(links[61].find(SVG + "circle").get("r")) > float(links[35].find(SVG + "circle").get("r"))
    assert links[60].find(SVG + "path") is not None
    assert "ミディアムタンク" in "".join(svg.itertext())


def test_a_field_that_is_no_number_is_refused(zarntool, tmp_path):
    run = zarntool("--demo", "chart", "weapon", "--x", "Target", "-o", tmp_path / "x.svg")
    assert run.status == 2 and "no field \"Target\" to chart in weapon" in run.err
    run = zarntool("--demo", "chart", "weapon", "--build", "#60", "-o", tmp_path / "x.svg")
    assert run.status == 2 and "--build needs the build's --unit" in run.err
