#!/usr/bin/env python3
"""Continuing an hour of play in the page: how long from the page's start
until the game stands where the kept hour left it, in Debian's headless
Chromium at a 1024 x 768 page. It is a benchmark, not a test: it prints the
figures and checks nothing.

usage: continue_perf.py SITE SIM DATA HOUR [ROUNDS]

SITE is build-web/web, SIM the Linux erzfront-sim, DATA the data folder and
HOUR the hour's recording (erzfront-continue-bench --write HOUR). Each round
stores the hour in the page's storage as the game would have kept it, opens
the page again and notes when the game first stores a line of its own: a
continued game does so with its first live tick after the restore, a fresh
one as it starts (timed the same way beside it). Times are the page's own,
from its navigation.
"""

import json
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
import browser  # noqa: E402
import web_test  # noqa: E402


def store(page, site, text):
    """Replaces the page's kept game by the text, a record a line, from a page
    of the site without a game (which would go on storing its own lines)."""
    page.navigate(site.url + "erzfront.png")
    web_test.wait_for(lambda: page.evaluate(
        "location.pathname.endsWith('.png') && document.readyState === 'complete'"), 30)
    page.evaluate(
        "new Promise((done, failed) => { const open = indexedDB.open('erzfront', 1);"
        " open.onupgradeneeded = () => open.result.createObjectStore('lines', {autoIncrement: true});"
        " open.onerror = () => failed(open.error); open.onsuccess = () => {"
        " const t = open.result.transaction('lines', 'readwrite'); const s = t.objectStore('lines');"
        " s.clear(); for (const line of %s.split(/(?<=\\n)/)) s.add(line);"
        " t.oncomplete = () => { open.result.close(); done(true); }; t.onerror = () => failed(t.error); }; })"
        % json.dumps(text), timeout=300)


# Notes the page's time of the first line the game stores.
FIRST_STORE = """
window.erzfrontFirstStore = null;
const add = IDBObjectStore.prototype.add;
IDBObjectStore.prototype.add = function (...args) {
  if (window.erzfrontFirstStore === null) { window.erzfrontFirstStore = performance.now(); }
  return add.apply(this, args);
};
"""


def seconds_until_live(page, url):
    """Seconds from the navigation until the game stores its first line."""
    page.navigate(url)
    live = web_test.wait_for(lambda: page.evaluate("window.erzfrontFirstStore !== null"), 120, 0.05)
    if not live:
        raise SystemExit("the game in %s never stored a line" % url)
    return page.evaluate("window.erzfrontFirstStore") / 1000.0


def restored_as_the_simulator(page, sim, hour):
    """'' when the window shows the simulator's picture of the hour, or of the
    hour played on for about as long as the game has been live since (its
    stocks go on rising); else the difference."""
    shot = web_test.main_window(page)
    live_ms = page.evaluate("performance.now() - window.erzfrontFirstStore")
    ticks = int(live_ms) // 50 * 50
    difference = "nothing compared"
    for played_on in sorted({0, max(ticks - 50, 0), ticks, ticks + 50}):
        difference = web_test.difference(
            shot, sim.window(hour + ("run %d\n" % played_on if played_on else "")))
        if difference == "":
            return ""
    return difference


def main():
    if len(sys.argv) < 5:
        print(__doc__, file=sys.stderr)
        return 2
    site_dir, program, data, hour_file = sys.argv[1:5]
    rounds = int(sys.argv[5]) if len(sys.argv) > 5 else 3
    with open(hour_file, encoding="utf-8") as f:
        hour = f.read()
    sim = web_test.Simulator(program, data)
    site = web_test.Site(site_dir)
    page = browser.Browser()
    try:
        page.resize(1024, 768)
        web_test.open_page(page, site.url + "?new")
        page.call("Page.addScriptToEvaluateOnNewDocument", source=FIRST_STORE)
        continued, fresh = [], []
        for _ in range(rounds):
            store(page, site, hour)
            continued.append(seconds_until_live(page, site.url))
            # The restored game must be the hour's: its window as the simulator's.
            shown = restored_as_the_simulator(page, sim, hour)
            fresh.append(seconds_until_live(page, site.url + "?new"))
            print("continued the hour in %.2f s; a fresh start took %.2f s%s"
                  % (continued[-1], fresh[-1], "" if shown == "" else
                     " (the window then differed from the simulator's: %s)" % shown), flush=True)
    finally:
        page.close()
        site.close()
    print("median: continued %.2f s, fresh %.2f s, so restoring the hour took %.2f s (goal: 6 s)"
          % (statistics.median(continued), statistics.median(fresh),
             statistics.median(continued) - statistics.median(fresh)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
