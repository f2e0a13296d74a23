# SPDX-License-Identifier: GPL-3.0-or-later
"""The website zarntool writes, in a real browser (headless Chromium), opened
from file:// as a reader opens it: every unit view against the window's own
state dump of the same view, sort, filters and comparison, links and history,
the keyboard, and that no page asks for anything outside its folder or logs
an error. Run by scripts/site-tests.sh, which makes the site and passes:

  site_test.py --site DIR --game-dir DIR --viewer ZarnV2Item --tool zarntool --work DIR [--shots DIR]
"""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import time
import unittest
from urllib.parse import quote
import urllib.parse
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

ARGS = None
CATEGORY_BUTTONS = ["SpdBtnEngine", "SpdBtnPower", "SpdBtnComputer", "SpdBtnWeapon", "SpdBtnArmor",
                    "SpdBtnSensor", "SpdBtnMisc"]
CLASS_BUTTONS = ["SpdBtnUnitsINF", "SpdBtnUnitsMOB", "SpdBtnUnitsAVI", "SpdBtnUnitsSPE"]
CLASS_START = [0, 15, 25, 35, 45]
UNITS, CATEGORIES = 45, 7
CATEGORY_NAMES = ["engine", "power", "computer", "weapon", "armor", "sensor", "misc"]
# The icon and the name stand first in every table; a comparison's unit columns follow them.
ICON_COLUMN, NAME_COLUMN = 0, 2
RULES_DIR = Path(__file__).resolve().parent.parent / "rules"
sys.path.insert(0, str(RULES_DIR))
from typed_text_cases import check_typed_text  # noqa: E402
# Views the window sorts too: (unit, category, column), each sorted twice (ascending, descending).
SORTED_VIEWS = [(15, 7, 3), (0, 4, 2), (40, 6, 6), (22, 4, 0)]

# What the page shows of a table: its titles and, per row, the item and per
# cell the text lines (split at <br>) and the pictures.
READ_TABLE = """
window.readTableForTest = (id) => {
const table = document.getElementById(id);
if (!table) return null;
const cell = (td) => {
  const lines = [];
  let line = '';
  const walk = (node) => {
    for (const child of node.childNodes) {
      if (child.nodeName === 'BR') { lines.push(line); line = ''; }
      else if (child.nodeType === Node.TEXT_NODE) line += child.data;
      else if (child.nodeName === 'A') walk(child);
    }
  };
  walk(td);
  lines.push(line);
  const images = [...td.querySelectorAll('img')].map((img) => ({
    icon: img.dataset.icon === undefined ? null : Number(img.dataset.icon), alt: img.alt,
    width: img.naturalWidth, height: img.naturalHeight, complete: img.complete}));
  return {lines: lines.length === 1 && lines[0] === '' ? [] : lines, images,
          unit: td.dataset.unit === undefined ? null : Number(td.dataset.unit),
          mounts: td.dataset.mounts === undefined ? null : td.dataset.mounts === '1'};
};
return {
  titles: [...table.tHead.rows[0].cells].map((th) => th.textContent),
  headerCells: [...table.tHead.rows[0].cells].every((th) => th.tagName === 'TH'),
  rows: [...table.tBodies[0].rows].map((tr) => ({item: Number(tr.dataset.item), differs: tr.dataset.differs === '1',
                                                 cells: [...tr.cells].map(cell)})),
};
};
"""

# Many views in one call: each fragment in turn, its table read once the view
# is drawn and its pictures loaded. Each fragment must differ from the one before.
VISIT_VIEWS = """
const [fragments, id, itemsOnly, done] = arguments;
const read = [];
let next = 0, watchdog = 0;
// Pictures that never settle, or a change that never arrives, end the visit
// with a message rather than a script time-out.
const loaded = () => Promise.race([
  Promise.all([...document.images].map((image) => image.complete ? null :
    new Promise((settle) => { image.addEventListener('load', settle); image.addEventListener('error', settle); }))),
  new Promise((settle) => setTimeout(settle, 5000))]);
const finish = (error) => {
  clearTimeout(watchdog);
  window.removeEventListener('hashchange', changed);
  done({read, error});
};
const visit = () => {
  watchdog = setTimeout(() => finish('no view drawn for ' + fragments[next]), 10000);
  location.hash = fragments[next];
};
const changed = async () => {
  clearTimeout(watchdog);
  try {
    await loaded();
    read.push(itemsOnly ? [...document.querySelectorAll(`#${id} tbody tr`)].map((tr) => Number(tr.dataset.item))
                        : window.readTableForTest(id));
  } catch (error) {
    return finish(String(error));
  }
  if (++next === fragments.length) finish(null);
  else visit();
};
window.addEventListener('hashchange', changed);
visit();
"""


def lines_of(text):
    """A cell's text as the window draws it: none, or split at its first CR LF."""
    if text == "":
        return []
    return text.split("\r\n", 1)


def first_number(text):
    found = re.search(r"[0-9]+(?:\.[0-9]+)?", text)
    return float(found.group(0)) if found else None


class SiteTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = Path(ARGS.site).resolve()
        cls.work = Path(ARGS.work).resolve()
        cls.base = cls.site.joinpath("index.html").as_uri()
        cls.items = json.loads(subprocess.run([ARGS.tool, "--game-dir", ARGS.game_dir, "--format", "json", "items"],
                                              check=True, capture_output=True).stdout)
        cls.dumps = cls.window_dumps()
        cls.driver = cls.browser(network_log=False)
        cls.driver.get(cls.base)
        cls.wait_ready()

    @staticmethod
    def browser(network_log):
        """Headless Chromium; the log of every request slows it down, so only when asked for."""
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        # The suite changes the fragment hundreds of times in a few seconds;
        # Chromium would ignore changes beyond 200 in 10 s without the last flag.
        for flag in ["--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1280,900",
                     "--disable-dev-shm-usage", "--no-first-run", "--disable-extensions",
                     "--disable-ipc-flooding-protection"]:
            options.add_argument(flag)
        logs = {"browser": "ALL"}
        if network_log:
            logs["performance"] = "ALL"
        options.set_capability("goog:loggingPrefs", logs)
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        driver.set_script_timeout(120)
        return driver

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    @classmethod
    def window_dumps(cls):
        """The window's state after every unit and category, and after sorts, from one batch run."""
        folder = cls.work / "dumps"
        folder.mkdir(parents=True, exist_ok=True)
        actions = []
        for k in range(4):
            actions.append("click:" + CLASS_BUTTONS[k])
            for unit in range(CLASS_START[k], CLASS_START[k + 1]):
                actions.append(f"pick:{unit - CLASS_START[k]}")
                for c in range(1, CATEGORIES + 1):
                    actions += ["click:" + CATEGORY_BUTTONS[c - 1], f"dump:{folder}/unit-{unit}-{c}.json"]
        for unit, c, column in SORTED_VIEWS:
            k = max(i for i in range(4) if CLASS_START[i] <= unit)
            actions += ["click:" + CLASS_BUTTONS[k], f"pick:{unit - CLASS_START[k]}", "click:" + CATEGORY_BUTTONS[c - 1]]
            for order in ("asc", "desc"):
                actions += [f"sort:{column}", f"dump:{folder}/sorted-{unit}-{c}-{column}-{order}.json"]
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        run = subprocess.run([ARGS.viewer, "--game-dir", ARGS.game_dir, "--do", ",".join(actions)], env=env,
                             capture_output=True, text=True)
        if run.returncode != 0:
            raise AssertionError(f"the viewer's batch run ended with {run.returncode}: {run.stderr}")
        return {path.stem: json.loads(path.read_text(encoding="utf-8")) for path in folder.glob("*.json")}

    @classmethod
    def wait_ready(cls, timeout=20):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            # Drawn, and its pictures loaded (they come after the drawing).
            if cls.driver.execute_script("return document.documentElement.dataset.ready === '1' && "
                                         "[...document.images].every((image) => image.complete)"):
                return
            time.sleep(0.01)
        raise AssertionError("the page did not draw its view for " + cls.driver.current_url)

    def go(self, fragment):
        """Changes the fragment as a link would, and waits for the view."""
        if fragment and self.driver.execute_script("return location.hash") == fragment:
            # The same fragment again would change nothing, and nothing would be drawn.
            self.go("#item/0" if fragment != "#item/0" else "#item/1")
        self.driver.execute_script("document.documentElement.dataset.ready = '0'; location.hash = arguments[0];",
                                   fragment)
        self.wait_ready()

    def open_cold(self, fragment):
        """A new page load straight onto a view, as a bookmark opens it."""
        self.driver.get("about:blank")
        self.driver.get(self.base + fragment)
        self.wait_ready()

    def history(self, step):
        self.driver.execute_script("document.documentElement.dataset.ready = '0';")
        step()
        self.wait_ready()

    def follow(self, element):
        self.driver.execute_script("document.documentElement.dataset.ready = '0';")
        element.click()
        self.wait_ready()

    def table(self, table_id="item-table"):
        return self.driver.execute_script(READ_TABLE + "return window.readTableForTest(arguments[0]);", table_id)

    def tables(self, fragments, table_id="item-table", items_only=False):
        """The tables of many views, read in the page: one call instead of a few per view
        (only the rows' items when items_only)."""
        self.go("#item/0")
        self.driver.execute_script(READ_TABLE)
        visit = self.driver.execute_async_script(VISIT_VIEWS, fragments, table_id, items_only)
        self.assertIsNone(visit["error"])
        self.assertEqual(len(visit["read"]), len(fragments))
        return visit["read"]

    @staticmethod
    def page_titles(window_titles):
        """The window's titles as the page shows them: its icon column, untitled in the window, says what it is."""
        return ["Icon No." if c == ICON_COLUMN else title for c, title in enumerate(window_titles)]

    def assert_same_as_window(self, page, dump, what):
        grid = dump["grid"]
        self.assertTrue(page["headerCells"], what)
        self.assertEqual(page["titles"], self.page_titles([cell["text"] for cell in grid["cells"][0]]), what + ": titles")
        self.assertEqual([row["item"] for row in page["rows"]], [info["item"] for info in grid["rows_info"]],
                         what + ": rows")
        for r, (row, window_row) in enumerate(zip(page["rows"], grid["cells"][1:])):
            for c, (cell, window_cell) in enumerate(zip(row["cells"], window_row)):
                where = f"{what}, row {r}, column {c}"
                self.assertEqual(cell["lines"], lines_of(window_cell["text"]), where)
                bitmap = window_cell["bitmap"]
                if bitmap is None or bitmap["width"] == 0:
                    self.assertEqual(cell["images"], [], where)
                    continue
                self.assertEqual(len(cell["images"]), 1, where)
                image = cell["images"][0]
                self.assertEqual((image["width"], image["height"]), (bitmap["width"], bitmap["height"]), where)
                if c == 0 and row["item"] >= 0:
                    item = self.items[row["item"]]
                    self.assertEqual(image["icon"], item["icon"], where)
                    self.assertEqual(image["alt"], item["name"], where)
            self.assertEqual(len(row["cells"]), len(window_row), what)

    # ---- every view the window has

    def test_unit_views_match_the_window(self):
        self.assertEqual(len([k for k in self.dumps if k.startswith("unit-")]), UNITS * CATEGORIES)
        views = [(unit, c) for unit in range(UNITS) for c in range(1, CATEGORIES + 1)]
        for (unit, c), page in zip(views, self.tables([f"#unit/{unit}/{c}" for unit, c in views])):
            self.assert_same_as_window(page, self.dumps[f"unit-{unit}-{c}"], f"#unit/{unit}/{c}")
        # The unit list, the picture and the tabs are the window's too.
        for unit in range(UNITS):
            c = unit % CATEGORIES + 1
            dump = self.dumps[f"unit-{unit}-{c}"]
            what = f"#unit/{unit}/{c}"
            self.go(what)
            shown = self.driver.execute_script(
                "return {list: [...document.querySelectorAll('.unit-list a')].map((a) => a.textContent),"
                " current: document.querySelector('.unit-list a[aria-current]').textContent,"
                " picture: !!document.querySelector('img.unit-picture'),"
                " tabs: [...document.querySelectorAll('.class-tabs img.glyph, .category-tabs img.glyph')]"
                "   .sort((a, b) => a.closest('.class-tabs') ? (b.closest('.class-tabs') ? 0 : -1) : (b.closest('.class-tabs') ? 1 : 0))"
                "   .map((i) => [i.alt, i.width, i.height])}")
            self.assertEqual(shown["list"], dump["unit_list"]["items"], what)
            self.assertEqual(shown["current"], dump["unit_list"]["items"][dump["unit_list"]["index"]], what)
            self.assertEqual(shown["picture"], dump["picture"]["width"] > 0, what)
            buttons = {b["name"]: b for b in dump["buttons"]}
            sizes = [[buttons[n]["width"], buttons[n]["height"]] for n in CLASS_BUTTONS + CATEGORY_BUTTONS]
            self.assertEqual([t[1:] for t in shown["tabs"]], sizes, what + ": the tabs are the window's buttons")

    def test_start_page_is_the_first_view(self):
        self.open_cold("")
        self.assert_same_as_window(self.table(), self.dumps["unit-0-1"], "index.html")

    # ---- sort, filters, compare

    def test_sort_follows_the_window(self):
        for unit, c, column in SORTED_VIEWS:
            self.go(f"#unit/{unit}/{c}")
            for order in ("asc", "desc"):
                header = self.driver.find_elements(By.CSS_SELECTOR, "#item-table thead th a")[column]
                if order == "asc":
                    self.follow(header)
                else:
                    # The keyboard stayed on the title it sorted by: Enter again turns the order round.
                    self.driver.execute_script("document.documentElement.dataset.ready = '0';")
                    self.driver.switch_to.active_element.send_keys(Keys.ENTER)
                    self.wait_ready()
                dump = self.dumps[f"sorted-{unit}-{c}-{column}-{order}"]
                self.assertEqual(dump["sort"], {"column": column, "descending": order == "desc"})
                self.assert_same_as_window(self.table(), dump, f"#unit/{unit}/{c} sorted by {column} {order}")
            # Another category shows the tech-level order again.
            self.follow(self.driver.find_element(By.CSS_SELECTOR, f".category-tabs a[href='#unit/{unit}/{c % 7 + 1}']"))
            self.assert_same_as_window(self.table(), self.dumps[f"unit-{unit}-{c % 7 + 1}"], "after a sort")

    def expected_matches(self, query, c):
        """The items of category c that zarntool's own reading of the query finds (mounts), in file order."""
        run = subprocess.run([ARGS.tool, "--game-dir", ARGS.game_dir, "--format", "json", "mounts", query],
                             capture_output=True)
        if run.returncode == 1:
            return []
        self.assertEqual(run.returncode, 0, run.stderr)
        name = CATEGORY_NAMES[c - 1]
        return [m["item"]["index"] for m in json.loads(run.stdout) if m["item"]["category"] == name]

    def test_find_filter_takes_every_query_shape(self):
        weapon = next(i for i in self.items if i["category"] == "weapon" and len(i["name"]) > 3)
        same_code = weapon["code"]
        queries = [
            (4, "#" + str(weapon["index"])),                 # a record index
            (4, "0x%04X" % same_code),                       # an item code, hexadecimal
            (4, str(same_code)),                             # and decimal
            (4, weapon["sprite"].replace(".XPF", "").lower()),  # the icon's sprite name, any case
            (4, weapon["name"][1:3]),                        # part of a name
            (4, "MK.II"),                                    # case folded
            (7, "ﾓｼﾞｭｰﾙ"),                                   # half-width katakana find full-width ones
            (1, "#999999"),                                  # nothing
        ]
        for c, query in queries:
            expected = self.expected_matches(query, c)
            self.go(f"#items/{c}")
            box = self.driver.find_element(By.ID, "q")
            box.clear()
            box.send_keys(query)
            self.driver.execute_script("document.documentElement.dataset.ready = '0';")
            box.send_keys(Keys.ENTER)
            self.wait_ready()
            shown = [row["item"] for row in self.table()["rows"]]
            self.assertEqual(shown, expected, f"find {query!r} in category {c}")
            # Kept in the fragment, so the address alone draws it again.
            fragment = self.driver.execute_script("return location.hash")
            self.assertIn("q=" + urllib.parse.quote(query, safe=""), fragment)
        self.assertTrue(any(self.expected_matches(q, c) for c, q in queries[:6]), "the queries find something")

    def test_range_filters_and_sort_in_the_fragment(self):
        c, column = 4, 3
        self.go(f"#items/{c}")
        everything = self.table()
        values = [first_number("".join(row["cells"][column]["lines"])) for row in everything["rows"]]
        numbers = sorted(v for v in values if v is not None)
        low, high = numbers[len(numbers) // 4], numbers[3 * len(numbers) // 4]
        self.go(f"#items/{c}?sort={column}&desc=1&min{column}={low:g}&max{column}={high:g}")
        page = self.table()
        expected = [row["item"] for row, v in zip(everything["rows"], values) if v is not None and low <= v <= high]
        shown = [row["item"] for row in page["rows"]]
        self.assertEqual(sorted(shown), sorted(expected))
        self.assertLess(len(shown), len(everything["rows"]))
        got = [first_number("".join(row["cells"][column]["lines"])) for row in page["rows"]]
        self.assertEqual(got, sorted(got, reverse=True), "descending by the column")
        # A header click keeps the filters and turns the order round.
        self.follow(self.driver.find_elements(By.CSS_SELECTOR, "#item-table thead th a")[column])
        again = [row["item"] for row in self.table()["rows"]]
        self.assertEqual(sorted(again), sorted(expected))
        self.assertIn(f"min{column}=", self.driver.execute_script("return location.hash"))

    def test_compare_is_zarntools_comparison_with_the_units_after_the_name(self):
        for units, c in [((0, 15), 1), ((0, 34), 2), ((3, 4, 40), 4), ((25, 26, 27, 44), 7), ((44, 0, 15, 30), 4)]:
            self.go(f"#compare/{','.join(map(str, units))}/{c}")
            page = self.table("compare-table")
            # The catalogue's own comparison, rows and flags, through zarntool.
            run = subprocess.run([ARGS.tool, "--game-dir", ARGS.game_dir, "--format", "json", "compare",
                                  *map(str, units), "--category", str(c)], check=True, capture_output=True)
            compared = json.loads(run.stdout)["categories"][CATEGORY_NAMES[c - 1]]
            self.assertEqual([row["item"] for row in page["rows"]], [r["item"]["index"] for r in compared],
                             f"{units} in {c}")
            unit_columns = slice(NAME_COLUMN + 1, NAME_COLUMN + 1 + len(units))
            for row, expected in zip(page["rows"], compared):
                flags = row["cells"][unit_columns]
                self.assertEqual([f["unit"] for f in flags], list(units))
                self.assertEqual([f["mounts"] for f in flags], expected["mounts"])
                self.assertEqual([f["lines"] for f in flags], [["yes"] if m else ["NO"] for m in expected["mounts"]],
                                 "the window's words")
                self.assertEqual(row["differs"], not all(expected["mounts"]))
            names = [self.dumps[f"unit-{u}-{c}"]["unit_list"]["items"][self.dumps[f"unit-{u}-{c}"]["unit_list"]["index"]]
                     for u in units]
            titles = self.page_titles([cell["text"] for cell in self.dumps[f"unit-0-{c}"]["grid"]["cells"][0]])
            self.assertEqual(page["titles"], titles[:NAME_COLUMN + 1] + names + titles[NAME_COLUMN + 1:])

    def test_compare_with_another_unit_is_the_windows_choice(self):
        # The next unit of the class, or the one before it for the last of the class.
        for unit in [0, 13, 14, 15, 24, 34, 35, 44]:
            end = next(e for e in CLASS_START[1:] if unit < e)
            partner = unit + 1 if unit + 1 < end else unit - 1
            self.go(f"#unit/{unit}/3")
            link = self.driver.find_element(By.LINK_TEXT, "Compare with another unit")
            self.assertEqual(link.get_attribute("href").split("#")[1], f"compare/{unit},{partner}/3")

    # ---- what a person types, read as the C++ reads it

    def test_typed_text_is_read_as_the_table_of_cases_says(self):
        check_typed_text(self, self.driver)

    def test_comparisons_and_bounds_follow_the_tables_of_cases(self):
        compared = json.loads((RULES_DIR / "compared-items.json").read_text(encoding="utf-8"))["cases"]
        bounds = json.loads((RULES_DIR / "bound-filter.json").read_text(encoding="utf-8"))["cases"]
        builds = json.loads((RULES_DIR / "build-picks.json").read_text(encoding="utf-8"))["cases"]
        read = self.driver.execute_script("""
            const [compared, bounds, builds] = arguments;
            const R = window.ZarnRules;
            return {rows: compared.map((c) => R.comparedItems(c.lists, (item) => c.levels[item])),
                    within: bounds.map((c) => R.withinBounds(c.first, R.bound(c.min), R.bound(c.max))),
                    after: builds.map((c) => R.buildAfter(0, c.picks, c.add))};""",
                                          compared, bounds, builds)
        self.assertGreater(len(compared), 5)
        self.assertGreater(len(bounds), 5)
        self.assertGreater(len(builds), 5)
        for case, rows in zip(compared, read["rows"]):
            self.assertEqual(rows, case["rows"], case)
        for case, within in zip(bounds, read["within"]):
            self.assertEqual(within, case["within"], case)
        for case, after in zip(builds, read["after"]):
            self.assertEqual(after, case["after"], case)
        # The four units a comparison takes at most, each a choice of the form.
        self.go("#compare/0,1,2,3/4")
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "#compare-form select")), 4)
        units = {td.get_attribute("data-unit") for td in self.driver.find_elements(By.CSS_SELECTOR, "#compare-table td[data-unit]")}
        self.assertEqual(units, {"0", "1", "2", "3"})

    def test_texts_that_only_look_like_an_index_or_code_search_the_names(self):
        weapon = next(i for i in self.items if i["category"] == "weapon")
        for text in ["#1x", "0xZZ", weapon["name"]]:
            expected = self.expected_matches(text, 4)
            self.go("#items/4?q=" + urllib.parse.quote(text, safe=""))
            self.assertEqual([row["item"] for row in self.table()["rows"]], expected, text)
        self.assertTrue(self.expected_matches(weapon["name"], 4), "a name finds its item")

    def test_bounds_take_an_exponent_and_refuse_hexadecimal(self):
        c, column = 4, 3
        self.go(f"#items/{c}")
        everything = self.table()["rows"]
        self.go(f"#items/{c}?min{column}=1e0&max{column}=1e6")
        with_exponent = [row["item"] for row in self.table()["rows"]]
        self.go(f"#items/{c}?min{column}=1&max{column}=1000000")
        self.assertEqual(with_exponent, [row["item"] for row in self.table()["rows"]])
        self.assertGreater(len(with_exponent), 0)
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, ".count")), 1, "a count beside good bounds")
        self.go(f"#items/{c}?min{column}=0x10")
        self.assertEqual(self.table()["rows"], [], "a malformed bound leaves no row")
        notice = self.driver.find_element(By.CSS_SELECTOR, ".notice").text
        self.assertIn('"0x10" is not a number', notice)
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, ".count"), [], "the error alone, no count of no rows")
        self.assertGreater(len(everything), 0)

    def test_a_unit_compared_with_itself_is_its_own_table(self):
        views = [(unit, c) for unit in range(UNITS) for c in range(1, CATEGORIES + 1)]
        pages = self.tables([f"#compare/{unit},{unit}/{c}" for unit, c in views], "compare-table", items_only=True)
        for (unit, c), items in zip(views, pages):
            window = [info["item"] for info in self.dumps[f"unit-{unit}-{c}"]["grid"]["rows_info"] if info["item"] >= 0]
            self.assertEqual(items, window, f"#compare/{unit},{unit}/{c}")
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, "#compare-table tr[data-differs]"), [])

    # ---- quality: paper, narrow screens, names, filters

    def test_print_puts_every_column_on_the_page(self):
        # A4 landscape less the page's margins, at the browser's 96 dots per inch.
        page_width = round((297 - 2 * 10) / 25.4 * 96)
        self.driver.set_window_size(page_width, 900)
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print", "features": []})
        try:
            for fragment in [f"#unit/{u}/{c}" for u, c in [(15, 4), (15, 7), (0, 6), (40, 3)]] + ["#compare/0,15,30,44/4"]:
                self.go(fragment)
                box = self.driver.execute_script("""
                    const table = document.querySelector('table');
                    return {right: table.getBoundingClientRect().right, width: document.documentElement.clientWidth,
                            nav: getComputedStyle(document.querySelector('.site-header')).display};""")
                self.assertLessEqual(box["right"], box["width"], fragment + ": a column past the page's edge")
                self.assertEqual(box["nav"], "none", fragment)
                icons = self.driver.execute_script(
                    "return [...document.querySelectorAll('td.icon img')].map((i) => i.getBoundingClientRect().height);")
                self.assertTrue(icons, fragment)
                self.assertGreaterEqual(min(icons), 48, fragment + ": a printed item icon too small to tell")
        finally:
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "", "features": []})
            self.driver.set_window_size(1280, 900)

    def test_unit_names_never_break_inside_a_name(self):
        # Each name on one line, at the side's two columns and on a narrow screen;
        # one that does not fit whole ends in an ellipsis and has the whole name as its title.
        long_name_class_seen = False
        for width in (1280, 400):
            self.driver.set_window_size(width, 900)
            try:
                for first in CLASS_START[:4]:
                    fragment = f"#unit/{first}/1"
                    self.go(fragment)
                    links = self.driver.execute_script("""
                        return [...document.querySelectorAll('.unit-list a')].map((a) => ({
                          text: a.textContent, title: a.title, height: a.getBoundingClientRect().height,
                          line: parseFloat(getComputedStyle(a).lineHeight), cut: a.scrollWidth > a.clientWidth,
                          left: a.getBoundingClientRect().left}));""")
                    self.assertTrue(links, fragment)
                    for link in links:
                        where = f"{fragment} at {width} px: {link['text']}"
                        self.assertLess(link["height"], 1.5 * link["line"], where + " breaks onto a second line")
                        self.assertEqual(link["title"], link["text"], where)
                    names = [link["text"] for link in links]
                    if any(len(name) > 8 and not name.isascii() for name in names):
                        long_name_class_seen = True
                        self.assertEqual(len({round(link["left"]) for link in links}), 1,
                                         f"{fragment}: a long name puts the list in one column")
            finally:
                self.driver.set_window_size(1280, 900)
        self.assertTrue(long_name_class_seen, "the demo has a class with a long unit name")

    def test_a_narrow_screen_shows_the_table_first(self):
        self.driver.set_window_size(400, 800)
        try:
            self.go("#unit/2/4")
            tops = self.driver.execute_script("""
                const top = (selector) => document.querySelector(selector).getBoundingClientRect().top;
                return {table: top('#item-table'), list: top('.unit-list'), picture: top('.unit-picture'),
                        viewport: window.innerHeight};""")
            self.assertLess(tops["table"], tops["list"])
            self.assertLess(tops["table"], tops["picture"])
            self.assertLess(tops["table"], tops["viewport"], "the table starts on the first screen")
        finally:
            self.driver.set_window_size(1280, 900)
        # Where there is room, the list and picture stand beside the table, on its left.
        self.go("#unit/3/4")
        side = self.driver.execute_script("""
            const box = (selector) => document.querySelector(selector).getBoundingClientRect();
            return {list: box('.unit-list').left, table: box('#item-table').left};""")
        self.assertLess(side["list"], side["table"])

    def test_names_are_links_in_japanese_and_a_missing_icon_says_so(self):
        self.assertEqual(self.driver.execute_script("return document.documentElement.lang"), "en")
        self.go("#unit/15/4")
        names = self.driver.execute_script("""
            return [...document.querySelectorAll('#item-table tbody tr')].filter((tr) => tr.dataset.item >= 0)
              .map((tr) => { const a = tr.cells[arguments[0]].querySelector('a');
                             return {item: Number(tr.dataset.item), href: a && a.getAttribute('href'),
                                     lang: tr.cells[arguments[0]].lang}; });""", NAME_COLUMN)
        self.assertTrue(names)
        for name in names:
            self.assertEqual(name["href"], f"#item/{name['item']}")
            self.assertEqual(name["lang"], "ja")
        self.assertTrue(self.driver.execute_script(
            "return [...document.querySelectorAll('.unit-list a')].every((a) => a.lang === 'ja')"))
        # An item whose icon the game lacks says so in words: the data of one
        # item is changed in the page as zarntool writes it for a missing icon.
        item = next(i for i in self.items if i["category"] == "weapon")["index"]
        self.go("#items/4")
        self.driver.execute_script("""
            const [item] = arguments;
            window.ZARN_DATA.items[item].image = null;
            window.ZARN_DATA.categories[3].rows[item].icons[0] = null;""", item)
        for fragment, selector in [("#items/4?sort=0", f"#item-table tr[data-item='{item}'] td.icon"),
                                   (f"#item/{item}", "h1")]:
            self.go(fragment)
            self.assertIn("no icon", self.driver.find_element(By.CSS_SELECTOR, selector).text, fragment)
        self.driver.get(self.base)  # the page's own data again
        self.wait_ready()

    def test_names_overlay_shows_both_names_keeps_the_switch_and_searches_both(self):
        # The site as it was has no switch; the demo's English overlay makes a second site.
        self.assertIsNone(self.driver.execute_script("return document.getElementById('game-names-only')"))
        overlay = Path(ARGS.game_dir) / "names-en.tsv"
        site = self.work / "site-names"
        subprocess.run([ARGS.tool, "--game-dir", ARGS.game_dir, "--names", str(overlay), "site", str(site)], check=True,
                       capture_output=True)
        items = json.loads(subprocess.run([ARGS.tool, "--game-dir", ARGS.game_dir, "--names", str(overlay), "--format",
                                           "json", "items"], check=True, capture_output=True).stdout)
        read_names = """
            return [...document.querySelectorAll('#item-table tbody tr')].filter((tr) => tr.dataset.item >= 0)
              .map((tr) => ({item: Number(tr.dataset.item),
                             spans: [...tr.cells[arguments[0]].querySelectorAll('span[lang]')]
                                      .map((span) => [span.lang, span.textContent])}));"""
        try:
            self.driver.get(site.joinpath("index.html").as_uri() + "#unit/0/1")
            self.wait_ready()
            rows = self.driver.execute_script(read_names, NAME_COLUMN)
            self.assertTrue(rows)
            for row in rows:
                item = items[row["item"]]
                self.assertEqual(row["spans"], [["en", item["translated_name"]], ["ja", item["name"]]])
            unit_list = self.driver.execute_script(
                "return [...document.querySelectorAll('.unit-list a')][0].querySelectorAll('span[lang]').length")
            self.assertEqual(unit_list, 2)
            # Search in both languages.
            english = items[rows[0]["item"]]["translated_name"]
            for query in (english.upper(), items[rows[0]["item"]]["name"]):
                self.go("#items/1?q=" + urllib.parse.quote(query))
                found = self.driver.execute_script(
                    "return [...document.querySelectorAll('#item-table tbody tr')].map((tr) => Number(tr.dataset.item))")
                self.assertIn(rows[0]["item"], found, query)
            # The Misc table's command captions: each line's translation beside the game's line.
            commands = json.loads(subprocess.run([ARGS.tool, "--game-dir", ARGS.game_dir, "--names", str(overlay),
                                                  "--format", "json", "commands"], check=True, capture_output=True).stdout)
            self.go("#items/7")
            icon_column = self.driver.execute_script(
                "return [...document.querySelectorAll('#item-table thead th')].findIndex((th) => th.textContent === 'Icon')")
            self.assertGreater(icon_column, NAME_COLUMN)
            captioned = [row for row in self.driver.execute_script(read_names, icon_column) if row["spans"]]
            self.assertGreater(len(captioned), 10)
            for row in captioned:
                command = commands[items[row["item"]]["stats"]["command_no"]]
                expected = [span for line, text in zip(command["caption"], command["translated_name"]) if line
                            for span in (["en", text], ["ja", line])]
                self.assertEqual(row["spans"], expected, command["caption"])
            # The switch: game names only, in the fragment, kept by a followed link.
            self.go("#unit/0/1")
            self.follow(self.driver.find_element(By.ID, "game-names-only"))
            self.assertIn("names=game", self.driver.execute_script("return location.hash"))
            rows = self.driver.execute_script(read_names, NAME_COLUMN)
            self.assertTrue(all(row["spans"] == [["ja", items[row["item"]]["name"]]] for row in rows), rows)
            self.follow(self.driver.find_element(By.CSS_SELECTOR, ".unit-list li:nth-child(2) a"))
            self.assertEqual(self.driver.execute_script("return location.hash"), "#unit/1/1?names=game")
            self.assertTrue(self.driver.execute_script("return document.getElementById('game-names-only').checked"))
            # Opened cold from such an address, too.
            self.open_cold_at(site, "#items/1?names=game")
            self.assertTrue(self.driver.execute_script("return document.getElementById('game-names-only').checked"))
            self.assertEqual(self.driver.execute_script(
                "return document.querySelectorAll('#item-table span[lang=\"en\"]').length"), 0)
        finally:
            self.driver.get(self.base)  # the suite's own site again
            self.wait_ready()

    def open_cold_at(self, site, fragment):
        self.driver.get("about:blank")
        self.driver.get(site.joinpath("index.html").as_uri() + fragment)
        self.wait_ready()

    def test_an_unknown_view_marks_no_tab(self):
        # A comparison takes two to four units.
        for fragment in ["#nonsense", "#unit/99/1", "#items/9", "#compare/0/1", "#compare/0,1,2,3,4/1"]:
            self.go(fragment)
            self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, ".site-nav a[aria-current]"), [], fragment)
            self.assertIn("No such view", self.driver.find_element(By.TAG_NAME, "h1").text)
        self.go("#items/2")
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, ".site-nav a[aria-current]")), 1)

    def test_filters_are_for_statistics_and_fit_in_two_lines(self):
        # A small desktop screen.
        self.driver.set_window_size(1024, 768)
        self.addCleanup(self.driver.set_window_size, 1280, 900)
        for c in range(1, CATEGORIES + 1):
            self.go(f"#items/{c}")
            layout = self.driver.execute_script("""
                const form = document.getElementById('filters');
                return {columns: [...form.querySelectorAll('.range input')].map((i) => Number(i.name.slice(3))),
                        height: form.getBoundingClientRect().height,
                        range: form.querySelector('.range').getBoundingClientRect().height};""")
            self.assertTrue(layout["columns"], c)
            self.assertTrue(all(col > NAME_COLUMN for col in layout["columns"]), c)
            self.assertLessEqual(layout["height"], 2 * layout["range"] + 16, f"category {c}: the filters take more than two lines")

    # ---- links, history, keyboard

    def test_item_links_and_history(self):
        item = next(i for i in self.items if len(i["units"]) >= 2)
        self.go(f"#item/{item['index']}")
        links = self.driver.find_elements(By.CSS_SELECTOR, "#item-units a")
        category = ["engine", "power", "computer", "weapon", "armor", "sensor", "misc"].index(item["category"]) + 1
        self.assertEqual([a.get_attribute("href").split("#")[1] for a in links],
                         [f"unit/{u}/{category}" for u in item["units"]])
        self.follow(links[1])
        self.assertIn(item["index"], [row["item"] for row in self.table()["rows"]])
        self.history(self.driver.back)
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "#item-units a")), len(item["units"]))
        self.history(self.driver.forward)
        self.assertEqual(self.driver.execute_script("return location.hash"), f"#unit/{item['units'][1]}/{category}")
        # A bookmark opened cold: a new page load straight onto a filtered view.
        self.open_cold("#items/4?q=%23" + str(next(i["index"] for i in self.items if i["category"] == "weapon")))
        self.assertEqual(len(self.table()["rows"]), 1)
        self.open_cold("#unit/44/7")
        self.assert_same_as_window(self.table(), self.dumps["unit-44-7"], "#unit/44/7 opened cold")

    def test_keyboard_reaches_a_tab(self):
        self.open_cold("#unit/0/1")
        target = "#unit/0/4"
        for _ in range(60):
            ActionChains(self.driver).send_keys(Keys.TAB).perform()
            active = self.driver.switch_to.active_element
            if active.get_attribute("href") and active.get_attribute("href").endswith(target):
                break
        else:
            self.fail("Tab never reached the weapon tab")
        outline = self.driver.execute_script("return getComputedStyle(document.activeElement).outlineStyle")
        self.assertNotEqual(outline, "none", "focus is visible")
        self.driver.execute_script("document.documentElement.dataset.ready = '0';")
        active.send_keys(Keys.ENTER)
        self.wait_ready()
        self.assertEqual(self.driver.execute_script("return location.hash"), target)
        self.assert_same_as_window(self.table(), self.dumps["unit-0-4"], "after Tab and Enter")
        # The keyboard is still on the tab it pressed, in the new view.
        self.assertEqual(self.driver.execute_script("return document.activeElement.getAttribute('href')"), target)

    # ---- what the browser saw: requests, errors, speed

    def test_zz_no_outside_request_and_no_error(self):
        # Whatever the views before this one logged as errors.
        errors = [e for e in self.driver.get_log("browser") if e["level"] in ("SEVERE", "ERROR")]
        self.assertEqual(errors, [])
        # A browser of its own that logs every request, on every kind of view.
        driver = self.browser(network_log=True)
        try:
            driver.get(self.base)
            fragments = ([f"#unit/{u}/{u % 7 + 1}" for u in range(0, UNITS, 4)] + [f"#items/{c}" for c in range(1, 8)] +
                         ["#items/7?q=%2312&sort=3&desc=1", "#item/5", "#item/312", "#compare/0,1,2/6",
                          "#compare/3,4,5,6/7", "#nonsense", "#item/99999", ""])
            for fragment in fragments:
                driver.execute_script("document.documentElement.dataset.ready = '0'; location.hash = arguments[0];",
                                      fragment)
                end = time.monotonic() + 20
                while driver.execute_script("return document.documentElement.dataset.ready") != "1":
                    self.assertLess(time.monotonic(), end, fragment)
                    time.sleep(0.01)
            time.sleep(0.5)  # the last pictures
            errors = [e for e in driver.get_log("browser") if e["level"] in ("SEVERE", "ERROR")]
            self.assertEqual(errors, [])
            requests, failed = [], []
            for entry in driver.get_log("performance"):
                message = json.loads(entry["message"])["message"]
                if message["method"] == "Network.requestWillBeSent":
                    requests.append(message["params"]["request"]["url"])
                elif message["method"] == "Network.loadingFailed":
                    failed.append(message["params"])
        finally:
            driver.quit()
        self.assertEqual(failed, [])
        self.assertGreater(len(requests), 50, "the log holds the pictures' requests")
        folder = self.site.as_uri() + "/"
        self.assertEqual([url for url in requests if not url.startswith(folder)], [])
        for path in self.site.rglob("*"):
            if path.suffix in (".html", ".css", ".js"):
                text = path.read_text(encoding="utf-8")
                self.assertIsNone(re.search(r"https?:|(?:src|href)=\"//|url\(\s*['\"]?//", text), path.name)

    def test_zz_drawing_a_view_costs_little_more_than_static_html(self):
        # Every item of each category, drawn after a fragment change, against
        # the browser laying out the same table given as HTML; both end with a
        # forced layout. Each is the least of a few
        # rounds: other work on the machine only ever adds time.
        rounds = 5
        fragments = [f"#items/{c}" + ("?sort=1" if r % 2 else "") for r in range(rounds) for c in range(1, 8)]
        self.go("#item/0")
        result = self.driver.execute_async_script("""
            const [fragments, rounds, done] = arguments;
            const view = document.getElementById('view');
            const drawn = [], statics = [];
            let next = 0;
            // Each drawing is followed at once by the static layout of its table,
            // so that both meet the machine in the same state.
            const measure = () => {
              void view.offsetHeight;
              // From the page's own mark at the start of its drawing: the time
              // the browser takes to deliver the change is not the page's.
              const marks = performance.getEntriesByName('zarn-draw');
              drawn.push(performance.now() - marks[marks.length - 1].startTime);
              performance.clearMarks('zarn-draw');
              const html = document.getElementById('item-table').parentNode.outerHTML;
              const box = document.createElement('div');
              document.body.appendChild(box);
              void document.body.offsetHeight;
              const t0 = performance.now();
              box.innerHTML = html;
              void box.offsetHeight;
              statics.push(performance.now() - t0);
              box.remove();
              if (++next < fragments.length) return setTimeout(go, 0);
              window.removeEventListener('hashchange', measure);
              done({drawn, statics});
            };
            const go = () => { location.hash = fragments[next]; };
            window.addEventListener('hashchange', measure);
            go();
        """, fragments, rounds)
        views = len(fragments) // rounds
        least = lambda times: sum(min(times[v::views]) for v in range(views))
        drawn, statics = least(result["drawn"]), least(result["statics"])
        ratio = drawn / statics
        if os.environ.get("ZARN_BENCH_DETAIL"):
            print([round(x) for x in result["drawn"]], [round(x) for x in result["statics"]])
        print(f"\nbench: drawing a view after a fragment change / laying out the same table as static HTML = "
              f"{ratio:.2f} (target <= 2; {drawn:.1f} ms / {statics:.1f} ms, the least of {rounds} rounds of "
              f"{views} views)", flush=True)
        # The target is the printed figure's; the assertion keeps a margin for a
        # shared machine, where other work has been seen to take this to 2.7,
        # and still fails on a drawing that costs a multiple of the layout.
        self.assertLessEqual(ratio, 2.0 * 1.5)

    # ---- pictures for the README (only when asked)

    # ---- builds

    def test_a_build_is_drawn_from_the_build_record_and_rows_add_to_it(self):
        picks = [5, 13, 27, 60, 125, 135, 186]
        record = json.loads(subprocess.run([ARGS.tool, "--game-dir", ARGS.game_dir, "--format", "json", "build", "18",
                                            *[f"#{i}" for i in picks]], check=True, capture_output=True).stdout)
        # Without the model, the picks and no number of the page's own making.
        self.go("#build/18/" + ",".join(map(str, picks)))
        slots = self.driver.execute_script("""
            return [...document.querySelectorAll('#build-table tbody tr')].map((tr) => tr.dataset.item || null);""")
        self.assertEqual(slots, [str(i) for i in picks])
        self.assertIn("zarntool build 18 #5 #13", self.driver.find_element(By.ID, "build-no-summary").text)
        # With it (the catalogue page hands the model's record), exactly the record.
        self.driver.execute_script("window.ZARN_BUILD = ((r) => () => r)(arguments[0]); location.hash = '#unit/0/1';", record)
        self.wait_ready()
        self.go("#build/18/" + ",".join(map(str, picks)))
        summary = self.driver.execute_script("""
            return {energy: document.getElementById('build-energy').textContent,
                    level: document.getElementById('build-tech-level').textContent,
                    rows: [...document.querySelectorAll('#build-summary tbody tr')].map((tr) =>
                        [...tr.cells].map((td) => td.textContent))};""")
        self.assertEqual(summary["energy"], record["energy"]["text"])
        self.assertEqual(summary["level"], str(record["tech_level"]))
        self.assertEqual(summary["rows"], [[s["title"], str(s["value"]), " ".join(s["categories"])] for s in record["sums"]])
        self.driver.execute_script("delete window.ZARN_BUILD;")
        # A row's control puts its item in, replacing that category's pick; the table reads as the window's.
        self.go("#unit/18/1?build=5,13")
        self.assertEqual(self.driver.execute_script(
            "return document.querySelector('#item-table tbody tr .add-build').textContent;"), "")
        add = self.driver.find_element(By.CSS_SELECTOR, '#item-table tr[data-item="2"] .add-build')
        self.assertEqual(add.get_attribute("href").split("#")[1], "build/18/2,13")
        # A pick the unit cannot mount, or a second of one category, is said, never dropped.
        self.go("#build/18/0,5")
        text = self.driver.find_element(By.ID, "build-table").text
        self.assertIn("two engine items", text)
        self.assertIn("cannot mount", text)

    def test_a_build_follows_dark_mode_print_and_a_narrow_screen(self):
        fragment = "#build/18/5,13,27,60,125,135,186"
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                                    {"features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        try:
            self.go(fragment)
            background = self.driver.execute_script("return getComputedStyle(document.body).backgroundColor;")
            self.assertLess(sum(int(v) for v in re.findall(r"\d+", background)[:3]), 200, background)
        finally:
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "", "features": []})
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print", "features": []})
        try:
            self.go(fragment)
            hidden = self.driver.execute_script("""
                return [...document.querySelectorAll('.site-header, .remove-pick')].map((e) => getComputedStyle(e).display);""")
            self.assertEqual(set(hidden), {"none"})
        finally:
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "", "features": []})
        self.driver.set_window_size(400, 800)
        try:
            self.go(fragment)
            box = self.driver.execute_script("""
                return {right: document.getElementById('build-table').getBoundingClientRect().right,
                        width: document.documentElement.clientWidth, scroll: document.documentElement.scrollWidth};""")
            self.assertLessEqual(box["right"], box["width"])
            self.assertLessEqual(box["scroll"], box["width"])
        finally:
            self.driver.set_window_size(1280, 900)

    # ---- charts

    def chart_points(self):
        return self.driver.execute_script("""
            return [...document.querySelectorAll('#view svg.zchart .pt')].map((a) => [Number(a.dataset.item),
                a.dataset.x, a.dataset.y, a.getAttribute('class'), a.querySelector('circle').getAttribute('r'),
                ...['x', 'y', 'text-anchor'].map((name) => a.querySelector('.label').getAttribute(name))]);""")

    def test_a_chart_is_zarntools_svg_with_its_numbers_beneath(self):
        import xml.etree.ElementTree as ET
        svg_ns = "{http://www.w3.org/2000/svg}"
        for c, x, y, unit in [(4, "Energy Use", "Fire Power", "18"), (4, "Tech Lv", "Fire Power", None),
                              (2, "Energy Regen", "Max Energy", "0"), (7, "Energy Use", "Eff", None)]:
            fragment = f"#chart/{c}?x={quote(x)}&y={quote(y)}" + (f"&unit={unit}" if unit else "")
            self.go(fragment)
            out = self.work / "chart.svg"
            subprocess.run([ARGS.tool, "--game-dir", ARGS.game_dir, "chart", str(c), "--x", x, "--y", y, "-o", str(out)]
                           + (["--unit", unit] if unit else []), check=True, capture_output=True)
            written = [[int(a.get("data-item")), a.get("data-x"), a.get("data-y"), a.get("class"),
                        a.find(svg_ns + "circle").get("r"), *[a.find(svg_ns + "text").get(name) for name in ("x", "y", "text-anchor")]] for a in ET.parse(out).getroot().iter(svg_ns + "a")]
            self.assertEqual(self.chart_points(), written, fragment)
            rows = self.driver.execute_script("""
                return [...document.querySelectorAll('#chart-table tbody tr')].map((tr) =>
                    [Number(tr.dataset.item), ...[...tr.cells].slice(1, 3).map((td) => td.textContent)]);""")
            self.assertEqual(rows, [p[:3] for p in written], fragment + ": the table holds the chart's numbers")
        self.go("#chart/4?x=Range&y=Fire%20Power")
        self.assertIn("No such view", self.driver.find_element(By.ID, "view").text)

    def test_a_chart_follows_dark_mode_print_and_a_narrow_screen(self):
        colour = "return getComputedStyle(document.querySelector('svg.zchart text')).fill;"
        self.go("#chart/4?unit=18")
        light = self.driver.execute_script(colour)
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                                    {"features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        try:
            self.go("#chart/5")
            self.go("#chart/4?unit=18")
            dark = self.driver.execute_script(colour)
            luminance = lambda rgb: sum(int(v) for v in re.findall(r"\d+", rgb)[:3])
            self.assertLess(luminance(light), 300, light)
            self.assertGreater(luminance(dark), 450, dark)
        finally:
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "", "features": []})
        page_width = round((297 - 2 * 10) / 25.4 * 96)
        self.driver.set_window_size(page_width, 900)
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print", "features": []})
        try:
            self.go("#chart/4?unit=18")
            box = self.driver.execute_script("""
                const svg = document.querySelector('svg.zchart').getBoundingClientRect();
                return {right: svg.right, width: document.documentElement.clientWidth,
                        form: getComputedStyle(document.querySelector('.chart-form')).display,
                        nav: getComputedStyle(document.querySelector('.site-header')).display,
                        table: document.querySelector('#chart-table').getBoundingClientRect().right};""")
            self.assertLessEqual(box["right"], box["width"])
            self.assertLessEqual(box["table"], box["width"])
            self.assertEqual((box["form"], box["nav"]), ("none", "none"))
        finally:
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "", "features": []})
            self.driver.set_window_size(1280, 900)
        self.driver.set_window_size(400, 800)
        try:
            self.go("#chart/4?unit=18")
            box = self.driver.execute_script("""
                const svg = document.querySelector('svg.zchart').getBoundingClientRect();
                return {right: svg.right, width: document.documentElement.clientWidth,
                        scroll: document.documentElement.scrollWidth};""")
            self.assertLessEqual(box["right"], box["width"])
            self.assertLessEqual(box["scroll"], box["width"], "nothing wider than the screen")
        finally:
            self.driver.set_window_size(1280, 900)

    def test_zz_screenshots(self):
        if not ARGS.shots:
            self.skipTest("no --shots folder")
        shots = Path(ARGS.shots)
        shots.mkdir(parents=True, exist_ok=True)
        self.driver.set_window_size(1180, 820)
        self.open_cold("#unit/15/7")
        self.driver.save_screenshot(str(shots / "site.png"))
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                                    {"features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        self.go("#items/4?q=mk&sort=3&desc=1")
        self.driver.save_screenshot(str(shots / "site-dark.png"))
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print", "features": []})
        self.go("#compare/0,15,30/4")
        self.driver.save_screenshot(str(shots / "site-print.png"))
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "", "features": []})
        self.driver.set_window_size(400, 800)
        self.go("#unit/2/4")
        self.driver.save_screenshot(str(shots / "site-narrow.png"))
        self.driver.set_window_size(1180, 1100)
        self.go("#build/18/5,13,27,60,125,135,186")
        self.driver.save_screenshot(str(shots / "site-build.png"))
        self.go("#chart/4?unit=18")
        self.driver.save_screenshot(str(shots / "site-chart.png"))
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print", "features": []})
        self.go("#chart/4?unit=18")
        self.driver.save_screenshot(str(shots / "site-chart-print.png"))
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "", "features": []})
        self.driver.set_window_size(1280, 900)


# The table of install pairs (ZarnDemoGen --case NAME), each written by
# site-tests.sh as CHANGES/NAME/game and its site against the demo install as
# CHANGES/NAME/site.
DIFF_CASES = ["itself", "reordered", "inserted", "renamed", "recoded", "stats", "picture", "moved", "duplicate"]

# The change tables of a view: per row its kind, item, link and changed fields' cells.
READ_CHANGES = """
return [...document.querySelectorAll('table.changes-table')].map((table) => ({
  category: Number(table.dataset.category),
  headerCells: [...table.tHead.rows[0].cells].every((th) => th.tagName === 'TH'),
  rows: [...table.tBodies[0].rows].map((tr) => ({
    change: tr.dataset.change, item: Number(tr.dataset.item),
    href: tr.querySelector('a').getAttribute('href'),
    icons: [...tr.cells[0].querySelectorAll('img')].length,
    fields: [...tr.querySelectorAll('td[data-field]')].map((td) => ({
      field: td.dataset.field, old: td.dataset.old, new: td.dataset.new, sense: td.dataset.sense, text: td.textContent,
      title: table.tHead.rows[0].cells[td.cellIndex].textContent})),
  })),
}));
"""


class ChangesTest(unittest.TestCase):
    """zarntool site --against on the table of install pairs: the change tables
    say what zarntool diff says, every link leads to a view."""

    @classmethod
    def setUpClass(cls):
        if not ARGS.changes:
            raise unittest.SkipTest("no --changes folder")
        cls.driver = SiteTest.browser(network_log=False)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def wait_ready(self):
        end = time.monotonic() + 20
        while time.monotonic() < end:
            if self.driver.execute_script("return document.documentElement.dataset.ready === '1'"):
                return
            time.sleep(0.01)
        raise AssertionError("no view drawn for " + self.driver.current_url)

    def open(self, site, fragment):
        self.driver.get("about:blank")
        self.driver.get(site.joinpath("index.html").as_uri() + fragment)
        self.wait_ready()

    def expected(self, case):
        """What zarntool diff says of the pair: the listed rows (a moved-only item is not listed)."""
        game = Path(ARGS.changes) / case / "game"
        run = subprocess.run([ARGS.tool, "--game-dir", ARGS.game_dir, "--format", "json", "diff", str(game)],
                             capture_output=True)
        self.assertIn(run.returncode, (0, 3), run.stderr)
        diff = json.loads(run.stdout)
        rows = {}
        for change in diff["items"]["changed"]:
            if change["fields"] or change["picture"] or change["units_gained"] or change["units_lost"]:
                senses = {name: "better" if name in change["better"] else "worse" if name in change["worse"] else "none"
                          for name in change["fields"]}
                fields = {name: ("" if old is None else str(old), "" if new is None else str(new), senses[name])
                          for name, (old, new) in change["fields"].items()}
                rows[("changed", change["new_index"])] = (fields, change["picture"])
        for item in diff["items"]["added"]:
            rows[("added", item["index"])] = ({}, False)
        for item in diff["items"]["removed"]:
            rows[("removed", item["index"])] = ({}, False)
        return diff, rows

    def diff_lines(self, case):
        """zarntool diff's patch notes of the pair, line by line, without their indent."""
        game = Path(ARGS.changes) / case / "game"
        run = subprocess.run([ARGS.tool, "--game-dir", ARGS.game_dir, "diff", str(game)], capture_output=True)
        self.assertIn(run.returncode, (0, 3), run.stderr)
        return {line.strip() for line in run.stdout.decode("utf-8").splitlines()}

    def test_a_changed_statistic_reads_as_the_window_shows_it(self):
        site = Path(ARGS.changes) / "stats" / "site"
        for fragment in ["#changes", "#changes/4"]:
            self.open(site, fragment)
            cells = [f for table in self.driver.execute_script(READ_CHANGES) for row in table["rows"]
                     for f in row["fields"]]
            cool = [f for f in cells if f["field"] == "cool_down"]
            self.assertEqual(len(cool), 1, fragment)
            self.assertEqual((cool[0]["title"], cool[0]["text"]), ("Cool Down", "4.75s → 4.77s (worse)"))
            # The stored numbers stay where a script reads them.
            self.assertEqual((cool[0]["old"], cool[0]["new"], cool[0]["sense"]), ("475", "477", "worse"))
        # The item's own view says the same in its section.
        self.open(site, f"#item/{self.driver.execute_script(READ_CHANGES)[0]['rows'][0]['item']}")
        section = self.driver.find_element(By.ID, "item-changes").text
        self.assertIn("Cool Down", section)
        self.assertIn("4.75s → 4.77s (worse)", section)
        self.assertNotIn("cool_down", section)
        if ARGS.shots:
            Path(ARGS.shots).mkdir(parents=True, exist_ok=True)
            self.open(site, "#changes/4")
            self.driver.save_screenshot(str(Path(ARGS.shots) / "site-changes.png"))

    def test_the_change_tables_say_what_diff_says(self):
        for case in DIFF_CASES:
            with self.subTest(case=case):
                site = Path(ARGS.changes) / case / "site"
                diff, expected = self.expected(case)
                # Only the install itself and a reorder (moves only, which no table lists) show no row.
                self.assertEqual(expected == {}, case in ("itself", "reordered"), case)
                self.open(site, "#changes")
                self.assertEqual(self.driver.execute_script("return document.title.startsWith('Changes since')"), True)
                self.assertTrue(self.driver.find_element(By.ID, "changes-summary").text)
                tables = self.driver.execute_script(READ_CHANGES)
                notes = self.diff_lines(case)
                shown = {}
                for table in tables:
                    self.assertTrue(table["headerCells"])
                    for row in table["rows"]:
                        fields = {f["field"]: (f["old"], f["new"], f["sense"]) for f in row["fields"]}
                        for f in row["fields"]:
                            # The sense in words, not by colour alone.
                            if f["sense"] != "none":
                                self.assertIn(f["sense"], f["text"])
                            # The column's title and the cell: the words of diff's patch notes.
                            self.assertIn(f"{f['title']} {f['text']}", notes)
                        shown[(row["change"], row["item"])] = (fields, row["icons"] == 2)
                        prefix = "#removed/" if row["change"] == "removed" else "#item/"
                        self.assertEqual(row["href"], f"{prefix}{row['item']}")
                self.assertEqual(shown, expected)

                # Every link of the change view leads to a view: removed items to their own.
                links = self.driver.execute_script(
                    "return [...document.querySelectorAll('#view a')].map((a) => a.getAttribute('href'))")
                for href in sorted(set(links)):
                    if not (href.startswith("#removed/") or href.startswith("#item/")):
                        continue
                    self.open(site, href)
                    self.assertNotEqual(self.driver.title.split(" — ")[0], "No such view", href)
                    if href.startswith("#removed/"):
                        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "[data-removed='1']")), 1, href)
                    elif ("changed", int(href.split("/")[1])) in expected:
                        section = self.driver.find_elements(By.CSS_SELECTOR, "#item-changes table.changes-table")
                        self.assertEqual(len(section), 1, href)
                if case == "itself":
                    self.assertEqual(expected, {})
                    self.assertEqual(diff["equal"], True)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    for name in ("--site", "--game-dir", "--viewer", "--tool", "--work"):
        parser.add_argument(name, required=True)
    parser.add_argument("--shots")
    parser.add_argument("--changes")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], "-v"] + rest)


if __name__ == "__main__":
    main()
