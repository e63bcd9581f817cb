#!/usr/bin/python3
"""The web build's figures, measured in Debian's headless Chromium: the
site's transfer size raw and gzipped, the time to the first frame beside an
empty SDL2 page built the same way, the idle renderer's CPU, and the cost of
a movement tick with 200 moving units and of a full map redraw beside the
native Release build. Prints one table.

    web_perf.py BUILD_WEB_DIR NATIVE_BENCH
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
IDLE_SECONDS = 10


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
    """The page's time from navigation to its first frame, median of LOADS loads."""
    times = []
    for _ in range(LOADS):
        page.navigate("about:blank")
        page.navigate(url)
        times.append(wait_for(lambda: page.evaluate(
            "typeof Module === 'object' && Module.erzfrontFirstFrame || 0"), 60))
    return statistics.median(times)


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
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
                kind = next((a[7:].decode() for a in args if a.startswith(b"--type=")), "other")
                found[int(name)] = kind
                changed = True
    return found


def idle_cpu(page, url):
    """Percent of one core each kind of Chromium process used over IDLE_SECONDS
    while the game's page waits for input."""
    page.navigate(url)
    wait_for(lambda: page.evaluate("typeof Module === 'object' && Module.erzfrontFirstFrame || 0"), 60)
    time.sleep(3)  # the stars are drawn, the start-up's work is over
    processes = chromium_processes(page.process.pid)
    before = {pid: cpu_ticks(pid) for pid in processes}
    started = time.monotonic()
    time.sleep(IDLE_SECONDS)
    elapsed = time.monotonic() - started
    hz = os.sysconf("SC_CLK_TCK")
    usage = {}
    for pid, kind in processes.items():
        try:
            used = (cpu_ticks(pid) - before[pid]) / hz
        except OSError:
            continue
        usage[kind] = usage.get(kind, 0) + 100 * used / elapsed
    return usage


def bench_in_page(page, url):
    page.navigate(url)
    line = wait_for(lambda: next((l for l in page.console_lines_now() if l.startswith("{")), None), 600, 0.5)
    return json.loads(line)


def sizes(site):
    rows = []
    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        with open(path, "rb") as f:
            content = f.read()
        rows.append((name, len(content), len(gzip.compress(content, 9))))
    return rows


def main():
    build, native_bench = sys.argv[1:3]
    site = os.path.join(build, "web")
    native = json.loads(subprocess.run([native_bench], capture_output=True, check=True).stdout)
    server, url = serve(build)
    page = browser.Browser(1024, 768)
    try:
        game_ms = first_frame_ms(page, url + "web/index.html")
        empty_ms = first_frame_ms(page, url + "bench-site/erzfront-empty-page.html")
        idle = idle_cpu(page, url + "web/index.html")
        web = bench_in_page(page, url + "bench-site/erzfront-web-bench.html")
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
    print("Time to first frame at 1024 x 768, median of %d loads: game %.0f ms, empty SDL2 page %.0f ms,"
          " ratio %.2f (goal <= 1.5)" % (LOADS, game_ms, empty_ms, game_ms / empty_ms))
    print("Idle CPU over %d s, percent of one core: %s" % (
        IDLE_SECONDS, ", ".join("%s %.2f" % (k, v) for k, v in sorted(idle.items()))))
    print("  renderer %.2f %% (goal <= 1.5)" % idle.get("renderer", 0))
    for name, label in (("Timer1Timer200", "Timer1Timer, 200 moving units"), ("RedrawMap", "RedrawMap, full tables")):
        print("%-32s browser %8.1f us, native %8.1f us, ratio %.2f (goal <= 2.5)" % (
            label, web[name] / 1000, native[name] / 1000, web[name] / native[name]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
