#!/usr/bin/env python3
"""The README's pictures of the page, taken in headless Chromium at the page's own size: a
level's page after N frame ticks, and with --findings the page of the browser test's broken
level, findings panel and all.

    page_picture.py PAGE_DIR OUT.png [--ticks N]
    page_picture.py --findings TOOL OUT.png            (make web-picture draws the README's)
"""
import argparse
import base64
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_driver import Browser, PageError, PageServer  # noqa: E402
from web_page_test import BROKEN_TICKS, break_level, write_page  # noqa: E402

# The page's parts that are shown, with a margin.
PAGE_EXTENT = """(() => {
    let right = 0, bottom = 0;
    for (const part of document.querySelectorAll('#stage > :not([hidden])')) {
      const box = part.getBoundingClientRect();
      right = Math.max(right, box.right);
      bottom = Math.max(bottom, box.bottom);
    }
    return [Math.ceil(right + 16), Math.ceil(bottom + 16)]; })()"""


def take(page, out, ticks):
    with PageServer(page) as server, Browser() as browser:
        browser.open(server.url(f"index.html?ticks={ticks}"))
        browser.wait_for_state(["stopped"])
        width, height = browser.evaluate(PAGE_EXTENT)
        shot = browser.call("Page.captureScreenshot", format="png", clip={
            "x": 0, "y": 0, "width": width, "height": height, "scale": 1})
    with open(out, "wb") as file:
        file.write(base64.b64decode(shot["data"]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page", help="the page's folder, or with --findings the tool")
    parser.add_argument("out")
    parser.add_argument("--ticks", type=int, default=90)
    parser.add_argument("--findings", action="store_true")
    args = parser.parse_args()
    if not args.findings:
        take(args.page, args.out, args.ticks)
        return
    with tempfile.TemporaryDirectory() as work:
        level = os.path.join(work, "broken-level")
        break_level(args.page, level)
        write_page(args.page, level, os.path.join(work, "page"))
        take(os.path.join(work, "page"), args.out, BROKEN_TICKS)


if __name__ == "__main__":
    try:
        main()
    except PageError as error:
        sys.exit(f"page_picture: {error}")
