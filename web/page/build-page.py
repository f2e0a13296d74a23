#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts zarnv2item.html together: the page's template, the site's own style
sheet, body and script (zarntool/site/, the same files zarntool builds in),
the page's style and script, the worker's script, the module's script and its
WebAssembly as base64 (which the worker is given as bytes, so that nothing is
fetched, not even a data: address). Prints the sizes."""
import argparse
import base64
import pathlib
import re

parser = argparse.ArgumentParser()
parser.add_argument("--page-dir", required=True)
parser.add_argument("--site-dir", required=True)
parser.add_argument("--module-js", required=True)
parser.add_argument("--module-wasm", required=True)
parser.add_argument("--out", required=True)
parser.add_argument("--title", default="Zarn catalogue")
args = parser.parse_args()

page = pathlib.Path(args.page_dir)
site = pathlib.Path(args.site_dir)
read = lambda path: pathlib.Path(path).read_text(encoding="utf-8")


def script_text(text, name):
    # Inside a script element only "</script" would end it early.
    if re.search(r"</script", text, re.IGNORECASE):
        raise SystemExit(f"{name} holds </script and cannot be put in the page as it is")
    return text


site_html = read(site / "index.html")
body = re.search(r"<body>(.*)</body>", site_html, re.DOTALL).group(1)
wasm = pathlib.Path(args.module_wasm).read_bytes()
parts = {
    "@SITE_CSS@": read(site / "site.css"),
    "@PAGE_CSS@": read(page / "page.css"),
    "@SITE_BODY@": body,
    "@SITE_JS@": script_text(read(site / "site.js"), "site.js"),
    "@WORKER_JS@": script_text(read(page / "worker.js"), "worker.js"),
    "@MODULE_JS@": script_text(read(args.module_js), "the module's script"),
    "@MODULE_WASM@": base64.b64encode(wasm).decode("ascii"),
    "@PAGE_JS@": script_text(read(page / "page.js"), "page.js"),
}
html = read(page / "page.html")
# One pass over the template, so that no part's own text is taken for a placeholder.
html = re.sub("|".join(map(re.escape, parts)), lambda m: parts[m.group(0)], html)
html = html.replace("@SITE_TITLE@", args.title)
out = pathlib.Path(args.out)
out.write_text(html, encoding="utf-8")
module_size = len(wasm) + len(read(args.module_js).encode())
print(f"zarnv2item.html: {out.stat().st_size} bytes, in {out.resolve()}; "
      f"the module alone: {module_size} bytes ({len(wasm)} of WebAssembly)")
