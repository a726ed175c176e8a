#!/usr/bin/env python3
"""The figures a player sees, measured in a real X window: an Xvfb of our
own at 1280x720, the game pinned to one core (the X server is not), sound
on SDL's dummy device. Prints one JSON object for bench/run.

  bench/window_figures.py GAME REPLAY   (GAME: the release warpling)

CPU is the game's user+system time over a stretch that starts after the
first two seconds (start-up is its own row), as a share of one core; the X
server's share beside it. SuperTux (Debian's `supertux`, if installed) runs
its first level the same way with its own SDL renderer: a peer game used
only as a measuring stick."""
import json, os, re, shutil, signal, statistics, subprocess, sys, tempfile, time

GAME, REPLAY = sys.argv[1], sys.argv[2]
TICK = os.sysconf("SC_CLK_TCK")
WARMUP = 2.0


def ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def peak_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        m = re.search(r"VmHWM:\s+(\d+) kB", f.read())
    return int(m.group(1)) if m else 0


def start_x():
    r, w = os.pipe()
    x = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                         pass_fds=(w,), stderr=subprocess.DEVNULL)
    os.close(w)
    with os.fdopen(r) as f:
        display = ":" + f.readline().strip()
    return x, display


def window_env(display, home):
    env = {k: v for k, v in os.environ.items()
           if k not in ("SDL_VIDEODRIVER", "SDL_FRAMEBUFFER_ACCELERATION", "SDL_RENDER_DRIVER")}
    env.update(DISPLAY=display, SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null", HOME=home,
               XDG_DATA_HOME=home, XDG_CONFIG_HOME=home, WARPLING_REPORT_FRAMES="1")
    return env


def measure(cmd, env, seconds, xpid, stop=signal.SIGINT):
    """CPU share of the process and of the X server over `seconds` after the
    warm-up; the process's peak memory; its standard error."""
    one_core = ["taskset", "-c", "0"] if shutil.which("taskset") else []
    p = subprocess.Popen(one_core + cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    time.sleep(WARMUP)
    if p.poll() is not None:
        return None
    t0, x0, w0 = ticks(p.pid), ticks(xpid), time.monotonic()
    time.sleep(seconds)
    t1, x1, w1 = ticks(p.pid), ticks(xpid), time.monotonic()
    peak = peak_kb(p.pid)
    p.send_signal(stop)
    try:
        _, err = p.communicate(timeout=10)
    except subprocess.TimeoutExpired:
        p.kill()
        _, err = p.communicate()
    wall = w1 - w0
    return {"cpu": (t1 - t0) / TICK / wall * 100, "x": (x1 - x0) / TICK / wall * 100, "peak_mb": peak / 1024,
            "err": err}


def frames(err):
    m = re.search(r"window frames: (\d+) run, (\d+) shown in ([0-9.]+) s, (\d+) late; renderer (\S+),", err or "")
    return {"run": int(m[1]), "shown": int(m[2]), "seconds": float(m[3]), "late": int(m[4]), "renderer": m[5]} if m else None


def main():
    out = {}
    home = tempfile.mkdtemp()
    x, display = start_x()
    try:
        env = window_env(display, home)
        data = os.path.join(home, "warpling")
        level = measure([GAME, "--scene", "Level1", "--input", REPLAY, "--data-dir", data], env, 12, x.pid)
        if level:
            out["level_cpu"], out["level_x"], out["level_peak_mb"] = level["cpu"], level["x"], level["peak_mb"]
            f = frames(level["err"])
            if f:
                # Frames delivered on the display's beat (a frame that would
                # show the same pixels is left on screen, not painted again);
                # a late frame left the last picture up twice.
                out["fps"] = f["run"] / f["seconds"]
                out["late"], out["renderer"] = f["late"], f["renderer"]
        menu = measure([GAME, "--scene", "Menu", "--data-dir", data], env, 10, x.pid)
        if menu:
            out["menu_cpu"], out["menu_x"] = menu["cpu"], menu["x"]
        firsts = []
        for _ in range(5):
            e = dict(env, WARPLING_REPORT_FIRST_FRAME="1", WARPLING_QUIT_AFTER="0.5")
            start = time.time_ns()
            r = subprocess.run((["taskset", "-c", "0"] if shutil.which("taskset") else []) +
                               [GAME, "--scene", "Menu", "--data-dir", data], env=e, capture_output=True, text=True)
            m = re.search(r"first shown frame at (\d+) ns", r.stderr)
            if m:
                firsts.append((int(m[1]) - start) / 1e6)
        if firsts:
            out["first_frame_ms"] = statistics.median(firsts)
        supertux = shutil.which("supertux2") or ("/usr/games/supertux2" if os.path.exists("/usr/games/supertux2") else None)
        levels = "/usr/share/games/supertux2/levels/world1/welcome_antarctica.stl"
        if supertux and os.path.exists(levels):
            peer = measure([supertux, "--renderer", "sdl", "-w", "-g", "1280x720", levels], env, 12, x.pid,
                           stop=signal.SIGTERM)
            if peer:
                out["supertux_cpu"], out["supertux_x"] = peer["cpu"], peer["x"]
    finally:
        x.terminate()
        x.wait()
        shutil.rmtree(home, ignore_errors=True)
    print(json.dumps(out))


main()
