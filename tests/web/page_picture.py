#!/usr/bin/env python3
"""The README's picture of the page: a level's page after N frame ticks, taken in headless
Chromium at the page's own size.

    page_picture.py PAGE_DIR OUT.png [--ticks N]         (make web-picture draws the README's)
"""
import argparse
import base64
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_driver import Browser, PageError, PageServer  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page")
    parser.add_argument("out")
    parser.add_argument("--ticks", type=int, default=90)
    args = parser.parse_args()
    with PageServer(args.page) as server, Browser() as browser:
        browser.open(server.url(f"index.html?ticks={args.ticks}"))
        browser.wait_for_state(["stopped"])
        width, height = browser.evaluate("""(() => {
            let right = 0, bottom = 0;
            for (const part of document.querySelectorAll('#stage > :not([hidden])')) {
              const box = part.getBoundingClientRect();
              right = Math.max(right, box.right);
              bottom = Math.max(bottom, box.bottom);
            }
            return [Math.ceil(right + 16), Math.ceil(bottom + 16)]; })()""")
        shot = browser.call("Page.captureScreenshot", format="png", clip={
            "x": 0, "y": 0, "width": width, "height": height, "scale": 1})
    with open(args.out, "wb") as out:
        out.write(base64.b64decode(shot["data"]))


if __name__ == "__main__":
    try:
        main()
    except PageError as error:
        sys.exit(f"page_picture: {error}")
