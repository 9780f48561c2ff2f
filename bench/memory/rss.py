#!/usr/bin/env python3
"""RSS curve of a long headless autoplay.

Runs the game with --frame-times and samples /proc/PID/status (VmRSS, VmHWM) every half second of
wall time, pairing each sample with the last frame the game has written, so the curve is in game
time (frames at --fixed-dt 1/60). Several builds given with --build run side by side in one run, so
a before/after comparison sees the same machine load.

usage: bench/memory/rss.py [--build DIR ...] [--frames N] [--interval S] [--csv PREFIX] [--keep]
       [--minutes 1,2,5,10,20,30] [-- extra game arguments]
"peak" is the run's ru_maxrss, the figure /usr/bin/time's %M gives; "running" is VmHWM at the last
sample, before the exit.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

FPS = 60


def read_status(pid):
    vals = {}
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                key, _, rest = line.partition(":")
                if key in ("VmRSS", "VmHWM"):
                    vals[key] = int(rest.split()[0])
    except OSError:
        return None
    return vals if len(vals) == 2 else None


def last_frame(path):
    """The frame number of the last complete line of the frame-times CSV (0 before the first)."""
    try:
        with open(path, "rb") as f:
            f.seek(0, os.SEEK_END)
            size = f.tell()
            f.seek(max(0, size - 4096))
            tail = f.read().decode(errors="replace")
    except OSError:
        return 0
    lines = tail.split("\n")[:-1]  # the last piece may be half written
    for line in reversed(lines):
        head = line.split(",", 1)[0]
        if head.isdigit():
            return int(head)
    return 0


class Run:
    def __init__(self, index, build, frames, extra, work):
        self.build = build
        self.dir = os.path.join(work, str(index))
        os.mkdir(self.dir)
        self.ft = os.path.join(self.dir, "ft.csv")
        data = os.path.join(self.dir, "data")
        os.mkdir(data)
        cmd = [os.path.join(build, "tavrine"), "--headless", "--autoplay", "--frames", str(frames),
               "--fixed-dt", "1/60", "--seed", "1", "--data-dir", data, "--frame-times", self.ft] + extra
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        self.log = open(os.path.join(self.dir, "log.txt"), "w")
        self.proc = subprocess.Popen(cmd, stdout=self.log, stderr=subprocess.STDOUT, env=env)
        self.start = time.monotonic()
        self.samples = []  # (wall_s, frame, rss_kb, hwm_kb)
        self.hwm = 0

    def sample(self):
        # Polled without reaping, so that the exit status comes with the peak of the whole run.
        if os.waitid(os.P_PID, self.proc.pid, os.WEXITED | os.WNOHANG | os.WNOWAIT):
            return False
        st = read_status(self.proc.pid)
        if st:
            self.hwm = max(self.hwm, st["VmHWM"])
            self.samples.append((time.monotonic() - self.start, last_frame(self.ft), st["VmRSS"], st["VmHWM"]))
        return True


def rss_at(samples, frame):
    """RSS of the sample nearest a frame (None when none is within ten game seconds of it)."""
    near = min(samples, key=lambda s: abs(s[1] - frame), default=None)
    return near[2] if near and abs(near[1] - frame) <= 10 * FPS else None


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", action="append", help="build folder holding tavrine (repeatable)")
    ap.add_argument("--frames", type=int, default=30 * 60 * FPS)
    ap.add_argument("--interval", type=float, default=0.5)
    ap.add_argument("--minutes", default="1,2,5,10,20,30")
    ap.add_argument("--csv", help="write PREFIX<n>.csv with every sample of build n")
    ap.add_argument("--keep", action="store_true", help="keep each run's log and frame times")
    ap.add_argument("extra", nargs="*", help="more game arguments (after --)")
    a = ap.parse_args()
    builds = a.build or ["build"]
    minutes = [float(m) for m in a.minutes.split(",") if m]
    work = tempfile.mkdtemp(prefix="rss-")
    runs = [Run(i, b, a.frames, a.extra, work) for i, b in enumerate(builds)]
    while True:
        alive = [r.sample() for r in runs]
        if not any(alive):
            break
        time.sleep(a.interval)
    failed = False
    for i, r in enumerate(runs):
        _, status, usage = os.wait4(r.proc.pid, 0)
        r.proc.returncode = rc = os.waitstatus_to_exitcode(status)
        r.maxrss = usage.ru_maxrss  # the peak of the whole run, its exit included
        if rc != 0:
            failed = True
            print(f"{r.build}: the game exited with {rc}; its log is in {r.dir}", file=sys.stderr)
        if a.csv:
            with open(f"{a.csv}{i}.csv", "w") as f:
                f.write("wall_s,frame,game_min,rss_kb,hwm_kb\n")
                for w, fr, rss, hwm in r.samples:
                    f.write(f"{w:.2f},{fr},{fr / FPS / 60:.3f},{rss},{hwm}\n")
    width = max([26] + [len(r.build) + 2 for r in runs])
    head = "game min".rjust(9) + "".join(r.build.rjust(width) for r in runs)
    print(head)
    for m in minutes:
        frame = int(m * 60 * FPS)
        if frame > a.frames:
            continue
        row = f"{m:>9g}"
        for r in runs:
            v = rss_at(r.samples, frame)
            row += (f"{v / 1024:.1f} MB" if v else "-").rjust(width)
        print(row)
    row = "     peak"
    for r in runs:
        row += f"{r.maxrss / 1024:.1f} MB".rjust(width)
    print(row)
    row = "  running"  # the peak up to the last sample, before the exit's teardown
    for r in runs:
        row += f"{r.hwm / 1024:.1f} MB".rjust(width)
    print(row)
    row = "band>1min"
    for r in runs:
        late = [s[2] for s in r.samples if s[1] >= 60 * FPS]
        row += (f"{min(late) / 1024:.1f}-{max(late) / 1024:.1f} MB" if late else "-").rjust(width)
    print(row)
    # The frame times too, so that memory is not bought with spikes.
    row = "slowframe"
    for r in runs:
        with open(r.ft) as f:
            total = sorted(float(line.split(",")[4]) for line in list(f)[1 + FPS:])
        row += (f"{sum(t > 16 for t in total)} >16ms, worst {total[-1]:.0f}" if total else "-").rjust(width)
    print(row)
    if failed or a.keep:
        print(f"logs and frame times: {work}", file=sys.stderr)
    else:
        shutil.rmtree(work)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
