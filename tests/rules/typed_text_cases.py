# SPDX-License-Identifier: GPL-3.0-or-later
"""The table of typed-text cases, checked in a browser: the static site's
script and the page's module answer every case as the C++ does."""
import json
from pathlib import Path

TYPED_TEXT = Path(__file__).resolve().parent / "typed-text.json"

# What the page's script answers for each case, asked in the browser.
READ_IN_PAGE = """
    const [rules] = arguments;
    if (!window.ZarnRules) return null;
    return {query: rules.query.map((c) => window.ZarnRules.query(c.text)),
            bound: rules.bound.map((c) => window.ZarnRules.bound(c.text)),
            fold: rules.fold.map((c) => window.ZarnRules.fold(c.text))};"""


def check_typed_text(test, driver):
    """Every query, bound and fold of the table, read in the page as the table says."""
    rules = json.loads(TYPED_TEXT.read_text(encoding="utf-8"))
    read = driver.execute_script(READ_IN_PAGE, rules)
    test.assertIsNotNone(read, "the page's script has its readers")
    test.assertGreater(len(rules["query"]), 20)
    for case, got in zip(rules["query"], read["query"]):
        with test.subTest(query=case["text"]):
            if case["kind"] == "none":
                test.assertIsNone(got)
            elif case["kind"] == "sprite":
                test.assertEqual(got, {"sprite": case["entry"]})
            elif case["kind"] == "name":
                test.assertEqual(set(got), {"fold", "text"})
                test.assertEqual(got["text"], case["text"])
            else:
                test.assertEqual(got, {case["kind"]: case["number"]})
    for case, got in zip(rules["bound"], read["bound"]):
        with test.subTest(bound=case["text"]):
            if "malformed" in case:
                test.assertEqual(got, {"malformed": True})
            elif "empty" in case:
                test.assertEqual(got, {"empty": True})
            else:
                test.assertEqual(got, {"value": case["value"]})
    for case, got in zip(rules["fold"], read["fold"]):
        test.assertEqual(got, case["folded"], case["text"])
