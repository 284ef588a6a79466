#!/usr/bin/env python3
"""Plays the first level in real windows under Xvfb, on the software renderer, with several builds at once, so that
they share the machine's load, and prints what a player pays in each, one JSON line a build.

    bench/window/side_by_side.py STORE NAME=PROGRAM [NAME=PROGRAM ...]

STORE is a data home whose store has a nickname (one run of app_driver makes one). Needs Xvfb, xdotool and cc. Each
game sees a sound device (SDL's dummy one, unless AUDIO names another driver), so that its sounds are decoded as on a
player's machine. Figures: memory once the match runs; the processor's share while the player aims, untouched, for
20 s; the dearest turn within 3 s of the click on the level (the frame that builds the match); and the frames shown
during a throw and its explosion (wall and processor time a frame, median and 99th percentile).
"""
import json, os, shutil, statistics, subprocess, sys, tempfile, threading, time

HERE = os.path.dirname(os.path.abspath(__file__))
WORK = tempfile.mkdtemp(prefix='side-by-side-')
SHIM = os.path.join(WORK, 'frame_times.so')
subprocess.run(['cc', '-O2', '-shared', '-fPIC', os.path.join(HERE, 'frame_times.c'), '-o', SHIM, '-ldl'], check=True)
STORE = sys.argv[1]

CLK = os.sysconf('SC_CLK_TCK')

def cpu_ticks(pid):
    f = open(f'/proc/{pid}/stat').read().split(')')[1].split()
    return int(f[11]) + int(f[12])

def mem(pid):
    d = {}
    for line in open(f'/proc/{pid}/status'):
        if line.startswith(('VmRSS', 'VmHWM')):
            k, v = line.split(':'); d[k] = int(v.split()[0]) / 1024
    return d

def play(name, binary, display, results):
    env = dict(os.environ)
    home = os.path.join(WORK, f'home-{name}')
    shutil.copytree(STORE, home)
    log = os.path.join(WORK, f'frames-{name}.log')
    env.update(SDL_AUDIODRIVER=os.environ.get('AUDIO', 'dummy'), DISPLAY=f':{display}', XDG_DATA_HOME=home, DBUS_SESSION_BUS_ADDRESS='disabled:',
               LD_PRELOAD=SHIM, FRAMELOG=log)
    env.pop('XDG_RUNTIME_DIR', None); env.pop('WAYLAND_DISPLAY', None)
    xvfb = subprocess.Popen(['Xvfb', f':{display}', '-screen', '0', '1280x800x24', '-nolisten', 'tcp'],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    start = time.monotonic() * 1000
    game = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    def xdo(*args):
        subprocess.run(['xdotool', *args], env=env, check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    def at(x, y):  # layout pixels -> screen
        return str(160 + 2 * x), str(80 + 2 * y)
    def click(x, y):
        xdo('mousemove', *at(x, y)); time.sleep(0.1); xdo('click', '1')
    r = {'name': name}
    time.sleep(5.0)
    click(366, 99); time.sleep(1.0)          # the news popup
    click(256, 124); time.sleep(1.5)         # practice
    r['home_mem'] = mem(game.pid)
    xdo('mousemove', *at(300, 300)); time.sleep(0.3)
    tmap = time.monotonic() * 1000
    click(172, 69); time.sleep(4.0)          # the first level
    r['match_mem'] = mem(game.pid)
    # Aiming: the player's turn, untouched.
    a = cpu_ticks(game.pid); ta = time.monotonic(); taim0 = ta * 1000
    time.sleep(20)
    b = cpu_ticks(game.pid); tb = time.monotonic(); taim1 = tb * 1000
    r['aim_cpu_pct'] = (b - a) * 100 / (CLK * (tb - ta))
    # The shot: drag the cross, then hold fire.
    xdo('mousemove', *at(101, 205)); time.sleep(0.1); xdo('mousedown', '1'); time.sleep(0.1)
    xdo('mousemove', *at(150, 170)); time.sleep(0.05); xdo('mousemove', *at(200, 130)); time.sleep(0.1)
    xdo('mouseup', '1'); time.sleep(0.2)
    xdo('keydown', 'space'); time.sleep(1.2); xdo('keyup', 'space')
    tshot0 = time.monotonic() * 1000
    s0 = cpu_ticks(game.pid)
    time.sleep(3.5)
    tshot1 = time.monotonic() * 1000
    r['shot_cpu_pct'] = (cpu_ticks(game.pid) - s0) * 100 / (CLK * 3.5)
    r['match_mem_end'] = mem(game.pid)
    xdo('key', '--window', '0', 'Escape')
    game.terminate(); game.wait(timeout=10)
    xvfb.terminate(); xvfb.wait(timeout=10)
    turns = [tuple(map(float, l.split())) for l in open(log) if l.strip()]
    first = [t for t in turns if tmap <= t[0] <= tmap + 3000]
    worst = max(first, key=lambda t: t[1]) if first else (0, 0, 0, 0)
    r['first_frame_ms'] = worst[1]; r['first_frame_cpu_ms'] = worst[2]
    aim = [t for t in turns if taim0 <= t[0] <= taim1]
    r['aim_presented_per_s'] = sum(t[3] for t in aim) / 20
    r['aim_work_ms_per_s'] = sum(t[1] for t in aim) / 20
    shotcpu = sorted(t[2] for t in turns if tshot0 - 1200 <= t[0] <= tshot1 and t[3] == 1)
    if shotcpu:
        r['shot_cpu_median_ms'] = statistics.median(shotcpu)
        r['shot_cpu_p99_ms'] = shotcpu[min(len(shotcpu) - 1, int(0.99 * len(shotcpu)))]
    r['over_33ms'] = sum(1 for t in turns if tmap + 3000 <= t[0] and t[1] > 33)
    shot = [t[1] for t in turns if tshot0 - 1200 <= t[0] <= tshot1 and t[3] == 1]
    shot.sort()
    if shot:
        r['shot_frames'] = len(shot)
        r['shot_median_ms'] = statistics.median(shot)
        r['shot_p99_ms'] = shot[min(len(shot) - 1, int(0.99 * len(shot)))]
        r['shot_max_ms'] = shot[-1]
    results.append(r)

builds = dict(arg.split('=', 1) for arg in sys.argv[2:])
results = []
base = int(os.environ.get('DISPLAY_BASE', '91'))
threads = [threading.Thread(target=play, args=(n, b, base + i, results)) for i, (n, b) in enumerate(builds.items())]
for t in threads: t.start()
for t in threads: t.join()
for r in sorted(results, key=lambda r: r['name']):
    print(json.dumps(r))
shutil.rmtree(WORK, ignore_errors=True)
