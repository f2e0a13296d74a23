# SPDX-License-Identifier: GPL-3.0-or-later
"""zarnv2item.html in a real browser (headless Chromium, from file://), given
game folders as a player gives them: the data it makes is zarntool site's,
its views are the static site's, #check is zarntool check's and the changes
are zarntool diff's; a damaged folder gets zarntool's message and leaves the
page able to open another; and a whole visit makes no network request. Run
by scripts/web-tests.sh, which builds the page and the installs:

  page_test.py --page FILE --tool zarntool --demo DIR --changed DIR --work DIR [--also DIR]... [--shots DIR]
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import time
import unittest
from pathlib import Path

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

ARGS = None
RULES_DIR = Path(__file__).resolve().parent.parent / "rules"
sys.path.insert(0, str(RULES_DIR))
from typed_text_cases import check_typed_text  # noqa: E402
DATA_PREFIX, DATA_SUFFIX = "window.ZARN_DATA = ", ";\n"
# Views whose tables the page and the static site must draw alike.
SAMPLE_VIEWS = ["#unit/0/1", "#unit/17/4", "#unit/40/7", "#items/4", "#items/2?sort=3&desc=1",
                "#items/1?q=%E3%82%A8%E3%83%B3%E3%82%B8%E3%83%B3", "#compare/0,15,25/6",
                "#chart/4?unit=17"]
# A view's table and lists without the pictures' addresses, which are the
# page's own (blob:) where the site has files beside it.
READ_VIEW = """
const copy = document.getElementById('view').cloneNode(true);
for (const img of copy.querySelectorAll('img')) img.removeAttribute('src');
for (const el of copy.querySelectorAll('[style]')) el.removeAttribute('style');
return copy.innerHTML;
"""
# Every picture of the view drawn from its own bytes, none left a placeholder (1 pixel).
PICTURES_SHOWN = """
const images = [...document.querySelectorAll('#view img')];
return images.length > 0 && images.every((img) => img.complete && img.naturalWidth > 1);
"""
# The moment the first view over a catalogue is drawn, taken in the page itself.
FIRST_VIEW_PROBE = """
new MutationObserver(() => {
  if (!window.zarnFirstView && window.ZARN_DATA && document.documentElement.dataset.ready === '1')
    window.zarnFirstView = performance.now();
}).observe(document, {attributes: true, subtree: true, attributeFilter: ['data-ready']});
"""


def tool(*args, check=True):
    run = subprocess.run([ARGS.tool, *args], capture_output=True, text=True)
    if check and run.returncode not in (0, 2, 3):
        raise AssertionError(f"zarntool {' '.join(args)} failed: {run.stderr}")
    return run


def make_driver(width=1280, height=900, dark=False):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    options.add_argument("--headless=new")
    # Chromium's sandbox does not run as root.
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.add_argument(f"--window-size={width},{height}")
    options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    if dark:
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                               {"features": [{"name": "prefers-color-scheme", "value": "dark"}]})
    return driver


def ready(driver, timeout=30):
    WebDriverWait(driver, timeout).until(
        lambda d: d.execute_script("return document.documentElement.dataset.ready === '1'"))


def open_page(driver):
    driver.get(Path(ARGS.page).resolve().as_uri())
    ready(driver)


def give_folder(driver, folder, input_id="game-folder"):
    """A folder given to the page's input, as chromedriver fills a webkitdirectory input."""
    driver.find_element(By.ID, input_id).send_keys(str(Path(folder).resolve()))


def wait_opened(driver, timeout=60):
    """Waits for the catalogue or the error; returns the error's text, or None."""
    def settled(d):
        return d.execute_script(
            "const e = document.getElementById('open-error');"
            "if (!e.hidden && e.textContent) return ['error', e.textContent];"
            "if (window.ZARN_DATA && document.documentElement.dataset.ready === '1') return ['open', null];"
            "return null;")
    state = WebDriverWait(driver, timeout).until(settled)
    return state[1]


def data_text(driver, timeout=30):
    """The page's whole data as text, which it has once the charts, made after the first view, are in."""
    return WebDriverWait(driver, timeout).until(lambda d: d.execute_script("return window.ZARN_DATA_TEXT"))


def go(driver, fragment):
    driver.execute_script("document.documentElement.dataset.ready = '0'; location.hash = arguments[0];", fragment)
    ready(driver)


def requests_made(driver, page_url):
    """Every address the browser was asked to load, but the page itself and its own blobs."""
    urls = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] == "Network.requestWillBeSent":
            url = message["params"]["request"]["url"]
            if url.split("#")[0] != page_url and not url.startswith("blob:"):
                urls.append(url)
    return urls


def renderer_peak(driver):
    """The peak resident memory (VmHWM) of the browser's renderer processes, which run the page and its worker."""
    children = {}
    for stat in Path("/proc").glob("[0-9]*/stat"):
        try:
            fields = stat.read_text().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(stat.parent.name))
    peak, todo = 0, [driver.service.process.pid]
    while todo:
        pid = todo.pop()
        todo.extend(children.get(pid, []))
        try:
            if b"--type=renderer" not in Path(f"/proc/{pid}/cmdline").read_bytes():
                continue
            status = Path(f"/proc/{pid}/status").read_text()
        except OSError:
            continue
        peak += int(next(line for line in status.splitlines() if line.startswith("VmHWM:")).split()[1]) * 1024
    assert peak > 0, "the browser's renderer processes are found"
    return peak


def severe_console(driver):
    return [e for e in driver.get_log("browser") if e["level"] == "SEVERE"]


def site_data(site_dir):
    text = (Path(site_dir) / "data.js").read_text(encoding="utf-8")
    assert text.startswith(DATA_PREFIX) and text.endswith(DATA_SUFFIX), "data.js has the shape the page expects"
    return text[len(DATA_PREFIX):-len(DATA_SUFFIX)]


def without_pictures(value):
    """The data with every picture's address left out: the static site's are files, the page's blobs."""
    if isinstance(value, dict):
        return {k: without_pictures(v) for k, v in value.items()}
    if isinstance(value, list):
        return [without_pictures(v) for v in value]
    if isinstance(value, str) and (value.startswith("img/") or value.startswith("blob:")):
        return "<picture>"
    return value


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        work = Path(ARGS.work)
        cls.site = work / "site"
        cls.changes_site = work / "changes-site"
        for folder in (cls.site, cls.changes_site):
            shutil.rmtree(folder, ignore_errors=True)
        tool("--game-dir", ARGS.demo, "site", str(cls.site))
        tool("--game-dir", ARGS.changed, "site", str(cls.changes_site), "--against", ARGS.demo)
        cls.driver = make_driver()
        cls.page_url = Path(ARGS.page).resolve().as_uri()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def open_demo(self):
        open_page(self.driver)
        give_folder(self.driver, ARGS.demo)
        self.assertIsNone(wait_opened(self.driver))

    def test_data_equals_zarntool_site(self):
        self.open_demo()
        page_text = data_text(self.driver)
        self.assertEqual(page_text, site_data(self.site), "the module's data is data.js's, byte for byte")
        page_data = self.driver.execute_script("return window.ZARN_DATA")
        self.assertEqual(without_pictures(page_data), without_pictures(json.loads(site_data(self.site))))

    def test_other_installs_give_zarntool_data_and_check(self):
        """The installs beside the demo (ZarnDemoGen's other cases): the same data and findings as zarntool's."""
        self.assertTrue(ARGS.also, "the suite is given other installs")
        for folder in ARGS.also:
            with self.subTest(install=Path(folder).name):
                site = Path(ARGS.work) / f"site-{Path(folder).name}"
                shutil.rmtree(site, ignore_errors=True)
                tool("--game-dir", folder, "site", str(site))
                open_page(self.driver)
                give_folder(self.driver, folder)
                self.assertIsNone(wait_opened(self.driver))
                self.assertEqual(data_text(self.driver), site_data(site))
                expected = json.loads(tool("--game-dir", folder, "--format", "json", "check").stdout)
                go(self.driver, "#check")
                self.assertEqual(self.driver.execute_script("return window.ZARN_CHECK"), expected)

    def test_views_equal_the_static_site(self):
        driver = self.driver
        site_driver = make_driver()
        try:
            site_driver.get((self.site / "index.html").resolve().as_uri())
            ready(site_driver)
            self.open_demo()
            for fragment in SAMPLE_VIEWS:
                with self.subTest(view=fragment):
                    go(driver, fragment)
                    go(site_driver, fragment)
                    page_view = driver.execute_script(READ_VIEW)
                    self.assertIn('id="', page_view)
                    self.assertEqual(page_view, site_driver.execute_script(READ_VIEW))
                    # Its pictures, made when the view asked for them, replace the placeholders.
                    if not fragment.startswith("#chart"):
                        WebDriverWait(driver, 10).until(lambda d: d.execute_script(PICTURES_SHOWN))
                    # Reading their entries is no opening: the bar stays hidden.
                    self.assertTrue(driver.execute_script("return document.getElementById('open-progress').hidden"))
        finally:
            site_driver.quit()

    def test_a_chart_view_before_the_charts_came(self):
        """The charts are made after the first view: a chart view opened first, or asked for at once, waits for
        them and is then the static site's."""
        driver = self.driver
        site_driver = make_driver()
        try:
            site_driver.get((self.site / "index.html").resolve().as_uri() + "#chart/2?unit=3")
            ready(site_driver)
            expected = site_driver.execute_script(READ_VIEW)
            self.assertIn("<svg", expected)
            driver.get(self.page_url + "#chart/2?unit=3")
            ready(driver)
            give_folder(driver, ARGS.demo)
            self.assertIsNone(wait_opened(driver))
            self.assertEqual(driver.execute_script(READ_VIEW), expected)
            # Asked for in the moment the catalogue is shown, before the charts can have come.
            open_page(driver)
            driver.execute_script("""
                new MutationObserver((changes, observer) => {
                  if (window.ZARN_DATA && !window.ZARN_DATA.charts) {
                    observer.disconnect();
                    window.zarnChartsLate = true;
                    document.documentElement.dataset.ready = '0';
                    location.hash = '#chart/2?unit=3';
                  }
                }).observe(document.documentElement, {attributes: true, attributeFilter: ['data-ready']});""")
            give_folder(driver, ARGS.demo)
            WebDriverWait(driver, 30).until(lambda d: d.execute_script(
                "return location.hash.startsWith('#chart') && document.documentElement.dataset.ready === '1'"))
            self.assertTrue(driver.execute_script("return window.zarnChartsLate"), "the chart view was asked before the charts came")
            self.assertEqual(driver.execute_script(READ_VIEW), expected)
            self.assertEqual(severe_console(driver), [])
        finally:
            site_driver.quit()

    def test_overlay_gives_the_names_of_names(self):
        overlay = Path(ARGS.demo) / "names-en.tsv"
        self.assertTrue(overlay.exists(), "the demo install has its overlay")
        site = Path(ARGS.work) / "names-site"
        shutil.rmtree(site, ignore_errors=True)
        tool("--game-dir", ARGS.demo, "--names", str(overlay), "site", str(site))
        open_page(self.driver)
        self.driver.find_element(By.ID, "names-file").send_keys(str(overlay.resolve()))
        give_folder(self.driver, ARGS.demo)
        self.assertIsNone(wait_opened(self.driver))
        page_text = data_text(self.driver)
        self.assertIn('"namesLang"', page_text, "the overlay is laid over the names")
        self.assertEqual(page_text, site_data(site))

    def test_typed_text_is_read_by_the_module(self):
        """The page's script reads a query, a bound and a fold with the module's C++, by the table of cases."""
        self.open_demo()
        self.assertTrue(self.driver.execute_script("return !!window.ZARN_MODULE_RULES"),
                        "the page gives the site's script the module's readers")
        check_typed_text(self, self.driver)
        # The comparison's order, by its table of cases, from the module (the site's copy is not asked).
        compared = json.loads((RULES_DIR / "compared-items.json").read_text(encoding="utf-8"))["cases"]
        rows = self.driver.execute_script("""
            const [cases] = arguments;
            const copy = window.ZarnRules.comparedItems;
            const asked = [];
            const given = window.ZARN_MODULE_RULES.comparedItems;
            window.ZARN_MODULE_RULES.comparedItems = (lists, levelOf) => (asked.push(1), given(lists, levelOf));
            try {
              return {rows: cases.map((c) => copy(c.lists, (item) => c.levels[item])), asked: asked.length};
            } finally {
              window.ZARN_MODULE_RULES.comparedItems = given;
            }""", compared)
        self.assertEqual(rows["asked"], len(compared), "the site's script asks the module for every comparison")
        self.assertEqual(rows["rows"], [c["rows"] for c in compared])
        # And a view filters by them: a name search of the items view finds what zarntool's data folds alike.
        go(self.driver, "#items/4?q=" + "%E7%A0%B2")
        self.assertTrue(self.driver.find_elements(By.CSS_SELECTOR, "#item-table tbody tr[data-item]"))

    def test_build_summary_is_zarntool_build(self):
        """#build's summary is the BUILD record of the module's model, as zarntool build writes it, and a build
        that zarntool refuses is refused in its words."""
        driver = self.driver
        self.open_demo()
        picks = [5, 13, 27, 60, 125, 135, 186]
        expected = json.loads(tool("--game-dir", ARGS.demo, "--format", "json", "build", "18",
                                   *[f"#{i}" for i in picks]).stdout)
        self.assertTrue(expected["sums"], "the build adds something up")
        record = driver.execute_async_script(
            "const done = arguments[arguments.length - 1]; window.ZARN_BUILD(18, arguments[0]).then(done);", picks)
        self.assertEqual(record, expected)
        go(driver, "#build/18/" + ",".join(map(str, picks)))
        summary = driver.execute_script("""
            return {energy: document.getElementById('build-energy').textContent,
                    level: document.getElementById('build-tech-level').textContent,
                    rows: [...document.querySelectorAll('#build-summary tbody tr')].map((tr) =>
                        [...tr.cells].map((td) => td.textContent))};""")
        self.assertEqual(summary["energy"], expected["energy"]["text"])
        self.assertEqual(summary["level"], str(expected["tech_level"]))
        self.assertEqual(summary["rows"], [[s["title"], str(s["value"]), " ".join(s["categories"])]
                                           for s in expected["sums"]])
        self.assertEqual(driver.find_elements(By.ID, "build-no-summary"), [], "the page has the model's summary")
        # Its slots are the static site's: only the summary is the page's own.
        site_driver = make_driver()
        try:
            site_driver.get((self.site / "index.html").resolve().as_uri() + "#build/18/" + ",".join(map(str, picks)))
            ready(site_driver)
            slots = "return document.getElementById('build-table').outerHTML.replace(/ src=\"[^\"]*\"/g, '');"
            self.assertEqual(driver.execute_script(slots), site_driver.execute_script(slots))
        finally:
            site_driver.quit()
        # Refused: an item the unit cannot mount, two of one category, a text that names no item.
        for unit, parts in [(17, ["5", "60"]), (17, ["1", "2"]), (3, ["nothing"])]:
            with self.subTest(unit=unit, parts=parts):
                refused = tool("--game-dir", ARGS.demo, "build", str(unit), *[f"#{p}" for p in parts])
                self.assertEqual(refused.returncode, 2)
                words = refused.stderr.splitlines()[0].removeprefix("zarntool: build: ")
                go(driver, f"#build/{unit}/" + ",".join(parts))
                self.assertEqual(driver.find_element(By.ID, "build-refused").text, words)
        # A view asked for while a build's answer is on its way is the one shown.
        driver.execute_script("document.documentElement.dataset.ready = '0'; location.hash = '#build/18/5';"
                              "setTimeout(() => (location.hash = '#unit/2/1'), 0);")
        WebDriverWait(driver, 10).until(lambda d: d.execute_script(
            "return location.hash === '#unit/2/1' && document.documentElement.dataset.ready === '1'"))
        time.sleep(0.2)
        self.assertEqual(driver.find_elements(By.ID, "build-table"), [])
        self.assertTrue(driver.find_elements(By.ID, "item-table"))
        self.assertEqual(severe_console(driver), [])

    def test_check_is_zarntool_check(self):
        self.open_demo()
        expected = json.loads(tool("--game-dir", ARGS.demo, "--format", "json", "check").stdout)
        self.assertTrue(expected, "the demo install has findings to show")
        # The findings come after the first view: the view waits for them.
        go(self.driver, "#check")
        self.assertEqual(self.driver.execute_script("return window.ZARN_CHECK"), expected)
        rows = self.driver.find_elements(By.CSS_SELECTOR, "#view .check-table tbody tr")
        self.assertEqual(len(rows), len(expected), "one row per finding")
        shown = [r.find_element(By.TAG_NAME, "td").text for r in rows]
        self.assertEqual(sorted(shown), sorted(f["message"] for f in expected))

    def test_changes_are_zarntool_diff(self):
        driver = self.driver
        open_page(driver)
        give_folder(driver, ARGS.demo, "old-folder")
        give_folder(driver, ARGS.changed)
        self.assertIsNone(wait_opened(driver))
        expected = json.loads(tool("--game-dir", ARGS.demo, "--format", "json", "diff", ARGS.changed).stdout)
        self.assertEqual(driver.execute_script("return window.ZARN_DIFF"), expected)
        self.assertEqual(data_text(driver), site_data(self.changes_site))
        site_driver = make_driver()
        try:
            site_driver.get((self.changes_site / "index.html").resolve().as_uri())
            ready(site_driver)
            for fragment in ["#changes", "#changes/4"]:
                with self.subTest(view=fragment):
                    go(driver, fragment)
                    go(site_driver, fragment)
                    page_view = driver.execute_script(READ_VIEW)
                    self.assertIn("changes-table", page_view)
                    self.assertEqual(page_view, site_driver.execute_script(READ_VIEW))
        finally:
            site_driver.quit()

    def test_damaged_folders_give_zarntool_message_and_another_opens(self):
        work = Path(ARGS.work) / "damaged"
        shutil.rmtree(work, ignore_errors=True)
        cases = {}
        # No item file at all.
        folder = work / "no-item-file"
        shutil.copytree(ARGS.demo, folder)
        (folder / "IINF.udf").unlink()
        cases["no-item-file"] = (folder, "IINF.udf")
        # An archive cut short inside its table.
        folder = work / "truncated-archive"
        shutil.copytree(ARGS.demo, folder)
        archive = folder / "qel.dat"
        archive.write_bytes(archive.read_bytes()[:20])
        cases["truncated-archive"] = (folder, "qel.dat")
        # An item file that is not one.
        folder = work / "garbage-item-file"
        shutil.copytree(ARGS.demo, folder)
        (folder / "IINF.udf").write_bytes(b"not an item file" * 3)
        cases["garbage-item-file"] = (folder, "IINF.udf")
        driver = self.driver
        for name, (folder, file_name) in cases.items():
            with self.subTest(case=name):
                open_page(driver)
                expected = tool("--game-dir", str(folder), "info", check=False)
                self.assertNotEqual(expected.returncode, 0, "zarntool refuses the folder")
                # zarntool's line: the game's sentence, " — ", what was wrong, then what to try.
                sentence, _, rest = expected.stderr.strip().removeprefix("zarntool: ").partition(" \u2014 ")
                message = wait_after(driver, folder)
                self.assertIsNotNone(message, "the page gives a message")
                self.assertTrue(message.startswith(sentence + " \u2014 "), f"{message!r} starts with {sentence!r}")
                self.assertIn(folder.name, message)
                self.assertIn(file_name, message, "the message names the file")
                self.assertTrue(message.splitlines()[-1].startswith("Choose the game's own folder"), "then what to try")
                self.assertEqual(severe_console(driver), [], "no trap, no script error")
                # The page still opens a good folder.
                give_folder(driver, ARGS.demo)
                self.assertIsNone(wait_opened(driver))
                self.assertEqual(data_text(driver), site_data(self.site))

    def test_a_visit_makes_no_request(self):
        driver = self.driver
        driver.get_log("performance")
        self.open_demo()
        for fragment in ["#unit/3/4", "#items/7?q=a", "#item/5", "#compare/0,1/1", "#check", "#nowhere"]:
            go(driver, fragment)
        self.assertEqual(requests_made(driver, self.page_url), [])
        self.assertEqual(severe_console(driver), [])
        self.assertIn("Your files stay on this computer: nothing is sent anywhere",
                      driver.find_element(By.ID, "open-panel").text)

    def test_time_to_first_view_against_the_static_site(self):
        """From the folder chosen to the first view drawn, against the static site's first view from its
        address: each taken in the page, when the view's ready mark first goes up over a catalogue."""
        driver = self.driver
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FIRST_VIEW_PROBE})
        page_times, site_times, parts = [], [], []
        for _ in range(5):
            open_page(driver)
            # The page readies its module while the player looks for the folder.
            WebDriverWait(driver, 30).until(
                lambda d: d.execute_script("return document.documentElement.dataset.module === 'ready'"))
            give_folder(driver, ARGS.demo)
            self.assertIsNone(wait_opened(driver))
            page_times.append(driver.execute_script(
                "return window.zarnFirstView - performance.getEntriesByName('zarn-chosen')[0].startTime"))
            parts.append(driver.execute_script("return window.ZARN_TIMES"))
            driver.get((self.site / "index.html").resolve().as_uri())
            WebDriverWait(driver, 30, poll_frequency=0.01).until(lambda d: d.execute_script("return window.zarnFirstView"))
            site_times.append(driver.execute_script("return window.zarnFirstView"))
        ratio = min(page_times) / min(site_times)
        print(f"\nfirst view: the page {min(page_times):.0f} ms from the folder chosen, the static site "
              f"{min(site_times):.0f} ms from its address: {ratio:.2f} times; of the page's, the opening "
              f"{min(p['open'] for p in parts):.0f} ms, the site's data {min(p['site'] for p in parts):.0f} ms "
              f"(target: at most 2 times)", file=sys.stderr)
        # The target is 2 times; this holds the page near it, with room for a loaded machine.
        self.assertLess(ratio, 3, "the page's first view has become far slower than the static site's")
        # What the opening read: the archives' and item file's first blocks and the command table, never the
        # whole executable (the game's code, most of the install's bytes).
        install = sum(f.stat().st_size for f in Path(ARGS.demo).iterdir() if f.name != "names-en.tsv")
        executable = (Path(ARGS.demo) / "ZarnJP.exe").stat().st_size
        read = parts[0]["read"]
        print(f"the opening read {read / 2**20:.2f} MiB of the install's {install / 2**20:.2f} MiB", file=sys.stderr)
        self.assertGreater(read, 0)
        self.assertLess(read, install - executable, "the executable is read only in its command table")

    def test_peak_memory_against_the_static_site(self):
        """The page's peak memory, against the static site's showing the same view in a browser of its own,
        plus the bytes of the game's files that the page read."""
        peaks = {}
        for name in ("page", "site"):
            driver = make_driver()
            try:
                if name == "page":
                    open_page(driver)
                    give_folder(driver, ARGS.demo)
                    self.assertIsNone(wait_opened(driver))
                else:
                    driver.get((self.site / "index.html").resolve().as_uri())
                    ready(driver)
                go(driver, "#unit/17/4")
                if name == "page":
                    # The view's pictures made, and with them what they read.
                    WebDriverWait(driver, 10).until(lambda d: d.execute_script(PICTURES_SHOWN))
                    files_read = driver.execute_async_script(
                        "const done = arguments[arguments.length - 1]; window.ZARN_BYTES_READ().then(done);")
                peaks[name] = renderer_peak(driver)
            finally:
                driver.quit()
        install = sum(f.stat().st_size for f in Path(ARGS.demo).iterdir() if f.name != "names-en.tsv")
        self.assertGreater(files_read, 0)
        self.assertLess(files_read, install, "the page reads only what the view needs")
        allowed = 2 * peaks["site"] + files_read
        print(f"\npeak memory: the page {peaks['page'] / 2**20:.1f} MiB, the static site {peaks['site'] / 2**20:.1f} MiB, "
              f"the files' bytes read {files_read / 2**20:.2f} MiB: {peaks['page'] / allowed:.2f} of twice the site's "
              f"plus the bytes read (target: at most 1)", file=sys.stderr)
        self.assertLessEqual(peaks["page"], allowed)

    def test_screenshots(self):
        if not ARGS.shots:
            self.skipTest("screenshots only when asked for (--shots DIR)")
        shots = Path(ARGS.shots)
        shots.mkdir(parents=True, exist_ok=True)
        for name, width, dark in [("light", 1280, False), ("dark", 1280, True), ("narrow-400", 400, False)]:
            driver = make_driver(width=width, dark=dark)
            # A headless window is never narrower than 500 px: the page is laid out at the width asked for.
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                   {"width": width, "height": 900, "deviceScaleFactor": 1, "mobile": False})
            try:
                open_page(driver)
                driver.save_screenshot(str(shots / f"page-start-{name}.png"))
                give_folder(driver, ARGS.demo)
                self.assertIsNone(wait_opened(driver))
                go(driver, "#unit/17/4")
                driver.save_screenshot(str(shots / f"page-{name}.png"))
                go(driver, "#build/17/2,13,24")
                driver.save_screenshot(str(shots / f"page-build-{name}.png"))
                go(driver, "#chart/4?unit=17")
                driver.save_screenshot(str(shots / f"page-chart-{name}.png"))
                go(driver, "#unit/17/4")
                if name == "light":
                    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
                    driver.save_screenshot(str(shots / "page-print.png"))
                    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
                    go(driver, "#check")
                    driver.save_screenshot(str(shots / "page-check.png"))
            finally:
                driver.quit()
        driver = make_driver()
        try:
            folder = Path(ARGS.work) / "shot-no-item-file"
            shutil.rmtree(folder, ignore_errors=True)
            shutil.copytree(ARGS.demo, folder)
            (folder / "IINF.udf").unlink()
            open_page(driver)
            self.assertIsNotNone(wait_after(driver, folder))
            driver.save_screenshot(str(shots / "page-no-item-file.png"))
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                   {"width": 400, "height": 900, "deviceScaleFactor": 1, "mobile": False})
            driver.save_screenshot(str(shots / "page-no-item-file-narrow-400.png"))
        finally:
            driver.quit()


def wait_after(driver, folder):
    give_folder(driver, folder)
    try:
        return wait_opened(driver)
    except TimeoutException:
        return None


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True)
    parser.add_argument("--tool", required=True)
    parser.add_argument("--demo", required=True)
    parser.add_argument("--changed", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--shots")
    parser.add_argument("--also", action="append", default=[], help="another install for the data and check")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
