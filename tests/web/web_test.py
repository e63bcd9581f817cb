#!/usr/bin/python3
"""The game's page in Debian's headless Chromium, each check against the
simulator (erzfront-sim of the same checkout): the first frame, play by mouse
and keys, a desktop recording replayed, the error box, a resized page, and a
console without errors. Prints one line per test and a summary; exits 1 when
any test failed.

    web_test.py SITE_DIR SIMULATOR DATA_DIR [TEST...]
"""

import functools
import http.server
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
import engines  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "fixtures")

# The main window's client area on a 1024 x 768 page: 800 x 584, centred.
MAIN_W, MAIN_H = 800, 584
MAIN_LEFT, MAIN_TOP = 112, 92
# The map pane and the first command button inside the main window.
PANE_LEFT, PANE_TOP = 3, 22
BUTTON_TOP, BUTTON_SIZE, IMAGE3_LEFT = 480, 49, 184

BLACK, WHITE, YELLOW = (0, 0, 0), (255, 255, 255), (255, 255, 0)
ERROR_ICON_RED = (232, 17, 35)
OK_FRAME_BLUE = (0, 120, 215)

KEYS = {  # name: (DOM key, DOM code, virtual key)
    "Left": ("ArrowLeft", "ArrowLeft", 37),
    "Up": ("ArrowUp", "ArrowUp", 38),
    "Right": ("ArrowRight", "ArrowRight", 39),
    "Down": ("ArrowDown", "ArrowDown", 40),
    "F5": ("F5", "F5", 116),
}


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(predicate, timeout=15.0, step=0.1):
    end = time.monotonic() + timeout
    while True:
        result = predicate()
        if result or time.monotonic() > end:
            return result
        time.sleep(step)


# Pictures.

def read_bmp(path):
    """A 24- or 32-bit BMP as rows of (r, g, b), top row first."""
    with open(path, "rb") as f:
        data = f.read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bits = struct.unpack_from("<H", data, 28)[0]
    step = bits // 8
    stride = (width * step + 3) & ~3
    rows = []
    for y in range(abs(height)):
        source = y if height < 0 else abs(height) - 1 - y
        start = offset + source * stride
        rows.append([(data[start + x * step + 2], data[start + x * step + 1], data[start + x * step])
                     for x in range(width)])
    return rows


def difference(actual, expected):
    """How many pixels differ, and the first one, as text ('' when equal)."""
    if len(actual) != len(expected) or (actual and len(actual[0]) != len(expected[0])):
        return "size %dx%d, expected %dx%d" % (len(actual[0]) if actual else 0, len(actual),
                                              len(expected[0]) if expected else 0, len(expected))
    count, first = 0, None
    for y, (row, want) in enumerate(zip(actual, expected)):
        if row != want:
            for x, (a, e) in enumerate(zip(row, want)):
                if a != e:
                    count += 1
                    if first is None:
                        first = (x, y, a, e)
    if count == 0:
        return ""
    x, y, a, e = first
    return "%d pixels differ, the first at (%d, %d): %s, expected %s" % (count, x, y, a, e)


def save_png_of_page(page, name):
    """Keeps a screenshot of a failing page beside the test's output."""
    folder = os.environ.get("ERZFRONT_WEB_SHOTS")
    if folder:
        os.makedirs(folder, exist_ok=True)
        try:
            page.screenshot(os.path.join(folder, name + ".png"))
        except browser.BrowserError:
            pass


# The simulator.

class Simulator:
    def __init__(self, program, data):
        self.program = program
        self.data = data

    def run(self, script, remove=()):
        """Runs the script in a copy of the data without the files named in
        remove; returns (dumps, snapshots) where snapshots maps each snap's
        file name to its pixels."""
        folder = tempfile.mkdtemp(prefix="erzfront-web-sim-")
        try:
            for name in os.listdir(self.data):
                if name not in remove:
                    shutil.copy(os.path.join(self.data, name), folder)
            done = subprocess.run([self.program], input=script.encode(), cwd=folder,
                                  capture_output=True, timeout=120)
            if done.returncode != 0:
                raise Failure("the simulator refused the script: " + done.stderr.decode())
            import json
            dumps = [json.loads(line) for line in done.stdout.decode().splitlines() if line.strip()]
            snaps = {}
            for line in script.splitlines():
                words = line.split()
                if len(words) == 3 and words[0] == "snap":
                    snaps[words[2]] = read_bmp(os.path.join(folder, words[2]))
            return dumps, snaps
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def window(self, script, remove=()):
        return self.run(script + "\nsnap window w.bmp\n", remove)[1]["w.bmp"]

    def errors_of(self, script, remove=()):
        return self.run(script + "\ndump\n", remove)[0][-1]["errors"]

    def check_only(self, script_path):
        """The simulator's messages for a script it refuses ('' when it runs)."""
        folder = tempfile.mkdtemp(prefix="erzfront-web-sim-")
        try:
            for name in os.listdir(self.data):
                shutil.copy(os.path.join(self.data, name), folder)
            done = subprocess.run([self.program, script_path], cwd=folder, capture_output=True,
                                  timeout=120)
            return done.stderr.decode() if done.returncode != 0 else ""
        finally:
            shutil.rmtree(folder, ignore_errors=True)


# The site, served from 127.0.0.1 on a free port.

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".js": "text/javascript",
                             ".data": "application/octet-stream", ".txt": "text/plain"})

    def log_message(self, *args):
        pass

    def translate_path(self, path):
        path = path.split("?", 1)[0].split("#", 1)[0]
        if path.startswith("/fixtures/"):
            return os.path.join(FIXTURES, os.path.basename(path))
        # /missing/NAME/...: the page with the data file NAME taken away
        # before the game starts.
        parts = path.split("/")
        if len(parts) > 3 and parts[1] == "missing":
            path = "/" + "/".join(parts[3:])
        return super().translate_path(path)

    def do_GET(self):
        parts = self.path.split("?", 1)[0].split("/")
        if len(parts) == 4 and parts[1] == "missing" and parts[3] in ("", "index.html"):
            with open(os.path.join(self.directory, "index.html"), encoding="utf-8") as f:
                page = f.read()
            hook = ("<script>Module.onRuntimeInitialized = function () { FS.unlink('/%s'); };</script>\n"
                    % parts[2])
            page = page.replace('<script src="erzfront.js">', hook + '<script src="erzfront.js">')
            body = page.encode()
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()


class Site:
    def __init__(self, folder):
        self.folder = folder
        handler = functools.partial(Handler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


# Helpers on the page.

def main_window(page, left=MAIN_LEFT, top=MAIN_TOP):
    return page.canvas(left, top, MAIN_W, MAIN_H)


def wait_for_picture(page, expected, left=MAIN_LEFT, top=MAIN_TOP, timeout=15.0):
    """Waits until the canvas shows the picture at (left, top); '' or the last difference."""
    last = ["nothing read"]

    def equal():
        last[0] = difference(page.canvas(left, top, len(expected[0]), len(expected)), expected)
        return last[0] == ""

    wait_for(equal, timeout, 0.25)
    return last[0]


def open_page(page, url, width=1024, height=768):
    page.resize(width, height)
    page.navigate(url)
    started = wait_for(lambda: page.evaluate(
        "typeof Module === 'object' && !!Module.erzfrontContext && !!Module.calledRun"), 30)
    check(started, "the game did not start in the page")


def pane_point(x, y):
    return MAIN_LEFT + PANE_LEFT + x, MAIN_TOP + PANE_TOP + y


def image3_point():
    return MAIN_LEFT + IMAGE3_LEFT + BUTTON_SIZE // 2, MAIN_TOP + BUTTON_TOP + BUTTON_SIZE // 2


def star_counts(rows, hole):
    """White and yellow pixels outside the hole, and how many pixels are of another colour."""
    white = yellow = other = 0
    for y, row in enumerate(rows):
        for x, pixel in enumerate(row):
            if hole[0] <= x < hole[2] and hole[1] <= y < hole[3]:
                continue
            if pixel == WHITE:
                white += 1
            elif pixel == YELLOW:
                yellow += 1
            elif pixel != BLACK:
                other += 1
    return white, yellow, other


# The tests. Each takes (page, site, sim) and raises Failure.

def test_first_frame(page, site, sim):
    open_page(page, site.url)
    expected = sim.window("start")
    problem = wait_for_picture(page, expected)
    check(problem == "", "the main window at (112, 92) is not the simulator's first frame: " + problem)
    # 500 white and 500 yellow stars are drawn, about 60 % of them under the window
    # (where the backdrop leaves them out).
    hole = (MAIN_LEFT, MAIN_TOP, MAIN_LEFT + MAIN_W, MAIN_TOP + MAIN_H)
    counts = [None]

    def stars():
        counts[0] = star_counts(page.canvas(0, 0, 1024, 768), hole)
        return counts[0][0] > 100 and counts[0][1] > 100

    wait_for(stars, 10, 0.5)
    white, yellow, other = counts[0]
    check(white > 100 and yellow > 100, "stars: %d white and %d yellow" % (white, yellow))
    check(other == 0, "%d pixels of the backdrop are neither black nor a star" % other)
    check(page.evaluate("document.title") == "Erzfront", "the page's title")
    check(page.evaluate("document.documentElement.scrollWidth <= innerWidth && "
                        "document.documentElement.scrollHeight <= innerHeight"), "the page scrolls")


def robot_and_script(sim):
    """The first worker robot's pane point, and the simulator's script of a
    short game: the robot picked, the headquarters bought and placed on the
    robot's own corner, so that the picture stays still afterwards."""
    dump = sim.run("start\ndump\n")[0][-1]
    unit = dump["units"][0]
    view = dump["view"]
    x, y = unit["x"] - view[0], unit["y"] - view[1]
    pick, aside, place = (x + 15, y + 15), (x + 16, y + 15), (x, y)
    script = ("start\nmove %d %d\nclick %d %d\nmove %d %d\nhover Image3\npress Image3\n"
              "move %d %d\nclick %d %d\nrun 1000\n" % (pick + pick + aside + place + place))
    return (pick, aside, place), script


def test_mouse_and_keys(page, site, sim):
    (pick, aside, place), script = robot_and_script(sim)
    open_page(page, site.url)
    check(wait_for_picture(page, sim.window("start")) == "", "no first frame")
    page.evaluate("window.erzfrontMark = 1; window.erzfrontKeys = [];"
                  "window.addEventListener('keydown', e => erzfrontKeys.push([e.key, e.defaultPrevented]));"
                  "true")
    page.mouse("mouseMoved", *pane_point(*pick))
    page.click(*pane_point(*pick))
    page.mouse("mouseMoved", *pane_point(*aside))
    page.mouse("mouseMoved", *image3_point())
    page.click(*image3_point())
    page.mouse("mouseMoved", *pane_point(*place))
    cursor = wait_for(lambda: page.evaluate("getComputedStyle(document.getElementById('canvas')).cursor")
                      .startswith("url("), 5)
    check(cursor, "no placement cursor over the map while the headquarters waits to be placed")
    page.click(*pane_point(*place))
    problem = wait_for_picture(page, sim.window(script))
    check(problem == "", "after the purchase and the placement: " + problem)
    check(not page.evaluate("getComputedStyle(document.getElementById('canvas')).cursor").startswith("url("),
          "the placement cursor stayed after the placement")
    keys = ["Left", "Left", "Up", "Right", "Down", "Down", "F5"]
    for name in keys:
        page.key(*KEYS[name])
    expected = sim.window(script + "".join("key %s\n" % name for name in keys))
    problem = wait_for_picture(page, expected)
    check(problem == "", "after the keys: " + problem)
    pressed = page.evaluate("erzfrontKeys")
    check([k for k, _ in pressed] == [KEYS[n][0] for n in keys], "keys seen: %s" % pressed)
    check(all(prevented for _, prevented in pressed), "keys left to the browser: %s" % pressed)
    check(page.evaluate("window.erzfrontMark === 1"), "the page was reloaded")
    check(page.evaluate("scrollX === 0 && scrollY === 0"), "the page scrolled")
    # The right button gives no context menu: its event is prevented.
    prevented = page.evaluate(
        "(() => { const e = new MouseEvent('contextmenu', {bubbles: true, cancelable: true, button: 2});"
        " document.getElementById('canvas').dispatchEvent(e); return e.defaultPrevented; })()")
    check(prevented, "the right button opens the context menu")


PAGE_TEXTS = ("(() => { const c = [...document.querySelectorAll('#controls > *')];"
              " return {lang: document.documentElement.lang,"
              " description: document.querySelector('meta[name=description]').content,"
              " texts: Object.fromEntries(c.map(e => [e.id, e.textContent.trim()])),"
              " titles: c.filter(e => e.title).map(e => e.title),"
              " link: document.getElementById('language').getAttribute('href')}; })()")


def picked_robot(sim, language):
    """The simulator's window after the first robot is picked, in the language."""
    (pick, _, _), _ = robot_and_script(sim)
    return pick, sim.window("language %s\nstart\nmove %d %d\nclick %d %d\n" % ((language,) + pick + pick))


def test_english_page_and_the_link_back(page, site, sim):
    open_page(page, site.url + "?lang=en")
    check(wait_for_picture(page, sim.window("language en\nstart")) == "", "no first frame")
    shown = page.evaluate(PAGE_TEXTS)
    check(shown["lang"] == "en", "<html lang> is %r" % shown["lang"])
    check(shown["description"].startswith("Erzfront, a small real-time strategy game"),
          "the description: %r" % shown["description"])
    check(shown["texts"]["new-game"] == "New game" and shown["texts"]["fullscreen"] == "Full screen"
          and shown["texts"]["turn"] == "Turn the device sideways to play.",
          "the controls: %s" % shown["texts"])
    check(shown["texts"]["language"] == "Deutsch" and shown["link"] == "?lang=de",
          "the language link: %s %s" % (shown["texts"]["language"], shown["link"]))
    check(page.evaluate("document.title") == "Erzfront", "the page's title")
    pick, english = picked_robot(sim, "en")
    page.mouse("mouseMoved", *pane_point(*pick))
    page.click(*pane_point(*pick))
    problem = wait_for_picture(page, english)
    check(problem == "", "the robot picked in English: " + problem)
    # The link reloads into the kept game, in German, and is remembered.
    page.evaluate("document.getElementById('language').click()")
    check(wait_for(lambda: page.evaluate(
        "location.search === '?lang=de' && typeof Module === 'object' && !!Module.calledRun"), 30),
        "the link did not reload the page in German")
    problem = wait_for_picture(page, picked_robot(sim, "de")[1], timeout=30)
    check(problem == "", "the kept game after the link, in German: " + problem)
    shown = page.evaluate(PAGE_TEXTS)
    check(shown["lang"] == "de" and shown["texts"]["language"] == "English" and
          shown["texts"]["new-game"] == "Neues Spiel", "the German page: %s" % shown)
    check(page.evaluate("localStorage.getItem('erzfront-language')") == "de",
          "the choice is not remembered")


def test_pseudo_language_shows_every_text_in_brackets(page, site, sim):
    open_page(page, site.url + "?lang=qps")
    check(wait_for_picture(page, sim.window("language qps\nstart")) == "", "no first frame")
    shown = page.evaluate(PAGE_TEXTS)
    texts = [t for t in list(shown["texts"].values()) + shown["titles"] + [shown["description"]] if t]
    bare = [t for t in texts if not (t.startswith("[") and t.endswith("]"))]
    check(not bare, "texts of the page that bypass the catalogue: %s" % bare)
    pick, pseudo = picked_robot(sim, "qps")
    page.mouse("mouseMoved", *pane_point(*pick))
    page.click(*pane_point(*pick))
    problem = wait_for_picture(page, pseudo)
    check(problem == "", "the robot picked in brackets: " + problem)


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def test_controls_fit_beside_the_window_in_both_languages(page, site, sim):
    for profile in (PHONE_SIDEWAYS, PHONE_UPRIGHT, TABLET):
        for language in ("de", "en"):
            page.emulate_touch_screen(profile.width, profile.height, profile.ratio)
            page.navigate(site.url + "?lang=" + language)
            check(wait_for(lambda: page.evaluate(
                "typeof Module === 'object' && !!Module.erzfrontContext && !!Module.calledRun"), 30),
                "the game did not start in the page")
            problem = wait_for_blocks(page, profile, sim.window(
                "screen %d %d\nlanguage %s\nstart" % (profile.screen + (language,))))
            check(problem == "", "%s, %s: the first frame: %s" % (profile.name, language, problem))
            page.pump(0.3)
            window = (profile.left / profile.ratio, profile.top / profile.ratio,
                      (profile.left + profile.n * MAIN_W) / profile.ratio,
                      (profile.top + profile.n * MAIN_H) / profile.ratio)
            boxes = page.evaluate(
                "[...document.querySelectorAll('#controls > *')].map(e => {"
                " const r = e.getBoundingClientRect(); return [e.id, r.left, r.top, r.right, r.bottom]; })"
                ".filter(b => b[3] > b[1] && b[4] > b[2])")
            where = "%s, %s" % (profile.name, language)
            check(any(b[0] == "language" for b in boxes), "%s: no language link" % where)
            for i, (name, *box) in enumerate(boxes):
                check(box[0] >= 0 and box[1] >= 0 and box[2] <= profile.width and
                      box[3] <= profile.height, "%s: %s %s leaves the page" % (where, name, box))
                check(not overlap(box, window), "%s: %s %s lies over the window %s" %
                      (where, name, box, window))
                for other, *second in boxes[i + 1:]:
                    check(not overlap(box, second), "%s: %s %s and %s %s overlap" %
                          (where, name, box, other, second))


def scaled(rows, scale):
    return [[pixel for pixel in row for _ in range(scale)] for row in rows for _ in range(scale)]


def test_scale(page, site, sim):
    # 1700 x 1250: the window fits twice (1600 x 1168), so the page shows it
    # at scale 2 unless ?scale says otherwise, in the middle of the game's
    # screen of 850 x 625 game pixels.
    (pick, aside, _), _ = robot_and_script(sim)
    profile = Profile("large page", 1700, 1250, 1)
    check(profile.n == 2, "the rule gives %d" % profile.n)
    left, top = profile.left, profile.top
    open_page(page, site.url, 1700, 1250)
    problem = wait_for_picture(page, scaled(sim.window("screen 850 625\nstart"), 2), left, top)
    check(problem == "", "the window at scale 2 at (%d, %d): %s" % (left, top, problem))
    # The mouse maps back to the window's own pixels: the last screen pixel
    # of the robot's block is the pane point.
    x = left + 2 * (PANE_LEFT + pick[0]) + 1
    y = top + 2 * (PANE_TOP + pick[1]) + 1
    page.mouse("mouseMoved", x, y)
    page.click(x, y)
    page.mouse("mouseMoved", x + 2, y)
    expected = sim.window("screen 850 625\nstart\nmove %d %d\nclick %d %d\nmove %d %d\n"
                          % (pick + pick + aside))
    problem = wait_for_picture(page, scaled(expected, 2), left, top)
    check(problem == "", "the robot clicked at scale 2: " + problem)
    # ?new: a fresh game, not the one just played, which the page kept.
    open_page(page, site.url + "?scale=1&new", 1700, 1250)
    problem = wait_for_picture(page, sim.window("start"), (1700 - MAIN_W) // 2, (1250 - MAIN_H) // 2)
    check(problem == "", "?scale=1 on the large page: " + problem)


def test_sharp_at_pixel_ratio_two(page, site, sim):
    # Each canvas pixel must become a 2 x 2 block of its own colour on the
    # screen, not a blend of its neighbours.
    page.resize(1024, 768, 2)
    page.navigate(site.url + "?scale=1")
    wait_for(lambda: page.evaluate("typeof Module === 'object' && !!Module.erzfrontContext"), 30)
    check(wait_for_picture(page, sim.window("start")) == "", "no first frame at pixel ratio 2")
    left, top, width, height = MAIN_LEFT, MAIN_TOP, 240, 160
    shown = page.screenshot_pixels(left, top, width, height)
    problem = difference(shown, scaled(page.canvas(left, top, width, height), 2))
    check(problem == "", "the screen at pixel ratio 2 is not the canvas in 2 x 2 blocks: " + problem)


def full_screen(sim, script, width=1024, height=768, left=MAIN_LEFT, top=MAIN_TOP):
    """The simulator's whole screen: the backdrop with the main window on it."""
    snaps = sim.run(script + "\nsnap window w.bmp\nsnap backdrop b.bmp\n")[1]
    screen = [row[:] for row in snaps["b.bmp"]]
    for y, row in enumerate(snaps["w.bmp"]):
        screen[top + y][left:left + len(row)] = row
    return screen


def test_replay_of_a_desktop_recording(page, site, sim):
    with open(os.path.join(FIXTURES, "desktop-recording.txt"), encoding="utf-8") as f:
        script = f.read()
    expected = full_screen(sim, script)
    open_page(page, site.url + "?replay=fixtures/desktop-recording.txt")
    problem = wait_for_picture(page, expected, 0, 0, timeout=60)
    check(problem == "", "the page after the replay is not the simulator's screen: " + problem)


def play_short_game(page, pick, aside, place):
    """The game of robot_and_script played with the mouse, then a scroll to the right."""
    page.mouse("mouseMoved", *pane_point(*pick))
    page.click(*pane_point(*pick))
    page.mouse("mouseMoved", *pane_point(*aside))
    page.click(*image3_point())
    page.click(*pane_point(*place))
    page.key(*KEYS["Right"])


def test_record_offers_a_recording_that_replays(page, site, sim):
    (pick, aside, place), script = robot_and_script(sim)
    open_page(page, site.url + "?record")
    check(wait_for_picture(page, sim.window("start")) == "", "no first frame")
    check(page.evaluate("getComputedStyle(document.getElementById('recording')).display") != "none",
          "no link to the recording")
    play_short_game(page, pick, aside, place)
    shown = sim.window(script + "key Right\n")
    check(wait_for_picture(page, shown) == "", "the page did not play as the simulator")
    # The link hands out what the page recorded so far (the test keeps the
    # browser from saving it).
    recording = page.evaluate(
        "(() => { const link = document.getElementById('recording');"
        " link.addEventListener('click', e => e.preventDefault()); link.click();"
        " return fetch(link.href).then(r => r.text()); })()")
    check(recording.startswith("# erzfront recording"), "not a recording: %r" % recording[:80])
    problem = difference(sim.window(recording), shown)
    check(problem == "", "the recording replays in the simulator to another picture: " + problem)


def test_refused_replay_shows_the_simulators_message(page, site, sim):
    message = sim.check_only(os.path.join(FIXTURES, "refused.txt")).strip()
    check(message.startswith("erzfront-sim: line "), "the simulator accepts the fixture: " + message)
    expected = "replay/refused.txt: " + message[len("erzfront-sim: "):]
    page.resize(1024, 768)
    page.navigate(site.url + "?replay=fixtures/refused.txt")
    shown = wait_for(lambda: any(expected in line for line in page.console_lines_now()), 20)
    check(shown, "the page did not report %r; it said %s" % (expected, page.console_lines_now()))
    # A page has no console a player reads: the message stands in the game's error box.
    check(wait_for(lambda: box_shown(page), 10), "no error box for the refused script")


def test_replay_note_and_failing_line_show_in_the_error_box(page, site, sim):
    """A replay's note, then its line that fails while the game runs, each in the box; then the game goes on."""
    open_page(page, site.url + "?replay=fixtures/replay-notes.txt")

    # A long text makes a wide box: its icon is looked for over the whole main
    # window. The box is as wide as its text, so the second box, of a longer
    # text, has its icon elsewhere: the first may give way to it with no moment
    # between in which a look could find no box.
    def icon():
        return next(((x, y) for y, row in enumerate(main_window(page))
                     for x, pixel in enumerate(row) if pixel == ERROR_ICON_RED), None)

    for said in ("replay/replay-notes.txt: note: lev1.dat differs from the recording",
                 "replay/replay-notes.txt: line 5: Datei no-such-folder/x.bmp kann nicht erstellt werden"):
        shown = wait_for(lambda: any(said in line for line in page.console_lines_now()) and icon(), 20)
        check(shown, "no error box said %r: %s" % (said, page.console_lines_now()))
        page.key("Enter", "Enter", 13)
        check(wait_for(lambda: icon() != shown, 5), "the box saying %r stayed" % said)
    problem = wait_for_picture(page, sim.window("start\nrun 1000\n"))
    check(problem == "", "the game after the replay's boxes: " + problem)


def box_shown(page):
    centre = page.canvas(312, 284, 400, 200)
    return any(pixel == ERROR_ICON_RED for row in centre for pixel in row)


def ok_button(page):
    """The centre of the box's OK button: the middle of its blue frame."""
    rows = page.canvas(0, 0, 1024, 768)
    frame = [(x, y) for y, row in enumerate(rows) for x, pixel in enumerate(row) if pixel == OK_FRAME_BLUE]
    if not frame:
        return None
    xs, ys = [x for x, _ in frame], [y for _, y in frame]
    return (min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2


def test_missing_file_shows_the_error_box(page, site, sim):
    missing = "hql.bmp"
    errors = sim.errors_of("start", remove=(missing,))
    check(len(errors) == 1, "the simulator reports %s without %s" % (errors, missing))
    expected = sim.window("start", remove=(missing,))
    # Closed by a click on OK the first time, by Enter the second.
    for closing in ("click", "Enter"):
        open_page(page, site.url + "missing/%s/" % missing)
        check(wait_for(lambda: box_shown(page), 15), "no error box in the page")
        # Each message the box shows is also written to the console.
        check(wait_for(lambda: any(errors[0] in line for line in page.console_lines_now()), 5),
              "the box's text is not %r: %s" % (errors[0], page.console_lines_now()))
        # Modal: a click beside the box reaches nothing.
        page.click(*pane_point(200, 200))
        if closing == "click":
            button = ok_button(page)
            check(button is not None, "no OK button in the box")
            page.click(*button)
        else:
            page.key("Enter", "Enter", 13)
        check(wait_for(lambda: not box_shown(page), 5), "the error box stayed after " + closing)
        problem = wait_for_picture(page, expected)
        check(problem == "", "the game after the box closed by %s: %s" % (closing, problem))


def test_resized_page_keeps_the_window_centred(page, site, sim):
    with open(os.path.join(FIXTURES, "desktop-recording.txt"), encoding="utf-8") as f:
        script = f.read()
    snaps = sim.run(script + "\nsnap window w.bmp\nsnap backdrop b.bmp\n")[1]
    open_page(page, site.url + "?replay=fixtures/desktop-recording.txt")
    page.resize(900, 700)
    problem = wait_for_picture(page, snaps["w.bmp"], (900 - MAIN_W) // 2, (700 - MAIN_H) // 2,
                               timeout=60)
    check(problem == "", "the main window centred on the smaller page first: " + problem)
    page.resize(1280, 900)
    left, top = (1280 - MAIN_W) // 2, (900 - MAIN_H) // 2
    problem = wait_for_picture(page, snaps["w.bmp"], left, top, timeout=60)
    check(problem == "", "the main window centred on the larger page: " + problem)
    screen = page.canvas(0, 0, 1280, 900)
    backdrop = snaps["b.bmp"]
    wrong = []
    for y in range(900):
        for x in range(1280):
            if left <= x < left + MAIN_W and top <= y < top + MAIN_H:
                continue
            want = backdrop[y][x] if y < 768 and x < 1024 else BLACK
            if screen[y][x] != want and len(wrong) < 3:
                wrong.append((x, y, screen[y][x], want))
    check(not wrong, "the backdrop is not the unresized run's stars: %s" % wrong)


def stored_games(page):
    """The games the page keeps in the browser's storage, the newest first:
    each as (id, its lines joined)."""
    return page.evaluate(
        "new Promise((done, failed) => { const open = indexedDB.open('erzfront');"
        " open.onerror = () => failed(open.error);"
        " open.onsuccess = () => { const db = open.result;"
        "  if (!db.objectStoreNames.contains('texts')) { db.close(); done([]); return; }"
        "  const t = db.transaction(['texts', 'chunks']); const games = t.objectStore('texts').getAll();"
        "  games.onsuccess = () => { const all = games.result.sort((a, b) => b.order - a.order);"
        "   Promise.all(all.map(g => new Promise(got => { const r = t.objectStore('chunks')"
        "    .getAll(IDBKeyRange.bound([g.id], [g.id, []])); r.onsuccess = () => got([g.id, r.result.join('')]); })))"
        "   .then(found => { db.close(); done(found); }); }; }; })")


def stored_game(page):
    """The lines of the newest game the page keeps, joined."""
    games = stored_games(page)
    return games[0][1] if games else ""


def reload_while_a_key_waits(page, name):
    """Presses the key until the page can be reloaded while the key's line
    waits to be stored (the page stores lines together, at most a second
    after the last write), with most of that second still to run, so that
    only leaving the page can store it; a key whose line is stored before
    the test sees it waiting is left stored, and another follows. Returns how
    often the key was pressed and how many of its lines were stored before,
    once the reloaded page has started."""
    line = "key %s\n" % name
    stored_before = stored_game(page).count(line)
    for pressed in range(1, 6):
        page.key(*KEYS[name])

        def reloaded_or_stored():
            if page.evaluate("(() => { const store = Module.erzfrontStore;"
                             " if (!(store.waiting || []).includes(%s) ||"
                             " performance.now() - store.lastWrite > 400) { return false; }"
                             " window.erzfrontReloaded = true; location.reload(); return true; })()"
                             % json.dumps(line)):
                return "reloaded"
            return "stored" if stored_game(page).count(line) - stored_before >= pressed else ""

        outcome = wait_for(reloaded_or_stored, 10, 0.02)
        check(outcome, "the line of key %s was neither stored nor waiting to be" % name)
        if outcome == "reloaded":
            check(wait_for(lambda: page.evaluate(
                "typeof window.erzfrontReloaded === 'undefined' && typeof Module === 'object' &&"
                " !!Module.erzfrontContext && !!Module.calledRun"), 30), "the reloaded page did not start")
            return pressed, stored_before
    raise Failure("five keys %s were stored before the test could reload while they waited" % name)


def test_reload_brings_the_game_back(page, site, sim):
    (pick, aside, place), script = robot_and_script(sim)
    open_page(page, site.url)
    check(wait_for_picture(page, sim.window("start")) == "", "no first frame")
    play_short_game(page, pick, aside, place)
    played = sim.window(script + "key Right\n")
    check(wait_for_picture(page, played) == "", "the page did not play as the simulator")
    kept = [""]

    def stored_key():
        kept[0] = stored_game(page)
        return "key Right\n" in kept[0]

    check(wait_for(stored_key, 10), "the storage never got the key: %r" % kept[0][-200:])
    check(difference(sim.window(kept[0]), played) == "",
          "the kept lines replay in the simulator to another picture")

    # A reload, as a closed tab opened again: the game is back where it stood.
    open_page(page, site.url)
    problem = wait_for_picture(page, played)
    check(problem == "", "after the reload: " + problem)
    # Reloaded while the line of a key still waits to be stored: it is stored
    # as the page is left.
    ups, stored_ups = reload_while_a_key_waits(page, "Up")
    keys = "key Right\n" + "key Up\n" * ups
    moved = sim.window(script + keys)
    problem = wait_for_picture(page, moved)
    check(problem == "", "after a reload while the key's line waited: " + problem)
    check(wait_for(lambda: stored_game(page).count("key Up\n") - stored_ups == ups, 10),
          "the continued game is not kept after the first")
    check(stored_game(page).startswith(kept[0]), "the continued game did not go on after the kept lines")

    # The link in the corner starts afresh, and a reload then brings the new game.
    link = page.evaluate("(() => { const r = document.getElementById('new-game')"
                         ".getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()")
    page.evaluate("window.erzfrontOld = 1; true")
    page.click(int(link[0]), int(link[1]))
    check(wait_for(lambda: page.evaluate("typeof window.erzfrontOld === 'undefined' && "
                                         "typeof Module === 'object' && !!Module.erzfrontContext"), 30),
          "the link Neues Spiel did not start the page again")
    check(wait_for_picture(page, sim.window("start")) == "", "Neues Spiel: not a fresh game")
    check(page.evaluate("location.search").find("new") < 0, "?new stays in the address for a reload")
    # A new game sets up its storage otherwise than a continued one: its
    # waiting lines, too, are stored as the page is left.
    lefts, _ = reload_while_a_key_waits(page, "Left")
    left = sim.window("start\n" + "key Left\n" * lefts)
    check(wait_for_picture(page, left) == "", "the reload did not bring the new game back")
    check(stored_game(page).count("key Left\n") == lefts, "the new game is not kept")
    check("click" not in stored_game(page), "the new game's storage holds the old game")
    games = stored_games(page)
    check(len(games) == 2 and games[1][1].startswith(kept[0]),
          "the game before the new one is not kept beside it: %d games" % len(games))

    # ?new starts afresh as well.
    open_page(page, site.url + "?new")
    check(wait_for_picture(page, sim.window("start")) == "", "?new: not a fresh game")


def set_page_hidden(page, hidden):
    """Makes the page say it is hidden (or shown) and tells it so, as a
    switch to another tab would."""
    page.evaluate("Object.defineProperty(document, 'hidden', {configurable: true, get: () => %s});"
                  " document.dispatchEvent(new Event('visibilitychange')); true"
                  % ("true" if hidden else "false"))


def test_hidden_page_delivers_no_tick(page, site, sim):
    (pick, aside, place), script = robot_and_script(sim)
    open_page(page, site.url)
    check(wait_for_picture(page, sim.window("start")) == "", "no first frame")
    # The robot picked and sent far to the right: it drives for seconds.
    page.click(*pane_point(*pick))
    page.click(*pane_point(pick[0] + 500, pick[1]), "right")
    check(wait_for(lambda: "run " in stored_game(page) or "timer1" in stored_game(page), 10),
          "the robot's ticks were never kept")
    set_page_hidden(page, True)
    # What the game delivered before it stood is stored within a second.
    page.pump(2.0)
    before = stored_game(page)
    page.pump(10.0)
    check(stored_game(page) == before, "ticks came while the page was hidden: %r"
          % stored_game(page)[len(before):][:200])
    set_page_hidden(page, False)
    check(wait_for(lambda: stored_game(page) != before, 10),
          "the game did not go on when the page was shown again")


def test_no_errors_in_the_console(page, site, sim):
    open_page(page, site.url)
    page.click(500, 400)
    page.click(10, 10, "right")
    page.pump(1.0)
    errors = page.console_errors()
    check(not errors, "the console shows: %s" % errors)


# The kept games: five of them, each owned by one tab, listed by the link
# "Spiele", saved as files and opened from files.

MARK = "# erzfront recording"
BUSY = "Dieses Spiel läuft schon in einem anderen Fenster."
HERE, ELSEWHERE = "läuft hier", "läuft in einem anderen Fenster"


def game_started(page):
    return page.evaluate("typeof Module === 'object' && !!Module.erzfrontContext && !!Module.calledRun")


LIST_ROWS = ("Array.from(document.querySelectorAll('#games tr.game')).map(r => ({"
             " began: r.querySelector('.began').textContent, played: r.querySelector('.played').textContent,"
             " mark: r.querySelector('.mark').textContent,"
             " offered: !r.querySelector('button.continue').disabled,"
             " name: r.querySelector('a.download').download}))")


def listed_games(page):
    """The open list's rows, newest first: when each began, how long it was
    played, its mark, whether Weiterspielen is offered, its download's name."""
    return page.evaluate("document.getElementById('games').hidden ? [] : " + LIST_ROWS)


def open_games(page, count):
    """Opens the list by its link; its rows once there are count of them."""
    page.evaluate("document.getElementById('games-link').click(), true")
    rows = wait_for(lambda: len(listed_games(page)) == count and listed_games(page), 10)
    check(rows, "the list does not show %d games: %s" % (count, listed_games(page)))
    return rows


def download_of(page, row):
    """What the row's Herunterladen hands out (the blob its link points to)."""
    return page.evaluate("fetch(document.querySelectorAll('#games a.download')[%d].href)"
                         ".then(r => r.text())" % row)


def centre_of(page, selector):
    box = page.evaluate("(() => { const r = document.querySelector(%s).getBoundingClientRect();"
                        " return [r.left + r.width / 2, r.top + r.height / 2]; })()" % json.dumps(selector))
    return int(box[0]), int(box[1])


def keep_as_version_one(page, site, records):
    """Leaves the storage as the page of one kept game left it: database
    version 1, its lines in the records of the store `lines`."""
    page.navigate(site.url + "fixtures/blank.html")
    check(wait_for(lambda: page.evaluate("document.readyState === 'complete' && location.pathname"
                                         ".endsWith('blank.html')"), 10), "no page of the site to write from")
    page.evaluate(
        "new Promise((done, failed) => { const open = indexedDB.open('erzfront', 1);"
        " open.onupgradeneeded = () => open.result.createObjectStore('lines', {autoIncrement: true});"
        " open.onerror = () => failed(open.error);"
        " open.onsuccess = () => { const t = open.result.transaction('lines', 'readwrite');"
        "  for (const record of %s) t.objectStore('lines').add(record);"
        "  t.oncomplete = () => { open.result.close(); done(true); }; }; })" % json.dumps(records))


def choose_file(page, name, text):
    """Gives the list's file input a file, as the player's dialog would, and
    tells the page it changed (the same in every engine's driver)."""
    page.evaluate(
        "(() => { const input = document.getElementById('games-file');"
        " const chosen = new DataTransfer(); chosen.items.add(new File([%s], %s));"
        " input.files = chosen.files; input.dispatchEvent(new Event('change')); return true; })()"
        % (json.dumps(text), json.dumps(name)))


def fixture_text(name):
    with open(os.path.join(FIXTURES, name), encoding="utf-8") as f:
        return f.read()


def test_new_game_leaves_the_game_before_in_the_list(page, site, sim):
    (pick, aside, place), script = robot_and_script(sim)
    open_page(page, site.url)
    check(wait_for_picture(page, sim.window("start")) == "", "no first frame")
    play_short_game(page, pick, aside, place)
    played = sim.window(script + "key Right\n")
    check(wait_for_picture(page, played) == "", "the page did not play as the simulator")
    check(wait_for(lambda: "key Right\n" in stored_game(page), 10), "the game was not kept")
    page.evaluate("window.erzfrontOld = 1; true")
    page.click(*centre_of(page, "#new-game"))
    check(wait_for(lambda: page.evaluate("typeof window.erzfrontOld === 'undefined'") and game_started(page), 30),
          "Neues Spiel did not start the page again")
    check(wait_for_picture(page, sim.window("start")) == "", "Neues Spiel: not a fresh game")

    # The list by the mouse: the new game runs here, the one before waits.
    page.click(*centre_of(page, "#games-link"))
    rows = wait_for(lambda: len(listed_games(page)) == 2 and listed_games(page), 10)
    check(rows, "the list does not show both games: %s" % listed_games(page))
    check([(r["mark"], r["offered"]) for r in rows] == [(HERE, False), ("", True)],
          "the rows' marks and offers: %s" % rows)
    # While the list is open the game gets no key; Escape closes it.
    page.key(*KEYS["Left"])
    page.key("Escape", "Escape", 27)
    check(wait_for(lambda: page.evaluate("document.getElementById('games').hidden"), 5),
          "Escape did not close the list")
    check("key Left" not in page.evaluate("Module.erzfrontStore.all.join('')"),
          "a key pressed over the list reached the game")

    # Weiterspielen goes on with the game before, which becomes the newest.
    open_games(page, 2)
    page.click(*centre_of(page, "#games tr.game:nth-child(2) button.continue"))
    check(wait_for(lambda: page.evaluate("typeof window.erzfrontOld === 'undefined'") and game_started(page), 30),
          "Weiterspielen did not reload the page")
    problem = wait_for_picture(page, played)
    check(problem == "", "Weiterspielen did not bring the game before back: " + problem)
    check("continue" not in page.evaluate("location.search"), "?continue stays in the address for a reload")
    page.key(*KEYS["Down"])
    check(wait_for(lambda: "key Down\n" in stored_game(page), 10),
          "the continued game is not the newest, or is not kept: %r" % stored_game(page)[-200:])
    games = stored_games(page)
    check(len(games) == 2 and "key Right\n" in games[0][1] and "click" not in games[1][1],
          "the kept games after Weiterspielen: %s" % [g[1][-80:] for g in games])


def test_two_tabs_do_not_mix_their_lines(page, site, sim):
    open_page(page, site.url)
    check(wait_for_picture(page, sim.window("start")) == "", "no first frame")
    page.key(*KEYS["Right"])
    check(wait_for(lambda: "key Right\n" in stored_game(page), 10), "the first tab's game was not kept")
    other = page.open_tab()
    try:
        # The second tab finds the newest game running: it shows the games
        # and the message over the backdrop, and the program waits.
        other.navigate(site.url)
        shown = wait_for(lambda: other.evaluate(
            "typeof Module === 'object' && !document.getElementById('games-busy').hidden &&"
            " document.getElementById('games-busy').textContent") == BUSY and listed_games(other), 30)
        check(shown, "the second tab does not say that the game runs elsewhere")
        check(not game_started(other), "the second tab started the game the first one runs")
        check([(r["mark"], r["offered"]) for r in shown] == [(ELSEWHERE, False)],
              "the second tab's list: %s" % shown)
        # A new game in the second tab, and keys in both: each game gets its own.
        other.navigate(site.url + "?new")
        check(wait_for(lambda: game_started(other), 30), "the second tab's new game did not start")
        other.key(*KEYS["Up"])
        page.key(*KEYS["Left"])
        games = [[]]

        def both_kept():
            games[0] = [text for _, text in stored_games(page)]
            return any("key Up\n" in t for t in games[0]) and any("key Left\n" in t for t in games[0])

        check(wait_for(both_kept, 10), "the keys of both tabs were not kept")
        check(len(games[0]) == 2, "%d games kept, not 2" % len(games[0]))
        first = next(t for t in games[0] if "key Right\n" in t)
        second = next(t for t in games[0] if "key Up\n" in t)
        check(first is not second and "key Left\n" in first and "key Up\n" not in first and
              "key Left\n" not in second and "key Right\n" not in second,
              "the tabs' lines are mixed: %r / %r" % (first[-120:], second[-120:]))
    finally:
        other.close()


def test_old_single_game_store_is_carried_over(page, site, sim):
    # The one game of the page before, in two records, two minutes and five
    # seconds of game time beyond the desktop's recording.
    text = fixture_text("desktop-recording.txt") + "run 125000\n"
    cut = text.index("\n", len(text) // 2) + 1
    page.call("Emulation.setTimezoneOverride", timezoneId="Europe/Berlin")
    keep_as_version_one(page, site, [text[:cut], text[cut:]])
    open_page(page, site.url)
    problem = wait_for_picture(page, sim.window(text), timeout=60)
    check(problem == "", "the carried-over game did not continue: " + problem)
    rows = open_games(page, 1)
    # Its first line: 2026-12-17 10:01:07 UTC, which is 11:01 in Berlin.
    check(rows == [{"began": "2026-12-17 11:01", "played": "2 Min.", "mark": HERE, "offered": False,
                    "name": "2026-12-17_10-01-07.sim"}], "the carried-over game's row: %s" % rows)
    page.key("Escape", "Escape", 27)
    page.key(*KEYS["Up"])
    check(wait_for(lambda: "key Up\n" in stored_game(page), 10), "the continued game is not kept")
    games = stored_games(page)
    check(len(games) == 1 and games[0][1].startswith(text), "the carried-over game's lines: %d games" % len(games))


def test_unreadable_kept_game_survives_a_new_game(page, site, sim):
    # A game a newer copy of the site kept, with a line this one refuses.
    unreadable = ("# erzfront recording of version 9.0, 2031-05-06 07:08:09 UTC\n"
                  "screen 1024 768\nseed 1\nstart\nwarp 3\n")
    keep_as_version_one(page, site, [unreadable])
    page.navigate(site.url)
    said = "2031-05-06_07-08-09.sim: line 5"
    check(wait_for(lambda: any(said in line and "a new game starts" in line for line in page.console_lines_now()), 30),
          "the page did not say that the kept game cannot be continued: %s" % page.console_lines_now())
    # The box is as wide as its long text: its icon is looked for across the page.
    check(wait_for(lambda: any(ERROR_ICON_RED in row for row in page.canvas(0, 284, 1024, 200)), 10),
          "no error box for the kept game that cannot be continued")
    page.key("Enter", "Enter", 13)
    check(wait_for(lambda: game_started(page), 30), "no new game after the note")
    check(wait_for_picture(page, sim.window("start")) == "", "not a new game after the note")
    open_page(page, site.url + "?new")
    check(wait_for(lambda: len(stored_games(page)) == 3, 10), "not three games kept: %d" % len(stored_games(page)))
    check(unreadable in [text for _, text in stored_games(page)], "the unreadable game was changed or removed")
    rows = open_games(page, 3)
    check(rows[2]["name"] == "2031-05-06_07-08-09.sim" and rows[2]["offered"],
          "the unreadable game's row: %s" % rows[2])
    check(download_of(page, 2) == unreadable, "the unreadable game's download is not its lines")


def test_downloaded_game_replays_in_the_simulator(page, site, sim):
    (pick, aside, place), script = robot_and_script(sim)
    open_page(page, site.url)
    check(wait_for_picture(page, sim.window("start")) == "", "no first frame")
    play_short_game(page, pick, aside, place)
    check(wait_for_picture(page, sim.window(script + "key Right\n")) == "", "the page did not play as the simulator")
    rows = open_games(page, 1)
    name = rows[0]["name"]
    check(len(name) == 23 and name[4] == name[7] == "-" and name[10] == "_" and name.endswith(".sim"),
          "the download's name: %r" % name)
    recording = download_of(page, 0)
    check(recording.startswith(MARK) and name[:10] in recording.split("\n", 1)[0],
          "not the recording of the game: %r" % recording[:80])
    problem = difference(sim.window(recording), main_window(page))
    check(problem == "", "the download replays in the simulator to another picture than the page's: " + problem)


def test_desktop_recording_opened_from_a_file(page, site, sim):
    open_page(page, site.url)
    check(wait_for_picture(page, sim.window("start")) == "", "no first frame")
    page.evaluate("window.erzfrontMark = 1; true")
    open_games(page, 1)
    # A file that is no recording: the list says so, and nothing changes.
    choose_file(page, "notes.txt", "Einkaufen: Erz, Energie\n")
    check(wait_for(lambda: page.evaluate("document.getElementById('games-note').textContent") ==
                   "Diese Datei ist keine Aufnahme des Spiels.", 10), "the list did not refuse a file that is no recording")
    check(page.evaluate("window.erzfrontMark === 1") and len(stored_games(page)) == 1,
          "a file that is no recording changed something")
    # The desktop's recording goes on in the page as a new game.
    recording = fixture_text("desktop-recording.txt")
    choose_file(page, "2026-12-17_10-01-07.sim", recording)
    check(wait_for(lambda: page.evaluate("window.erzfrontMark !== 1") and game_started(page), 30),
          "opening the recording did not start the page again")
    problem = wait_for_picture(page, sim.window(recording), timeout=60)
    check(problem == "", "the opened recording is not the simulator's picture: " + problem)
    games = stored_games(page)
    check(len(games) == 2 and games[0][1].startswith(recording),
          "the opened recording is not the newest kept game: %d games" % len(games))


def list_and_files_in(engine_class, site):
    """The list, a download and a file opened in another engine."""
    recording = fixture_text("desktop-recording.txt")
    engine = engine_class(1024, 768)

    def started():
        try:
            return engine.evaluate("typeof Module === 'object' && !!Module.calledRun && !!Module.erzfrontStore"
                                   " && !!Module.erzfrontStore.all && Module.erzfrontStore.all.length > 0"
                                   " && Module.erzfrontStore.all.join('')")
        except engines.EngineError:
            return False

    try:
        engine.navigate(site.url)
        check(wait_for(started, 60), "the game did not start in %s" % engine.name)
        engine.evaluate("document.getElementById('games-link').click(), true")
        rows = wait_for(lambda: len(engine.evaluate(LIST_ROWS)) == 1 and engine.evaluate(LIST_ROWS), 10)
        check(rows and rows[0]["mark"] == HERE, "the list in %s: %s" % (engine.name, rows))
        saved = engine.evaluate("fetch(document.querySelector('#games a.download').href).then(r => r.text())")
        check(saved.startswith(MARK) and rows[0]["name"].endswith(".sim"),
              "the download in %s: %r as %r" % (engine.name, saved[:60], rows[0]["name"]))
        # A file chosen for the input, as the player's dialog gives it.
        choose_file(engine, "desktop.sim", recording)
        check(wait_for(lambda: (started() or "").startswith(recording), 60),
              "the opened recording did not go on in %s" % engine.name)
        engine.evaluate("document.getElementById('games-link').click(), true")
        rows = wait_for(lambda: len(engine.evaluate(LIST_ROWS)) == 2 and engine.evaluate(LIST_ROWS), 10)
        check(rows and rows[0]["name"] == "2026-12-17_10-01-07.sim" and rows[0]["mark"] == HERE,
              "the list in %s after opening the file: %s" % (engine.name, rows))
    finally:
        engine.close()


def test_firefox_list_download_and_file(page, site, sim):
    list_and_files_in(engines.Firefox, site)


def test_webkit_list_download_and_file(page, site, sim):
    list_and_files_in(engines.WebKit, site)


# Touch screens. Without ?scale the page counts in device pixels and shows the
# window at the largest whole number N of them per game pixel at which all of
# it fits; the game's screen is the page in game pixels, the window in its middle.

class Profile:
    def __init__(self, name, width, height, ratio):
        self.name, self.width, self.height, self.ratio = name, width, height, ratio
        device = (round(width * ratio), round(height * ratio))
        self.n = min(device[0] // MAIN_W, device[1] // MAIN_H)
        self.screen = (device[0] // self.n, device[1] // self.n)
        offset = ((device[0] - self.screen[0] * self.n) // 2, (device[1] - self.screen[1] * self.n) // 2)
        # The main window on the canvas, in device pixels.
        self.left = offset[0] + self.n * ((self.screen[0] - MAIN_W) // 2)
        self.top = offset[1] + self.n * ((self.screen[1] - MAIN_H) // 2)

    def css(self, x, y):
        """The CSS point in the middle of the window point's block."""
        return ((self.left + self.n * x + self.n / 2) / self.ratio,
                (self.top + self.n * y + self.n / 2) / self.ratio)

    def pane(self, x, y):
        return self.css(PANE_LEFT + x, PANE_TOP + y)

    def finger(self, x, y):
        """A finger's point near the pane point, in whole CSS pixels (as the
        browser hands touches to the game), and the pane point it reaches: the
        one under the middle of that CSS pixel."""
        css = [int(c) for c in self.pane(x, y)]
        reached = (int(((css[0] + 0.5) * self.ratio - self.left) // self.n) - PANE_LEFT,
                   int(((css[1] + 0.5) * self.ratio - self.top) // self.n) - PANE_TOP)
        return tuple(css), reached


PHONE_SIDEWAYS = Profile("phone held sideways", 844, 390, 3)
PHONE_UPRIGHT = Profile("phone held upright", 390, 844, 3)
TABLET = Profile("tablet", 1180, 820, 2)

INPUT_WORDS = ("move", "click", "hover", "press", "key")


def window_blocks(page, profile):
    return page.blocks(profile.left, profile.top, MAIN_W, MAIN_H, profile.n)


def wait_for_blocks(page, profile, expected, timeout=15.0):
    """Waits until the window shows the picture in N x N blocks; '' or the last difference."""
    last = ["nothing read"]

    def equal():
        rows, mixed = window_blocks(page, profile)
        last[0] = difference(rows, expected) or (
            "%d blocks are not of one colour" % mixed if mixed else "")
        return last[0] == ""

    wait_for(equal, timeout, 0.5)
    return last[0]


def recorded_input(page):
    """The input lines of the page's recording so far."""
    text = page.evaluate("new TextDecoder().decode(FS.readFile('/erzfront-recording.txt'))")
    return text, [line for line in text.splitlines() if line.split(" ", 1)[0] in INPUT_WORDS]


def check_still_page(page, what):
    state = page.evaluate("[scrollX, scrollY, visualViewport.scale, visualViewport.offsetLeft,"
                          " visualViewport.offsetTop, window.erzfrontMark === 1,"
                          " document.documentElement.scrollWidth <= innerWidth,"
                          " document.documentElement.scrollHeight <= innerHeight]")
    check(state == [0, 0, 1, 0, 0, True, True, True],
          "after %s the page scrolled, zoomed or reloaded: %s" % (what, state))


def drag(page, start, end, steps=6):
    page.touch("touchStart", *start)
    for i in range(1, steps + 1):
        page.touch("touchMove", start[0] + (end[0] - start[0]) * i / steps,
                   start[1] + (end[1] - start[1]) * i / steps)
    page.touch("touchEnd")


def control_area(page, name):
    return page.evaluate("(() => { const r = document.getElementById('%s').getBoundingClientRect();"
                         " return [r.left, r.top, r.right, r.bottom]; })()" % name)


def play_by_touch(page, site, sim, profile):
    page.emulate_touch_screen(profile.width, profile.height, profile.ratio)
    page.navigate(site.url + "?record")
    check(wait_for(lambda: page.evaluate(
        "typeof Module === 'object' && !!Module.erzfrontContext && !!Module.calledRun"), 30),
        "the game did not start in the page")
    page.evaluate("window.erzfrontMark = 1")
    ratio = page.evaluate("[innerWidth, innerHeight, devicePixelRatio]")
    check(ratio == [profile.width, profile.height, profile.ratio], "the emulated page: %s" % ratio)
    start = sim.window("screen %d %d\nstart" % profile.screen)
    problem = wait_for_blocks(page, profile, start)
    check(problem == "", "the first frame at N = %d: %s" % (profile.n, problem))
    # All of the window in view, one canvas pixel on each device pixel.
    shown = page.evaluate("(() => { const c = document.getElementById('canvas');"
                          " const r = c.getBoundingClientRect();"
                          " return [c.width, c.height, r.width * devicePixelRatio,"
                          " r.height * devicePixelRatio]; })()")
    device = [round(profile.width * profile.ratio), round(profile.height * profile.ratio)]
    check(shown == device + device, "the canvas is not the page's device pixels: %s" % shown)
    right, bottom = profile.left + profile.n * MAIN_W, profile.top + profile.n * MAIN_H
    check(right <= device[0] and bottom <= device[1], "the window reaches past the page")
    area = (profile.left / profile.ratio, profile.top / profile.ratio,
            right / profile.ratio, bottom / profile.ratio)
    for control in ("redraw", "fullscreen", "recording", "new-game", "games-link"):
        box = control_area(page, control)
        check(box[2] > box[0], "no %s control on a touch screen" % control)
        check(box[0] >= 0 and box[1] >= 0 and box[2] <= profile.width and box[3] <= profile.height,
              "the %s control %s is not all on the page" % (control, box))
        check(box[2] <= area[0] or box[0] >= area[2] or box[3] <= area[1] or box[1] >= area[3],
              "the %s button %s lies over the window %s" % (control, box, area))
    shot = page.screenshot_pixels(area[0], area[1], 40, 30)
    wanted = page.canvas(profile.left, profile.top, round(40 * profile.ratio), round(30 * profile.ratio))
    problem = difference(shot, wanted)
    check(problem == "", "the screen is not the canvas pixel for pixel: " + problem)

    # A tap on the robot, one on the headquarters' button and one on the map
    # buy and place it as the simulator's clicks do.
    (pick, _, place), _ = robot_and_script(sim)
    pick_finger, pick = profile.finger(*pick)
    place_finger, place = profile.finger(*place)
    page.tap(*pick_finger)
    page.tap(*profile.css(IMAGE3_LEFT + BUTTON_SIZE // 2, BUTTON_TOP + BUTTON_SIZE // 2))
    page.tap(*place_finger)
    bought = ["move %d %d" % pick, "click %d %d" % pick, "hover Image3", "press Image3",
              "move %d %d" % place, "click %d %d" % place]
    script = "screen %d %d\nstart\n%s\nrun 1000\n" % (profile.screen + ("\n".join(bought),))
    problem = wait_for_blocks(page, profile, sim.window(script))
    check(problem == "", "after the taps: " + problem)
    check(recorded_input(page)[1] == bought, "the game got %s" % recorded_input(page)[1])
    check_still_page(page, "the taps")

    # A drag of 30 game pixels to the left is three Left keys; the F5 button is F5.
    drag(page, profile.pane(400, 200), profile.pane(370, 200))
    box = control_area(page, "redraw")
    page.tap((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)
    keys = ["key Left"] * 3 + ["key F5"]
    check(wait_for(lambda: recorded_input(page)[1] == bought + keys, 5),
          "the game got %s" % recorded_input(page)[1][6:])
    problem = wait_for_blocks(page, profile, sim.window(script + "\n".join(keys)))
    check(problem == "", "after the drag and F5: " + problem)
    check_still_page(page, "the drag")

    # A long press sends the selected robot where a right click does.
    target_finger, target = profile.finger(pick[0] + 60, pick[1] + 30)
    page.tap(*pick_finger)
    page.touch("touchStart", *target_finger)
    sent = ["move %d %d" % pick, "click %d %d" % pick, "move %d %d" % target,
            "click %d %d right" % target]
    check(wait_for(lambda: recorded_input(page)[1][-1:] == sent[-1:], 5),
          "no right click while the finger stays down: %s" % recorded_input(page)[1][10:])
    page.touch("touchEnd")
    page.pump(0.3)
    recording, lines = recorded_input(page)
    check(lines == bought + keys + sent, "the game got %s" % lines[10:])
    check_still_page(page, "the long press")
    replayed = sim.run(recording + "dump\n")[0][-1]
    expected = sim.run(script + "\n".join(keys + sent) + "\ndump\n")[0][-1]
    check([(u["targetX"], u["targetY"]) for u in replayed["units"]] ==
          [(u["targetX"], u["targetY"]) for u in expected["units"]],
          "the robots' targets differ from the simulator's right click")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n", "%s is no PNG" % path)
    return struct.unpack(">II", head[16:24])


def test_installable_and_starts_offline(page, site, sim):
    own = Site(site.folder)
    closed = False
    try:
        open_page(page, own.url)
        expected = sim.window("start")
        check(wait_for_picture(page, expected) == "", "no first frame on the first visit")
        kept = wait_for(lambda: page.evaluate(
            "navigator.serviceWorker.controller !== null && caches.keys().then(names =>"
            " Promise.all(names.map(n => caches.open(n).then(c => c.match('erzfront.wasm')))))"
            " .then(found => found.some(f => !!f))"), 20)
        check(kept, "the service worker did not take the page and keep the site")
        errors = page.call("Page.getInstallabilityErrors").get("installabilityErrors")
        check(errors == [], "Chromium finds the page not installable: %s" % errors)
        manifest = page.evaluate("fetch('erzfront.webmanifest').then(r => r.json())")
        check(manifest["display"] == "fullscreen" and manifest["orientation"] == "landscape" and
              manifest["background_color"] == "#000000", "the manifest: %s" % manifest)
        for icon in manifest["icons"]:
            side = int(icon["sizes"].split("x")[0])
            check(png_size(os.path.join(site.folder, icon["src"])) == (side, side),
                  "the icon %s is not %s" % (icon["src"], icon["sizes"]))
        check(sorted(int(i["sizes"].split("x")[0]) for i in manifest["icons"]) == [192, 512],
              "icons: %s" % manifest["icons"])
        # The network cut: the server is gone, the second visit starts all the same.
        own.close()
        closed = True
        page.navigate(own.url + "?scale=1")
        started = wait_for(lambda: page.evaluate(
            "typeof Module === 'object' && !!Module.erzfrontContext && !!Module.calledRun"), 30)
        check(started, "the game did not start without the network")
        check(wait_for_picture(page, expected) == "", "the offline start is not the first frame")
    finally:
        if not closed:
            own.close()


# The other engines: Firefox ESR, and WebKitGTK for WebKit, the engine of
# every browser on iPhones and iPads. Firefox's driver taps with a finger;
# WebKitGTK's driver has no touch (its pointer is the mouse) and its pages
# cannot make touches by script, so there the tap is the driver's click.

def synthetic_tap(engine, x, y):
    """A finger's tap made by the page's own script, for a driver without
    touch; false where the engine lets no script make a touch."""
    return engine.evaluate(
        "(() => { const c = document.getElementById('canvas');"
        " let t; try { t = new Touch({identifier: 1, target: c, clientX: %f, clientY: %f,"
        "  pageX: %f, pageY: %f, screenX: %f, screenY: %f}); }"
        " catch (e) { try { t = document.createTouch(window, c, 1, %f, %f, %f, %f); }"
        "  catch (e2) { return false; } }"
        " for (const [type, touches] of [['touchstart', [t]], ['touchend', []]]) {"
        "  let event; try { event = new TouchEvent(type, {bubbles: true, cancelable: true,"
        "   touches: touches, targetTouches: touches, changedTouches: [t]}); }"
        "  catch (e) { return false; }"
        "  c.dispatchEvent(event); }"
        " return true; })()" % ((x, y) * 5))


def first_frame_and_tap(engine_class, site, sim, language="de"):
    engine = engine_class(1024, 768)
    try:
        engine.navigate(site.url + "?record" + ("" if language == "de" else "&lang=" + language))
        size = engine.evaluate("[innerWidth, innerHeight, devicePixelRatio]")
        profile = Profile(engine.name, *size)
        check(wait_for(lambda: engine.evaluate(
            "typeof Module === 'object' && !!Module.erzfrontContext && !!Module.calledRun"), 60),
            "the game did not start in %s" % engine.name)
        last = [""]

        def shows(expected):
            rows, mixed = browser.Browser.blocks(engine, profile.left, profile.top, MAIN_W, MAIN_H,
                                                 profile.n)
            last[0] = difference(rows, expected) or ("%d blocks mixed" % mixed if mixed else "")
            return last[0] == ""

        screen = "screen %d %d\nlanguage %s\nstart\n" % (profile.screen + (language,))
        check(wait_for(lambda: shows(sim.window(screen)), 30, 0.5),
              "the first frame in %s at %s: %s" % (engine.name, size, last[0]))
        (pick, _, _), _ = robot_and_script(sim)
        point, pick = profile.finger(*pick)
        if not synthetic_tap(engine, *point):
            engine.tap(*point)
        expected = sim.window(screen + "move %d %d\nclick %d %d\n" % (pick + pick))
        check(wait_for(lambda: shows(expected), 15, 0.5),
              "the robot tapped in %s: %s" % (engine.name, last[0]))
        lines = [line for line in engine.evaluate(
            "new TextDecoder().decode(FS.readFile('/erzfront-recording.txt'))").splitlines()
            if line.split(" ", 1)[0] in INPUT_WORDS]
        check(lines == ["move %d %d" % pick, "click %d %d" % pick],
              "%s gave the game %s" % (engine.name, lines))
    finally:
        engine.close()


def test_firefox_first_frame_and_tap(page, site, sim):
    first_frame_and_tap(engines.Firefox, site, sim)


def test_webkit_first_frame_and_tap(page, site, sim):
    first_frame_and_tap(engines.WebKit, site, sim)


def test_firefox_in_english(page, site, sim):
    first_frame_and_tap(engines.Firefox, site, sim, "en")


def test_webkit_in_english(page, site, sim):
    first_frame_and_tap(engines.WebKit, site, sim, "en")


def test_turned_phone_fits_the_window_again(page, site, sim):
    # Started upright (N = 1), turned sideways (N = 2) and back: the window
    # is shown whole at each N and the game's screen stays the one it started with.
    page.emulate_touch_screen(PHONE_UPRIGHT.width, PHONE_UPRIGHT.height, PHONE_UPRIGHT.ratio)
    page.navigate(site.url)
    check(wait_for(lambda: page.evaluate(
        "typeof Module === 'object' && !!Module.erzfrontContext && !!Module.calledRun"), 30),
        "the game did not start in the page")
    page.evaluate("window.erzfrontMark = 1")
    picture = sim.window("screen %d %d\nstart" % PHONE_UPRIGHT.screen)
    for profile in (PHONE_UPRIGHT, PHONE_SIDEWAYS, PHONE_UPRIGHT):
        page.emulate_touch_screen(profile.width, profile.height, profile.ratio)
        problem = wait_for_blocks(page, profile, picture)
        check(problem == "", "the window %s at N = %d: %s" % (profile.name, profile.n, problem))
        check_still_page(page, "turning the phone %s" % profile.name)


def test_touch_phone_held_sideways(page, site, sim):
    play_by_touch(page, site, sim, PHONE_SIDEWAYS)


def test_touch_phone_held_upright(page, site, sim):
    play_by_touch(page, site, sim, PHONE_UPRIGHT)


def test_touch_tablet(page, site, sim):
    play_by_touch(page, site, sim, TABLET)


TESTS = [
    test_first_frame,
    test_mouse_and_keys,
    test_scale,
    test_sharp_at_pixel_ratio_two,
    test_replay_of_a_desktop_recording,
    test_record_offers_a_recording_that_replays,
    test_refused_replay_shows_the_simulators_message,
    test_replay_note_and_failing_line_show_in_the_error_box,
    test_missing_file_shows_the_error_box,
    test_resized_page_keeps_the_window_centred,
    test_reload_brings_the_game_back,
    test_new_game_leaves_the_game_before_in_the_list,
    test_two_tabs_do_not_mix_their_lines,
    test_old_single_game_store_is_carried_over,
    test_unreadable_kept_game_survives_a_new_game,
    test_downloaded_game_replays_in_the_simulator,
    test_desktop_recording_opened_from_a_file,
    test_no_errors_in_the_console,
    test_hidden_page_delivers_no_tick,
    test_touch_phone_held_sideways,
    test_touch_phone_held_upright,
    test_touch_tablet,
    test_turned_phone_fits_the_window_again,
    test_installable_and_starts_offline,
    test_english_page_and_the_link_back,
    test_pseudo_language_shows_every_text_in_brackets,
    test_controls_fit_beside_the_window_in_both_languages,
    test_firefox_first_frame_and_tap,
    test_webkit_first_frame_and_tap,
    test_firefox_list_download_and_file,
    test_webkit_list_download_and_file,
    test_firefox_in_english,
    test_webkit_in_english,
]


def main():
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    site_dir, program, data = sys.argv[1:4]
    chosen = sys.argv[4:]
    unknown = sorted(set(chosen) - {test.__name__[len("test_"):] for test in TESTS})
    if unknown:
        print("no such test: %s" % ", ".join(unknown), file=sys.stderr)
        return 2
    sim = Simulator(program, data)
    site = Site(site_dir)
    passed = failed = 0
    try:
        for test in TESTS:
            name = test.__name__[len("test_"):]
            if chosen and name not in chosen:
                continue
            page = browser.Browser()
            started = time.monotonic()
            try:
                test(page, site, sim)
                errors = page.console_errors()
                if errors:
                    raise Failure("the console shows: %s" % errors)
                passed += 1
                print("PASS %s (%.1f s)" % (name, time.monotonic() - started), flush=True)
            except (Failure, browser.BrowserError) as error:
                failed += 1
                save_png_of_page(page, name)
                print("FAIL %s: %s" % (name, error), flush=True)
            except Exception:
                failed += 1
                save_png_of_page(page, name)
                print("FAIL %s: %s" % (name, traceback.format_exc()), flush=True)
            finally:
                page.close()
    finally:
        site.close()
    print("%d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
