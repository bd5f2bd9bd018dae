#!/usr/bin/env python3
"""The frame in the browser against the native frame, measured in one run.

The bundled level's page runs 1,000 frame ticks with the mouse at rest (?ticks=1000: no
presentation between ticks, as quarvelin-level bench runs them) in headless Chromium; the
native tool's bench runs the same ticks. Rounds alternate, native then browser, and the
medians give the browser's frame as a ratio to the native one.

    bench/web-frames.py [--build build] [--ticks 1000] [--rounds 5]     (or: make bench-web)
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, "tests", "web"))
from page_driver import Browser, PageError, PageServer  # noqa: E402


def native_frame_us(tool, content, ticks):
    out = subprocess.run([tool, "bench", content, "--frames", str(ticks), "--rounds", "1",
                          "--json"], capture_output=True, text=True, check=True).stdout
    return json.loads(out)["frame_us"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(root, "build"))
    parser.add_argument("--ticks", type=int, default=1000)
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    tool = os.path.join(args.build, "bin", "quarvelin-level")
    content = os.path.join(root, "content")
    with tempfile.TemporaryDirectory() as site:
        page = subprocess.run([tool, "web", content, site], capture_output=True, text=True)
        if page.returncode != 0:
            sys.exit(page.stderr.strip())
        native, browser_us = [], []
        with PageServer(site) as server, Browser() as browser:
            for _ in range(args.rounds):
                native.append(native_frame_us(tool, content, args.ticks))
                browser.open(server.url(f"index.html?ticks={args.ticks}"))
                browser.wait_for_state(["stopped"], timeout=600)
                browser_us.append(1000 * browser.evaluate("quarvelinPage.tickMilliseconds") /
                                  args.ticks)
    n, b = statistics.median(native), statistics.median(browser_us)
    print(f"bundled level, {args.ticks} frame ticks, mouse at rest, median of {args.rounds} "
          "rounds")
    print(f"  native  {n:8.1f} us a frame ({min(native):.1f} to {max(native):.1f})")
    print(f"  browser {b:8.1f} us a frame ({min(browser_us):.1f} to {max(browser_us):.1f})")
    print(f"  browser / native: {b / n:.2f}x")


if __name__ == "__main__":
    try:
        main()
    except PageError as error:
        sys.exit(f"web-frames: {error}")
