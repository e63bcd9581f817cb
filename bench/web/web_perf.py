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
ROUNDS = 3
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
    """The page's time from navigation to its first frame."""
    page.navigate("about:blank")
    page.navigate(url)
    return wait_for(lambda: page.evaluate("typeof Module === 'object' && Module.erzfrontFirstFrame || 0"), 60)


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
                # Chromium rewrites its processes' command lines as one string.
                words = b" ".join(args).split()
                kind = next((w[7:].decode() for w in words if w.startswith(b"--type=")), "other")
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
    server, url = serve(build)
    page = browser.Browser(1024, 768)
    # Pairs measured one right after the other, so that both meet the same
    # load on a shared machine; the medians of the pairs' ratios are shown.
    try:
        frames = []
        for _ in range(LOADS):
            frames.append((first_frame_ms(page, url + "web/index.html"),
                           first_frame_ms(page, url + "bench-site/erzfront-empty-page.html")))
        idle = idle_cpu(page, url + "web/index.html")
        runs = []
        for _ in range(ROUNDS):
            native = json.loads(subprocess.run([native_bench], capture_output=True, check=True).stdout)
            web = bench_in_page(page, url + "bench-site/erzfront-web-bench.html")
            runs.append((web, native))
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
    print("Idle CPU over %d s, percent of one core: %s" % (
        IDLE_SECONDS, ", ".join("%s %.2f" % (k, v) for k, v in sorted(idle.items()))))
    print("  renderer %.2f %% (goal <= 1.5)" % idle.get("renderer", 0))
    for name, label in (("Timer1Timer200", "Timer1Timer, 200 moving units"), ("RedrawMap", "RedrawMap, full tables")):
        print("%s, %d rounds of native then browser (us):" % (label, ROUNDS))
        print("  " + ", ".join("%.0f / %.0f" % (n[name] / 1000, w[name] / 1000) for w, n in runs))
        print("  median ratio browser / native %.2f (goal <= 2.5)" % statistics.median(
            w[name] / n[name] for w, n in runs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
