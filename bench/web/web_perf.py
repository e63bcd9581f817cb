#!/usr/bin/python3
"""The web build's figures, measured in Debian's headless Chromium: the
site's transfer size raw and gzipped, the time to the first frame beside an
empty SDL2 page built the same way (at 1024 x 768, and at a phone held
sideways with the CPU slowed four times), the idle renderer's CPU, and the cost of
a movement tick with 200 moving units and of a full map redraw beside the
native Release build. Prints one table.

    web_perf.py BUILD_WEB_DIR [NATIVE_BENCH]

Without NATIVE_BENCH the operations' costs are left out.
"""

import functools
import gzip
import http.server
import json
import os
import statistics
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
import browser  # noqa: E402

LOADS = 5
SETTLE_SECONDS = 20
ROUNDS = 2
# Each operation and how often a run repeats it: a second or more of CPU
# natively, so that the clock ticks of /proc (10 ms) do not matter.
OPERATIONS = (("Timer1Timer200", 3000), ("RedrawMap", 600))
IDLE_SECONDS = 10
# The game idle once the browser is done optimising: it compiles the
# functions of the idle loop with its optimising compiler only as they turn
# hot, at 20 wake-ups a second for a minute or so after the first frame.
STEADY_AFTER_SECONDS = 80
STEADY_SECONDS = 20


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".js": "text/javascript"})

    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d/" % server.server_address[1]


def wait_for(predicate, timeout, step=0.05):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    raise RuntimeError("timed out")


def first_frame_ms(page, url):
    """The page's time from navigation to its first frame."""
    page.navigate("about:blank")
    page.navigate(url)
    return wait_for(lambda: page.evaluate("typeof Module === 'object' && Module.erzfrontFirstFrame || 0"), 60)


def cpu_ticks(pid, thread=None):
    """User + system clock ticks of a process, or of one of its threads."""
    path = "/proc/%d/stat" % pid if thread is None else "/proc/%d/task/%d/stat" % (pid, thread)
    with open(path) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def chromium_processes(root):
    """Every process below Chromium's, with its --type (browser for the root)."""
    found = {root: "browser"}
    changed = True
    while changed:
        changed = False
        for name in os.listdir("/proc"):
            if not name.isdigit() or int(name) in found:
                continue
            try:
                with open("/proc/%s/stat" % name) as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
                with open("/proc/%s/cmdline" % name, "rb") as f:
                    args = f.read().split(b"\0")
            except OSError:
                continue
            if parent in found:
                # Chromium rewrites its processes' command lines as one string.
                words = b" ".join(args).split()
                kind = next((w[7:].decode() for w in words if w.startswith(b"--type=")), "other")
                found[int(name)] = kind
                changed = True
    return found


def task_seconds(page):
    metrics = page.call("Performance.getMetrics")["metrics"]
    return next(m["value"] for m in metrics if m["name"] == "TaskDuration")


def idle_cpu(page, url):
    """idle_over() of a page loaded anew, SETTLE_SECONDS after its first frame."""
    page.navigate(url)
    wait_for(lambda: page.evaluate("typeof Module === 'object' && Module.erzfrontFirstFrame || 0"), 60)
    # The start-up's work is over: the stars are drawn, and the browser has
    # compiled the program in the background, which on two cores goes on for
    # some seconds after the first frame.
    time.sleep(SETTLE_SECONDS)
    return idle_over(page, IDLE_SECONDS)


def idle_over(page, seconds):
    """While the page waits for input: percent of one core that the page's
    main thread spent in tasks (DevTools' TaskDuration) and that each kind of
    Chromium process used (/proc, user + system), over the seconds given."""
    page.call("Performance.enable")
    processes = chromium_processes(page.process.pid)
    before = {pid: cpu_ticks(pid) for pid in processes}
    # A renderer's main thread is the thread whose id is the process's.
    renderers = [pid for pid, kind in processes.items() if kind == "renderer"]
    threads_before = {pid: cpu_ticks(pid, pid) for pid in renderers}
    tasks = task_seconds(page)
    started = time.monotonic()
    time.sleep(seconds)
    tasks = task_seconds(page) - tasks
    elapsed = time.monotonic() - started
    page.call("Performance.disable")
    hz = os.sysconf("SC_CLK_TCK")
    usage = {"main thread tasks": 100 * tasks / elapsed}
    # The busiest renderer's main thread is the page's (a renderer left
    # over from the page before may have ended meanwhile).
    threads = {}
    for pid in renderers:
        try:
            threads[pid] = 100 * (cpu_ticks(pid, pid) - threads_before[pid]) / hz / elapsed
        except OSError:
            pass
    page_renderer = max(threads, key=threads.get, default=None)
    usage["main thread CPU"] = threads.get(page_renderer, 0)
    for pid, kind in processes.items():
        try:
            used = 100 * (cpu_ticks(pid) - before[pid]) / hz / elapsed
        except OSError:
            continue
        usage[kind] = usage.get(kind, 0) + used
        # The other renderers are the browser's: the page before, a spare one,
        # the service worker's.
        if pid == page_renderer:
            usage["page's renderer"] = used
    return usage


def renderer_ticks(page):
    """The CPU ticks of each renderer's main thread, which runs the page's
    program; the renderers' other threads compile and collect garbage in the
    background, as much in a run of no operations as in a long one, but not
    at the same moments."""
    ticks = {}
    for pid, kind in chromium_processes(page.process.pid).items():
        try:
            if kind == "renderer":
                ticks[pid] = cpu_ticks(pid, pid)
        except OSError:
            pass  # gone meanwhile
    return ticks


def page_cpu_seconds(page, url, operation, count):
    """CPU time of Chromium's renderers' main threads while the benchmark's
    page loads and runs the operation count times."""
    before = renderer_ticks(page)
    page.events.clear()
    page.navigate(url + "bench-site/erzfront-web-bench.html?arg=%s&arg=%d" % (operation, count))
    wait_for(lambda: next((l for l in page.console_lines_now() if l.startswith("{")), None), 600, 0.5)
    after = renderer_ticks(page)
    return sum(ticks - before.get(pid, 0) for pid, ticks in after.items()) / os.sysconf("SC_CLK_TCK")


def native_cpu_seconds(program, operation, count):
    """CPU time of the native benchmark running the operation count times."""
    child = subprocess.Popen([program, operation, str(count)], stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    if status != 0:
        raise RuntimeError("%s failed" % program)
    return usage.ru_utime + usage.ru_stime


def per_operation_us(measure, operation, count):
    """CPU microseconds of one operation: the run with count operations less
    the run with none (the page's or program's start-up)."""
    return 1e6 * (measure(operation, count) - measure(operation, 0)) / count


def sizes(site):
    rows = []
    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        with open(path, "rb") as f:
            content = f.read()
        rows.append((name, len(content), len(gzip.compress(content, 9))))
    return rows


# The yardsticks of the idle figures: a page that shows a canvas and nothing
# else, and one that also wakes every 50 ms, as the game's fastest timer does.
TIMER_ONLY = """<!doctype html><html><head><meta charset="utf-8"><title>timer</title></head>
<body style="margin:0;overflow:hidden;background:#000"><canvas id="canvas" width="1024" height="768"></canvas>
<script>var Module = { erzfrontFirstFrame: performance.now() };
(async function () { for (;;) { await new Promise(function (wake) { setTimeout(wake, 50); }); } })();</script>
</body></html>
"""
CANVAS_ONLY = """<!doctype html><html><head><meta charset="utf-8"><title>canvas</title></head>
<body style="margin:0;overflow:hidden;background:#000"><canvas id="canvas" width="1024" height="768"></canvas>
<script>var Module = { erzfrontFirstFrame: performance.now() };</script></body></html>
"""


def main():
    build = sys.argv[1]
    native_bench = sys.argv[2] if len(sys.argv) > 2 else None
    for name, content in (("canvas-only.html", CANVAS_ONLY), ("timer-only.html", TIMER_ONLY)):
        with open(os.path.join(build, "bench-site", name), "w") as page:
            page.write(content)
    site = os.path.join(build, "web")
    server, url = serve(build)
    # Every load starts a new game, as a first visit does: without "?new" the
    # page would continue the game the load before kept.
    game = url + "web/index.html?new"
    page = browser.Browser(1024, 768)
    # Pairs measured one right after the other, so that both meet the same
    # load on a shared machine; the medians of the pairs' ratios are shown.
    try:
        frames = []
        for _ in range(LOADS):
            frames.append((first_frame_ms(page, game),
                           first_frame_ms(page, url + "bench-site/erzfront-empty-page.html")))
        # A phone held sideways: 844 x 390 CSS pixels at a pixel ratio of 3,
        # touch, and Chromium's CPU throttling at 4 for a phone's slower core.
        page.emulate_touch_screen(844, 390, 3)
        page.call("Emulation.setCPUThrottlingRate", rate=4)
        phone = []
        for _ in range(LOADS):
            phone.append((first_frame_ms(page, game),
                          first_frame_ms(page, url + "bench-site/erzfront-empty-page.html")))
        page.call("Emulation.setCPUThrottlingRate", rate=1)
        page.call("Emulation.setTouchEmulationEnabled", enabled=False)
        page.resize(1024, 768)
        idle = idle_cpu(page, game)
        time.sleep(STEADY_AFTER_SECONDS - SETTLE_SECONDS - IDLE_SECONDS)
        idle_steady = idle_over(page, STEADY_SECONDS)
        # Chromium's own share: the same measure of a page that only shows a canvas.
        idle_static = idle_cpu(page, url + "bench-site/canvas-only.html")
        idle_timer = idle_cpu(page, url + "bench-site/timer-only.html")
        # The operations in a browser of their own: in the one the pages
        # above ran in, the renderers kept from them made the figures noise.
        page.close()
        page = browser.Browser(1024, 768)
        runs = {}
        for operation, count in OPERATIONS if native_bench else ():
            runs[operation] = []
            # A load first: the browser compiles the program on the main
            # thread as it first runs, and keeps the code for the loads after.
            page_cpu_seconds(page, url, operation, 0)
            for _ in range(ROUNDS):
                native = per_operation_us(functools.partial(native_cpu_seconds, native_bench), operation, count)
                web = per_operation_us(functools.partial(page_cpu_seconds, page, url), operation, count)
                runs[operation].append((web, native))
    finally:
        page.close()
        server.shutdown()

    print("Transfer size of the site (gzip -9 for the compressed size):")
    total_raw = total_gz = 0
    for name, raw, packed in sizes(site):
        print("  %-16s %9d bytes raw %9d gzipped" % (name, raw, packed))
        total_raw += raw
        total_gz += packed
    print("  %-16s %9d bytes raw %9d gzipped" % ("total", total_raw, total_gz))
    print("Time to first frame at 1024 x 768, %d loads of each, one after the other (ms, game / empty):" % LOADS)
    print("  " + ", ".join("%.0f / %.0f" % pair for pair in frames))
    print("  medians: game %.0f ms, empty SDL2 page %.0f ms; median ratio %.2f (goal <= 1.5)" % (
        statistics.median(g for g, _ in frames), statistics.median(e for _, e in frames),
        statistics.median(g / e for g, e in frames)))
    print("Time to first frame at a phone held sideways (844 x 390 at 3, CPU throttled 4x), ms:")
    print("  " + ", ".join("%.0f / %.0f" % pair for pair in phone))
    print("  medians: game %.0f ms, empty SDL2 page %.0f ms; median ratio %.2f (goal <= 1.5)" % (
        statistics.median(g for g, _ in phone), statistics.median(e for _, e in phone),
        statistics.median(g / e for g, e in phone)))
    print("Idle CPU, percent of one core (renderer goal <= 1.5), over %d s from %d s after the first frame" % (
        IDLE_SECONDS, SETTLE_SECONDS))
    print("  (the game also over %d s from %d s on, once the browser is done optimising):" % (
        STEADY_SECONDS, STEADY_AFTER_SECONDS))
    for name, usage in (("game", idle), ("game steady", idle_steady), ("canvas only", idle_static),
                        ("50 ms timer", idle_timer)):
        print("  %-12s %s" % (name, ", ".join("%s %.2f" % (k, v) for k, v in sorted(usage.items()))))
    for operation, count in OPERATIONS if native_bench else ():
        pairs = runs[operation]
        print("%s, CPU us per operation (%d runs less none), %d rounds, browser / native:" % (
            operation, count, ROUNDS))
        print("  " + ", ".join("%.0f / %.0f" % pair for pair in pairs))
        print("  median ratio %.2f (goal <= 2.5)" % statistics.median(w / n for w, n in pairs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
