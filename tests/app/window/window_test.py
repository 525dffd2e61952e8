#!/usr/bin/env python3
"""The game in a real window on an X server (Xvfb): it starts, a pointer drag made through
the X server (xdotool) paints land over the water, and screenshots taken from the X server
(xwd), not from the game's renderer, show the land before and after.

usage: window_test.py GAME OUTPUT_FOLDER
Writes window-before.png and window-after.png into OUTPUT_FOLDER."""
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

WIDTH, HEIGHT = 540, 960


def fail(message):
    print("window test: " + message, file=sys.stderr)
    sys.exit(1)


def read_xwd(data):
    """(width, height, rows of (r, g, b)) from an xwd dump of a TrueColor window."""
    fields = struct.unpack(">25I", data[:100])
    header_size, version, pixmap_format = fields[0], fields[1], fields[2]
    width, height, byte_order = fields[4], fields[5], fields[7]
    bits_per_pixel, bytes_per_line = fields[11], fields[12]
    masks = fields[14:17]
    ncolors = fields[19]
    if version != 7 or pixmap_format != 2 or bits_per_pixel != 32:
        fail(f"unexpected xwd dump (version {version}, format {pixmap_format}, {bits_per_pixel} bits)")
    start = header_size + ncolors * 12
    order = "<" if byte_order == 0 else ">"
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * 4]
        values = struct.unpack(order + f"{width}I", line)
        rows.append([tuple((v & m) >> s for m, s in zip(masks, shifts)) for v in values])
    return width, height, rows


def write_png(path, rows):
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 6)) +
                chunk(b"IEND", b""))


# The game's colours: land is green, water blue (as the offscreen screenshot tests read them).
def is_land(p):
    r, g, b = p
    return g > r + 20 and g > b + 40


def is_water(p):
    r, g, b = p
    return b > r + 60 and b > g + 20


def find_drag(rows):
    """A row in the middle of the screen where land meets a long stretch of water: the drag
    starts well inside the land (a press on the island's rim reads as water, and erases) and
    runs out over the water. (start, end) in window pixels."""
    height, width = len(rows), len(rows[0])
    best = None
    for y in range(int(height * 0.3), int(height * 0.75), 6):
        row = rows[y]
        for x in range(60, width - 140):
            if not all(is_land(row[x - k]) for k in range(0, 60, 4)):
                continue
            if not is_water(row[x + 1]):
                continue
            run = 0
            while x + 1 + run < width - 10 and is_water(row[x + 1 + run]):
                run += 1
            if run >= 120 and (best is None or run > best[2]):
                best = (x, y, run)
    if best is None:
        return None
    x, y, run = best
    return (x - 40, y), (x + min(run, 160) - 10, y)


def land_fraction(rows, start, end):
    (x0, y), (x1, _) = start, end
    xs = range(x0 + 60, x1 - 10)
    return sum(is_land(rows[y][x]) for x in xs) / max(1, len(xs))


def run(cmd, env, **kw):
    return subprocess.run(cmd, env=env, check=True, capture_output=True, timeout=30, **kw)


def main():
    if len(sys.argv) != 3:
        fail(__doc__)
    game, out = sys.argv[1], sys.argv[2]
    for tool in ("Xvfb", "xdotool", "xwd"):
        if not shutil.which(tool):
            fail(f"{tool} is missing (scripts/setup installs xvfb, xdotool and x11-apps)")
    os.makedirs(out, exist_ok=True)
    data_home = tempfile.mkdtemp(prefix="landbrush-window-")
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "720x1100x24", "-nolisten", "tcp"],
                            pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
    os.close(write_fd)
    game_process = None
    try:
        display = os.read(read_fd, 16).decode().strip()
        if not display:
            fail("Xvfb did not start")
        env = {k: v for k, v in os.environ.items() if not k.startswith("SDL_") and k != "WAYLAND_DISPLAY"}
        env.update(DISPLAY=":" + display, XDG_DATA_HOME=data_home, SDL_AUDIODRIVER="dummy")
        game_process = subprocess.Popen([game, "--play", "--size", f"{WIDTH}x{HEIGHT}"], env=env,
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        window = None
        deadline = time.time() + 30
        while time.time() < deadline and game_process.poll() is None:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Landbrush"], env=env,
                                   capture_output=True, text=True)
            if found.stdout.split():
                window = found.stdout.split()[0]
                break
            time.sleep(0.2)
        if window is None:
            output = game_process.stdout.read().decode() if game_process.poll() is not None else ""
            fail("no Landbrush window appeared on the X server\n" + output)
        time.sleep(4)  # the level is warmed up and the first frames are shown

        def shot(name):
            dump = run(["xwd", "-silent", "-id", window], env).stdout
            width, height, rows = read_xwd(dump)
            write_png(os.path.join(out, name), rows)
            return rows

        before = shot("window-before.png")
        if len(before) != HEIGHT or len(before[0]) != WIDTH:
            fail(f"the window is {len(before[0])}x{len(before)}, not {WIDTH}x{HEIGHT}")
        drag = find_drag(before)
        if drag is None:
            fail("no land beside open water in the first frame (see window-before.png)")
        (x0, y), (x1, _) = drag
        if land_fraction(before, *drag) > 0.05:
            fail("the drag's path is not over water before the drag")
        # A real pointer drag through the X server: press on the land, move over the water, lift.
        run(["xdotool", "mousemove", "--window", window, str(x0), str(y), "mousedown", "1"], env)
        steps = 12
        for i in range(1, steps + 1):
            time.sleep(0.05)
            run(["xdotool", "mousemove", "--window", window, str(x0 + (x1 - x0) * i // steps), str(y)], env)
        time.sleep(0.1)
        run(["xdotool", "mouseup", "1"], env)
        time.sleep(1.0)
        after = shot("window-after.png")
        painted = land_fraction(after, *drag)
        print(f"window test: dragged from ({x0}, {y}) to ({x1}, {y}); land over the path: "
              f"{land_fraction(before, *drag):.0%} before, {painted:.0%} after")
        if game_process.poll() is not None:
            fail("the game stopped during the drag:\n" + game_process.stdout.read().decode())
        if painted < 0.6:
            fail(f"the drag painted too little land over the water ({painted:.0%}; see window-after.png)")
    finally:
        if game_process and game_process.poll() is None:
            game_process.send_signal(signal.SIGTERM)
            try:
                game_process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                game_process.kill()
        xvfb.terminate()
        xvfb.wait(timeout=10)
        shutil.rmtree(data_home, ignore_errors=True)


if __name__ == "__main__":
    main()
