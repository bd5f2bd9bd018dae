#!/usr/bin/env python3
"""The engine's web page in headless Chromium, frame for frame the desktop's.

Writes pages with quarvelin-level web (the bundled level, and a new level broken on purpose),
loads them from a local server, and compares the canvas after ?ticks=N pixel for pixel with
quarvelin-level render --ticks N; the broken level's findings panel must list what
quarvelin-level check lists. The interactive run is the desktop's program on the page: its
greeting, flight, keys, commands (help, the overlay, the About box, reload, the picture) and
end are driven as a user would. The module itself is built by `make web`; without it the test
is skipped (status 77). A browser that cannot start is a failure, with what it said.

    web_page_test.py --tool QUARVELIN_LEVEL --module DIR --content DIR --work DIR
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_driver import Browser, PageError, PageServer, read_png_rgb  # noqa: E402

SKIP = 77
BUNDLED_TICKS = (0, 1, 90)
BROKEN_TICKS = 3
# Fixed flights: ticks, the cursor's offset from the centre, the left button held.
FLIGHTS = ((60, "-40,-24", False), (30, "100,40", True))
FINDING = re.compile(r"^(.*?):(\d+): (error|warning): (.*)$|^[^:]*: (error|warning): ")


def run(command):
    return subprocess.run(command, capture_output=True, text=True)


def write_page(tool, content, out, level=None):
    command = [tool, "web", content, out] + (["--level", level] if level else [])
    result = run(command)
    if result.returncode != 0:
        raise PageError(f"{' '.join(command)} failed: {result.stderr.strip()}")


def rendered(tool, content, ticks, work, flight=()):
    out = os.path.join(work, "render.png")
    result = run([tool, "render", content, "--ticks", str(ticks), "--out", out] + list(flight))
    if result.returncode != 0:
        raise PageError(f"render --ticks {ticks} failed: {result.stderr.strip()}")
    return read_png_rgb(out)


def compare_frames(name, page, desktop):
    (pw, ph, pixels), (dw, dh, expected) = page, desktop
    if (pw, ph) != (dw, dh):
        return f"{name}: the canvas is {pw} x {ph}, the picture {dw} x {dh}"
    if pixels == expected:
        return None
    wrong = [i // 3 for i in range(0, len(pixels), 3) if pixels[i:i + 3] != expected[i:i + 3]]
    first = wrong[0]
    return (f"{name}: {len(wrong)} of {pw * ph} pixels differ; the first at "
            f"({first % pw}, {first // pw}): page {tuple(pixels[first * 3:first * 3 + 3])}, "
            f"render {tuple(expected[first * 3:first * 3 + 3])}")


def break_level(tool, folder, image_only=False):
    """A new level with a missing image (the floor shows the stand-in), no cube type for the
    walls' code (a finding of no file), and a word that is no item of the greeting's block
    (the level's file stops there); or with image_only the missing image alone, so that the
    greeting still waits for its click."""
    shutil.rmtree(folder, ignore_errors=True)
    result = run([tool, "new", folder])
    if result.returncode != 0:
        raise PageError(f"quarvelin-level new failed: {result.stderr.strip()}")
    path = os.path.join(folder, "QUARVLIN", "RSRC", "DEF", "Level01.DEF")
    text = open(path, newline="").read()
    broken = text.replace('FILENAME "Room:Tiles"', 'FILENAME "Room:Nowhere"', 1)
    if not image_only:
        broken = re.sub(r"NEWCUBETYPE Wall \{.*?\n\}\r?\n", "", broken, count=1, flags=re.S)
        broken = broken.replace("    WAITCLICK", "    COLOUR 3\n    WAITCLICK", 1)
    if broken.count("Nowhere") != 1 or ("Wall" in broken) == ("COLOUR" in broken):
        raise PageError(f"{path} is no longer the level this test breaks")
    open(path, "w", newline="").write(broken)


def wait_for_file(folder, timeout=30):
    """The one finished file that appears in folder."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        names = [n for n in os.listdir(folder) if not n.endswith(".crdownload")]
        if names:
            if not re.fullmatch(r"quarvelin-\d{8}-\d{6}\.png", names[0]):
                raise PageError(f"the picture was saved as {names[0]}")
            return os.path.join(folder, names[0])
        time.sleep(0.05)
    raise PageError("F12 saved no picture")


# check names paths behind the content directory as it was typed; the page has no such
# directory, so its paths start at the resource root.
def check_lines(tool, content):
    result = run([tool, "check", content])
    typed = content.rstrip("/") + "/"
    return [line.replace(typed, "") for line in result.stdout.splitlines()
            if FINDING.match(line.replace(typed, ""))]


def panel_lines(browser):
    return browser.evaluate("[...document.querySelectorAll('#findings tbody tr')]"
                            ".map((row) => row.dataset.line)")


def main():
    parser = argparse.ArgumentParser()
    for option in ("--tool", "--module", "--content", "--work"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.module, "quarvelin.wasm")):
        print(f"skipped: no web module in {args.module} (make web builds it)")
        return SKIP

    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    site = os.path.join(args.work, "site")
    write_page(args.tool, args.content, os.path.join(site, "bundled"))
    broken = os.path.join(args.work, "broken-level")
    break_level(args.tool, broken)
    write_page(args.tool, broken, os.path.join(site, "broken"))
    waiting = os.path.join(args.work, "waiting-level")
    break_level(args.tool, waiting, image_only=True)
    write_page(args.tool, waiting, os.path.join(site, "waiting"))
    write_page(args.tool, args.content, os.path.join(site, "no-level"), level="Nowhere")
    shutil.copytree(os.path.join(site, "bundled"), os.path.join(site, "no-content"))
    os.remove(os.path.join(site, "no-content", "content.data"))
    shutil.copytree(os.path.join(site, "waiting"), os.path.join(site, "no-help"))
    os.remove(os.path.join(site, "no-help", "help", "pages.json"))

    failures = []
    with PageServer(site) as server, Browser() as browser:
        # Each fixed run against the tool's picture at the same tick.
        cases = [("bundled", args.content, t, "", []) for t in BUNDLED_TICKS]
        for ticks, offset, left in FLIGHTS:
            cases.append(("bundled", args.content, ticks,
                          f"&mouse-offset={offset}" + ("&left-button" if left else ""),
                          ["--mouse-offset", offset] + (["--left-button"] if left else [])))
        cases.append(("broken", broken, BROKEN_TICKS, "", []))  # last: its panel is read next
        for page, content, ticks, query, flight in cases:
            name = f"{page} at tick {ticks}" + (f" flying by {' '.join(flight)}" if flight else "")
            browser.open(server.url(f"{page}/index.html?ticks={ticks}{query}"))
            browser.wait_for_state(["stopped"])
            problem = compare_frames(name, browser.canvas_rgb(),
                                     rendered(args.tool, content, ticks, args.work, flight))
            failures += [problem] if problem else []
            print(problem or f"{name}: identical")

        # F12 saves the picture exactly, at its own size.
        downloads = os.path.join(args.work, "downloads")
        os.makedirs(downloads)
        browser.call("Page.setDownloadBehavior", behavior="allow", downloadPath=downloads)
        browser.call("Input.dispatchKeyEvent", type="keyDown", key="F12", code="F12",
                     windowsVirtualKeyCode=123)
        saved = wait_for_file(downloads)
        problem = compare_frames(f"the picture saved by F12 ({os.path.basename(saved)})",
                                 read_png_rgb(saved),
                                 rendered(args.tool, broken, BROKEN_TICKS, args.work))
        failures += [problem] if problem else []
        print(problem or f"{os.path.basename(saved)}, saved by F12: identical")

        # The broken level's panel lists what check lists, in its order.
        expected = check_lines(args.tool, broken)
        listed = panel_lines(browser)
        if not expected or listed != expected:
            failures.append(f"the findings panel lists {listed}, check lists {expected}")
        print(f"findings panel: {len(listed)} lines, check: {len(expected)} lines")
        if panel_lines_of_bundled(browser, server):
            failures.append("the bundled level's page shows findings")

        # A page whose content cannot be had says so.
        browser.open(server.url("no-content/index.html"))
        browser.wait_for_state(["failed"])
        status = browser.evaluate("document.getElementById('status').textContent")
        if "content could not be loaded" not in status:
            failures.append(f"the page without content says: {status}")
        print(f"page without content: {status}")

        # A level that is not there is named, with its file.
        browser.open(server.url("no-level/index.html"))
        browser.wait_for_state(["failed"])
        status = browser.evaluate("document.getElementById('status').textContent")
        if not status.startswith('The level "Nowhere" cannot be started: its file '
                                 '"QUARVLIN/RSRC/DEF/Nowhere.DEF" is missing'):
            failures.append(f"the page of a missing level says: {status}")
        print(f"page of a missing level: {status}")

        # The program itself: the findings are listed while the greeting waits for its click,
        # then frame ticks run until the right button ends the run.
        browser.open(server.url("waiting/index.html"))
        browser.wait_for_state(["started"])
        expected = check_lines(args.tool, waiting)
        browser.wait_until(f"document.querySelectorAll('#findings tbody tr').length == "
                           f"{len(expected)}")
        if browser.evaluate("quarvelinPage.state") != "started" or panel_lines(browser) != expected:
            failures.append(f"while the greeting waits the page is "
                            f"\"{browser.evaluate('quarvelinPage.state')}\" and lists "
                            f"{panel_lines(browser)}, not {expected}")
        browser.mouse("mouseMoved", 325, 229)
        browser.mouse("mousePressed", 325, 229, "left", 1)
        browser.mouse("mouseReleased", 325, 229, "left", 0)
        browser.wait_for_state(["running"])
        # The level has no actors and no animation: at its start cell every tick draws the
        # start view. The cursor's offset flies away from it, and a key brings it back. The
        # cursor rests a few pixels right of and below the centre, inside the still zone
        # whatever the rounding of the canvas's place on the page.
        # F1 opens the help pages and, as on the desktop, leaves the camera where it is.
        start_view = rendered(args.tool, waiting, 1, args.work)
        views = []
        keys = {"F1": ("F1", 112), "x": ("KeyX", ord("X"))}
        for x, y, key in ((325, 229, None), (420, 264, None), (325, 229, None),
                          (325, 229, "F1"), (325, 229, "x")):
            browser.mouse("mouseMoved", x, y)
            if key:
                code, virtual_key = keys[key]
                browser.call("Input.dispatchKeyEvent", type="keyDown", key=key, code=code,
                             windowsVirtualKeyCode=virtual_key)
                # Help opens in a window of its own once the program has taken the key; the
                # level's page comes back to the front after that.
                if key == "F1":
                    browser.wait_until("quarvelinPage.helpOpened == 1")
                browser.call("Page.bringToFront")
            browser.wait_for_frames(browser.evaluate("quarvelinPage.framesShown") + 10)
            views.append(compare_frames("view", browser.canvas_rgb(), start_view) is None)
        if views != [True, False, False, False, True]:
            failures.append(f"the start view was shown at rest, flown, back at rest, after F1, "
                            f"after a key: {views}, not [True, False, False, False, True]")
        if browser.evaluate("quarvelinPage.helpOpened") != 1:
            failures.append("F1 did not open the help pages")
        help_status = browser.evaluate("fetch('help/contents.html').then((r) => r.status)")
        if help_status != 200:
            failures.append(f"the page's help pages answer {help_status}, not 200")
        failures += program_commands(browser, expected, start_view)
        # F12 is the program's too: it saves the canvas, the start view, among the downloads.
        os.remove(saved)
        browser.call("Page.setDownloadBehavior", behavior="allow", downloadPath=downloads)
        press_key(browser, "F12", "F12", 0x7B)
        saved = wait_for_file(downloads)
        problem = compare_frames("the picture the program saved on F12", read_png_rgb(saved),
                                 start_view)
        failures += [problem] if problem else []
        print(problem or f"{os.path.basename(saved)}, saved by the program's F12: the start view")
        # F11 lays the canvas over the screen and Escape brings it back, the program running on.
        # On the whole screen the picture is a whole multiple of its size, centred, as the
        # desktop's full screen has it.
        for pressed, code, shown in (("F11", 0x7A, "document.getElementById('screen')"),
                                     ("Escape", 0x1B, "null")):
            press_key(browser, pressed, pressed, code)
            browser.wait_until(f"document.fullscreenElement === {shown}")
            browser.wait_for_frames(browser.evaluate("quarvelinPage.framesShown") + 10)
            laid = browser.evaluate(
                "(() => { const c = quarvelinPage.canvas, s = getComputedStyle(c);"
                " const p = (n) => parseFloat(s['padding' + n]);"
                " return [c.clientWidth, c.clientHeight, p('Left'), p('Top'),"
                " c.clientWidth - p('Left') - p('Right'), c.clientHeight - p('Top') - p('Bottom')];"
                " })()")
            width, height, left, top, inner_width, inner_height = laid
            scale = min(width // 320, height // 224)
            expected_laid = ([width, height, (width - 320 * scale) // 2,
                              (height - 224 * scale) // 2, 320 * scale, 224 * scale]
                             if pressed == "F11" else [640, 448, 0, 0, 640, 448])
            if laid != expected_laid:
                failures.append(f"after {pressed} the picture lies at {laid} (client size, "
                                f"corner, size), not {expected_laid}")
            if pressed == "F11":
                # The overlay shows in full screen too, at the picture's corner.
                press_key(browser, "F3", "F3", 0x72)
                browser.wait_until("!document.getElementById('overlay').hidden")
                corner = browser.evaluate(
                    "(() => { const r = document.getElementById('overlay')"
                    ".getBoundingClientRect(); return document.fullscreenElement.contains("
                    "document.getElementById('overlay')) ? [r.left, r.top] : null; })()")
                if corner != [left + 4, top + 4]:
                    failures.append(f"in full screen the overlay lies at {corner}, not at the "
                                    f"picture's corner {[left + 4, top + 4]}")
                press_key(browser, "F3", "F3", 0x72)
                browser.wait_until("document.getElementById('overlay').hidden")
        print("F11 shows the canvas on the whole screen with the picture a whole multiple of "
              "its size, Escape leaves it")
        browser.mouse("mousePressed", 325, 229, "right", 2)
        browser.wait_for_state(["ended"])
        if browser.evaluate("document.getElementById('ended').hidden"):
            failures.append("the ended run offers no new start")
        print("the program: findings while the greeting waits, its click, the flight, F1 "
              "opens help, a key back to the start, the right button ends it")

        # Start again: the same module starts the level afresh (the page is not loaded again),
        # lists its findings once more while the greeting waits, and flies from the start view.
        browser.evaluate("window.notReloaded = true; document.getElementById('restart').click()")
        browser.wait_until(f"document.querySelectorAll('#findings tbody tr').length == "
                           f"{len(expected)}")
        if browser.evaluate("quarvelinPage.state") != "started" or panel_lines(browser) != expected:
            failures.append(f"started again, the page is "
                            f"\"{browser.evaluate('quarvelinPage.state')}\" and lists "
                            f"{panel_lines(browser)}, not {expected}")
        browser.mouse("mousePressed", 325, 229, "left", 1)
        browser.mouse("mouseReleased", 325, 229, "left", 0)
        browser.wait_for_state(["running"])
        browser.wait_for_frames(browser.evaluate("quarvelinPage.framesShown") + 10)
        if compare_frames("view", browser.canvas_rgb(), start_view) is not None:
            failures.append("started again, the page does not show the start view")
        if browser.evaluate("window.notReloaded") is not True:
            failures.append("Start again loaded the page anew instead of starting in place")
        browser.mouse("mousePressed", 325, 229, "right", 2)
        browser.wait_for_state(["ended"])
        print("started again in place: findings while the greeting waits, the start view, "
              "the right button ends it again")
        failures += message_box_without_help(browser, server)

    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


def message_box_without_help(browser, server):
    """Without its help pages F1 says so in a message box over the page, modal to the
    program until Enter answers it; the program then runs on."""
    failures = []
    browser.open(server.url("no-help/index.html"))
    browser.wait_for_state(["started"])
    browser.mouse("mousePressed", 325, 229, "left", 1)
    browser.mouse("mouseReleased", 325, 229, "left", 0)
    browser.wait_for_state(["running"])
    press_key(browser, "F1", "F1", 0x70)
    browser.wait_until("!document.getElementById('modal').hidden")
    said = browser.evaluate("document.querySelector('#modal .message .text').textContent")
    if said != "Unable to activate help":
        failures.append(f"F1 without help pages says {said!r}")
    if browser.evaluate("quarvelinPage.helpOpened") != 0:
        failures.append("F1 opened help pages that are not there")
    press_key(browser, "Enter", "Enter", 0x0D)
    browser.wait_until("document.getElementById('modal').hidden")
    browser.wait_for_frames(browser.evaluate("quarvelinPage.framesShown") + 10)
    browser.mouse("mousePressed", 325, 229, "right", 2)
    browser.wait_for_state(["ended"])
    print(f"without help pages F1 says \"{said}\" in a message box, which Enter closes")
    return failures


def press_key(browser, key, code, virtual_key, modifiers=0):
    browser.call("Input.dispatchKeyEvent", type="keyDown", key=key, code=code,
                 windowsVirtualKeyCode=virtual_key, modifiers=modifiers)


def program_commands(browser, expected, start_view):
    """The program's own commands on the page, the camera resting at its start: F3 shows the
    overlay over the picture and hides it again, Alt+? shows the About box centred over the
    canvas until Escape or its OK button closes it, and F5 loads the level again in place (the page
    is not loaded anew, the panel lists the load's findings, the camera stays)."""
    failures = []
    press_key(browser, "F3", "F3", 0x72)
    browser.wait_until("!document.getElementById('overlay').hidden")
    overlay = browser.evaluate("document.getElementById('overlay').textContent")
    if not overlay.startswith("camera   "):
        failures.append(f"F3 shows the overlay {overlay!r}")
    press_key(browser, "F3", "F3", 0x72)
    browser.wait_until("document.getElementById('overlay').hidden")
    for closer in ("Escape", "OK"):
        press_key(browser, "?", "Slash", 0xBF, modifiers=1 | 8)  # Alt and Shift
        browser.wait_until("!document.getElementById('modal').hidden")
        shown = browser.evaluate(
            "[...document.querySelectorAll('#modal .dialog:not([hidden]) .caption, "
            "#modal .dialog:not([hidden]) button')].map((e) => e.textContent)")
        if shown != ["About Quarvelin", "OK"]:
            failures.append(f"Alt+? showed {shown}, not the About box with its OK button")
        # Centred over the canvas, as over the desktop's window (its caption aside).
        off = browser.evaluate(
            "(() => { const c = quarvelinPage.canvas.getBoundingClientRect();"
            " const d = document.querySelector('#modal .dialog:not([hidden]) .body')"
            ".getBoundingClientRect();"
            " return [Math.round(d.left + d.width / 2 - c.left - c.width / 2),"
            " Math.round(d.top + d.height / 2 - c.top - c.height / 2)]; })()")
        if max(abs(off[0]), abs(off[1])) > 12:
            failures.append(f"the About box's centre is {off} from the canvas's")
        if closer == "Escape":
            press_key(browser, "Escape", "Escape", 0x1B)
        else:
            browser.evaluate("document.querySelector('#modal button').click()")
        browser.wait_until("document.getElementById('modal').hidden")
        browser.wait_for_frames(browser.evaluate("quarvelinPage.framesShown") + 10)
    browser.evaluate("window.notReloaded = true; "
                     "document.querySelector('#findings tbody').replaceChildren()")
    press_key(browser, "F5", "F5", 0x74)
    browser.wait_until(f"document.querySelectorAll('#findings tbody tr').length == "
                       f"{len(expected)}")
    browser.wait_for_frames(browser.evaluate("quarvelinPage.framesShown") + 10)
    if browser.evaluate("window.notReloaded") is not True or panel_lines(browser) != expected:
        failures.append(f"F5 reloaded the page or lists {panel_lines(browser)}, not {expected}")
    if compare_frames("view", browser.canvas_rgb(), start_view) is not None:
        failures.append("after F5 the camera is no longer at its start")
    print("the overlay on F3; the About box on Alt+?, closed by Escape and by OK; F5 loads the "
          "level in place")
    return failures


def panel_lines_of_bundled(browser, server):
    browser.open(server.url("bundled/index.html?ticks=1"))
    browser.wait_for_state(["stopped"])
    return panel_lines(browser)


if __name__ == "__main__":
    try:
        sys.exit(main())
    except PageError as error:
        print("FAILED:", error)
        sys.exit(1)
