"""Times key presses to the first picture that shows them, in a game window on the X display of $DISPLAY.

Usage: python3 key_to_pixels.py PRESSES. Prints one line a press: the milliseconds from the press to the first grab
that shows its change, or "miss" when none did within a second; then "# " and the frame rate that the game's title
shows at the end. The game must run with /DEBUGKEYS, where Home toggles
the drawing of the grind splines (a wireframe ball about the skater), and stand still in a level.

python3 key_to_pixels.py --compare FILE_A FILE_B, each with the milliseconds of one game's presses one a line, prints
the 95 % bootstrap intervals of B's median minus A's and of B's median over A's: where the first lies wholly above 0,
B is slower.

It first learns which pixels the toggle changes and which change by themselves (animation), then watches a small box
of the first kind. The press goes out through XTest from this process, so its moment is known; a grab of the box
takes some 0.05 ms and, with the comparison, a look 0.1 to 0.2 ms: that is the resolution. Needs libX11 and libXtst,
found at run time.
"""

import ctypes
import random
import statistics
import subprocess
import sys
import time

kSettleSeconds = 0.4  # long enough for any frame in hand to reach the screen
kTimeoutSeconds = 1.0
kLearnGrabs = 40
kBox = (160, 40)  # width and height of the box watched, in pixels
kMinimumPixels = 200  # that the toggle must change in the box
kHomeKeysym = 0xFF50
kResamples = 4000
kConfidence = 0.95


class XImage(ctypes.Structure):
    _fields_ = [(name, ctypes.c_int) for name in ("width", "height", "xoffset", "format")] + [
        ("data", ctypes.c_void_p)
    ] + [(name, ctypes.c_int) for name in ("byte_order", "bitmap_unit", "bitmap_bit_order", "bitmap_pad", "depth",
                                           "bytes_per_line", "bits_per_pixel")]


class Display:
    def __init__(self):
        self.x = ctypes.CDLL("libX11.so.6")
        self.xtest = ctypes.CDLL("libXtst.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.POINTER(XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 2 + [
            ctypes.c_ulong, ctypes.c_int
        ]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x.XOpenDisplay(None)
        if not self.display:
            sys.exit("key_to_pixels: no X display")
        self.root = self.x.XDefaultRootWindow(self.display)
        self.home = self.x.XKeysymToKeycode(self.display, kHomeKeysym)

    def grab(self, left, top, width, height):
        """The pixels of a screen rectangle, four bytes each (blue, green, red, unused)."""
        kZPixmap, kAllPlanes = 2, 0xFFFFFFFF
        image = self.x.XGetImage(self.display, self.root, left, top, width, height, kAllPlanes, kZPixmap)
        if not image:
            sys.exit("key_to_pixels: the screen cannot be read")
        data = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * height)
        self.x.XFree(image.contents.data)
        self.x.XFree(image)
        return data

    def key(self, pressed):
        self.xtest.XTestFakeKeyEvent(self.display, self.home, 1 if pressed else 0, 0)
        self.x.XFlush(self.display)

    def tap(self):
        self.key(True)
        self.key(False)


def find_window():
    """The game window's left, top, width and height on the screen, and its id."""
    try:
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "Zelbrink"],
                               capture_output=True, text=True, timeout=60, check=True)
    except subprocess.TimeoutExpired:
        sys.exit("key_to_pixels: no game window within a minute")
    window = found.stdout.split()[0]
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                              capture_output=True, text=True, check=True)
    values = dict(line.split("=", 1) for line in geometry.stdout.split())
    subprocess.run(["xdotool", "mousemove", "--window", window, "1", "1"], check=True)
    return (int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])), window


def changed(a, b):
    """The byte offsets of the pixels that differ."""
    kColour = 0xFFFFFF
    pairs = zip(memoryview(a).cast("I"), memoryview(b).cast("I"))
    return {i * 4 for i, (p, q) in enumerate(pairs) if (p ^ q) & kColour}


def learn(display, window):
    """The box to watch and the byte offsets within it of the pixels that only the toggle changes; None while the
    level is not in play yet."""
    left, top, width, height = window
    grab = lambda: display.grab(left, top, width, height)
    off = grab()
    restless = set()
    for _ in range(kLearnGrabs):
        time.sleep(0.02)
        restless |= changed(off, grab())
    display.tap()
    time.sleep(kSettleSeconds)
    on = grab()
    display.tap()
    time.sleep(kSettleSeconds)
    back = grab()
    toggled = (changed(off, on) - changed(off, back)) - restless
    points = [((i // 4) % width, (i // 4) // width) for i in toggled]
    box_w, box_h = min(kBox[0], width), min(kBox[1], height)
    best, best_count = None, 0
    for y in range(0, height - box_h + 1, 8):
        for x in range(0, width - box_w + 1, 8):
            count = sum(1 for px, py in points if x <= px < x + box_w and y <= py < y + box_h)
            if count > best_count:
                best, best_count = (x, y), count
    if best_count < kMinimumPixels:
        return None
    x, y = best
    inside = [((py - y) * box_w + (px - x)) * 4 for px, py in points if x <= px < x + box_w and y <= py < y + box_h]
    return (left + x, top + y, box_w, box_h), inside


def time_press(display, box, pixels):
    kColour = 0xFFFFFF
    before = memoryview(display.grab(*box)).cast("I")
    reference = [before[i // 4] for i in pixels]
    needed = len(pixels) // 2
    start = time.perf_counter()
    display.key(True)
    result = None
    while time.perf_counter() - start < kTimeoutSeconds:
        now = memoryview(display.grab(*box)).cast("I")
        if sum(1 for i, old in zip(pixels, reference) if (now[i // 4] ^ old) & kColour) >= needed:
            result = (time.perf_counter() - start) * 1000
            break
    display.key(False)
    return result


def read_presses(path):
    with open(path) as lines:
        presses = [float(line) for line in lines if line.strip()]
    if not presses:
        sys.exit("key_to_pixels: %s holds no press" % path)
    return presses


def compare(path_a, path_b):
    """Resamples each game's presses on its own, so that the intervals take in the spread of both medians."""
    a, b = read_presses(path_a), read_presses(path_b)
    draw = random.Random(1)
    differences, ratios = [], []
    for _ in range(kResamples):
        median_a = statistics.median(draw.choices(a, k=len(a)))
        median_b = statistics.median(draw.choices(b, k=len(b)))
        differences.append(median_b - median_a)
        ratios.append(median_b / median_a)
    tail = (1 - kConfidence) / 2

    def interval(values):
        values.sort()
        return values[int(tail * len(values))], values[min(len(values) - 1, int((1 - tail) * len(values)))]

    median_a, median_b = statistics.median(a), statistics.median(b)
    low, high = interval(differences)
    print("B - A  %+.2f ms, 95 %% interval %+.2f to %+.2f (%d and %d presses)" %
          (median_b - median_a, low, high, len(a), len(b)))
    low, high = interval(ratios)
    print("B / A  %.3f, 95 %% interval %.3f to %.3f" % (median_b / median_a, low, high))


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--compare":
        return compare(sys.argv[2], sys.argv[3])
    presses = int(sys.argv[1])
    display = Display()
    window, name = find_window()
    deadline = time.monotonic() + 120
    learned = None
    while learned is None:
        if time.monotonic() > deadline:
            sys.exit("key_to_pixels: Home changed no part of the picture within two minutes (is /DEBUGKEYS on?)")
        learned = learn(display, window)
    box, pixels = learned
    for _ in range(presses):
        # At a random moment of the frame, after the last press has shown.
        time.sleep(kSettleSeconds + random.uniform(0, 0.1))
        result = time_press(display, box, pixels)
        print("miss" if result is None else "%.2f" % result, flush=True)
    # The title ends with the frame rate of the last second.
    title = subprocess.run(["xdotool", "getwindowname", name], capture_output=True, text=True).stdout
    print("# " + title.rsplit(" - ", 1)[-1].strip(), flush=True)


if __name__ == "__main__":
    main()
