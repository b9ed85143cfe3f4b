"""Measures screenshots (binary PPM) for the end-to-end tests.

  pixels.py diff A B          fraction of pixels that differ by more than a little
  pixels.py diff A B X Y W H  the same in the rectangle only
  pixels.py count A X Y W H R G B TOL   pixels of colour (R, G, B) +- TOL in the rectangle
  pixels.py cues A            the threat's cues in a shot: the edge of the view the
                              hurt flash is on (front, left, right, behind; most of the band
                              along it deep red) or none, then how many sound captions show
  pixels.py layout A          the window's layout: the status bar along the whole top, the view
                              filling the rest (prints what is wrong, exits 1)
"""
import sys


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise SystemExit(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:pos + 1 + width * height * 3]


def diff(a, b, rect=None):
    wa, ha, pa = read_ppm(a)
    wb, hb, pb = read_ppm(b)
    if (wa, ha) != (wb, hb):
        raise SystemExit("sizes differ")
    x, y, w, h = rect if rect else (0, 0, wa, ha)
    changed = 0
    for row in range(y, y + h):
        for col in range(x, x + w):
            i = (row * wa + col) * 3
            if max(abs(pa[i] - pb[i]), abs(pa[i + 1] - pb[i + 1]), abs(pa[i + 2] - pb[i + 2])) > 24:
                changed += 1
    print(f"{changed / (w * h):.4f}")


def count(path, x, y, w, h, r, g, b, tol):
    width, _, p = read_ppm(path)
    n = 0
    for row in range(y, y + h):
        for col in range(x, x + w):
            i = (row * width + col) * 3
            if abs(p[i] - r) <= tol and abs(p[i + 1] - g) <= tol and abs(p[i + 2] - b) <= tol:
                n += 1
    print(n)


def fraction(width, p, x, y, w, h, colour, tol):
    n = 0
    for row in range(y, y + h):
        for col in range(x, x + w):
            i = (row * width + col) * 3
            if all(abs(p[i + k] - colour[k]) <= tol for k in range(3)):
                n += 1
    return n / (w * h)


def caption_places(width, height, bar=33, w=190, h=22, edge=8):
    """Where the sound captions' panels stand (shell/cues/CueOverlay.cpp): front, left, right, behind."""
    middle_left, middle_top = (width - w) // 2, bar + (height - bar - h) // 2
    return [(middle_left, bar + 40, w, h), (edge, middle_top, w, h), (width - edge - w, middle_top, w, h),
            (middle_left, height - edge - h, w, h)]


def cues(path):
    width, height, p = read_ppm(path)
    bar, depth = 33, 6
    view = height - bar
    edges = {
        "front": (0, bar, width, depth),
        "behind": (0, height - depth, width, depth),
        "left": (0, bar, depth, view),
        "right": (width - depth, bar, depth, view),
    }
    found = []
    for name, (x, y, w, h) in edges.items():
        red = 0
        for row in range(y, y + h):
            for col in range(x, x + w):
                i = (row * width + col) * 3
                if p[i] > 110 and p[i] > 2 * p[i + 1] and p[i] > 2 * p[i + 2]:
                    red += 1
        if red > 0.8 * w * h:
            found.append(name)
    captions = sum(1 for (x, y, w, h) in caption_places(width, height)
                   if fraction(width, p, x, y, w, h, (240, 240, 240), 2) > 0.7)
    print((" ".join(found) if found else "none") + f" {captions}")


def layout(path):
    width, height, p = read_ppm(path)
    face, black, background = (240, 240, 240), (0, 0, 0), (203, 216, 184)
    bar = 33
    wrong = []
    # The bar's face reaches the right edge, and the minutes panel's caption sits at its right end.
    if fraction(width, p, 0, 2, width, bar - 4, face, 6) < 0.6:
        wrong.append("the status bar does not run along the whole top")
    if fraction(width, p, width - 160, 8, 150, 17, black, 60) < 0.02:
        wrong.append("no minutes caption at the bar's right end")
    if fraction(width, p, 16, 8, 75, 17, (128, 0, 0), 50) < 0.02:
        wrong.append("no health caption at the bar's left end")
    # Below the bar the view, not the bar's face and not the plain background of an empty margin:
    # a strip along the right edge and one under the bar.
    if fraction(width, p, width - 40, bar + 1, 40, height - bar - 1, background, 3) > 0.5:
        wrong.append("an empty margin along the right edge")
    if fraction(width, p, 0, height - 30, width, 30, background, 3) > 0.5:
        wrong.append("an empty margin along the bottom")
    if fraction(width, p, 0, bar + 1, width, min(40, height - bar - 1), face, 4) > 0.3:
        wrong.append("the bar's face below the bar")
    print(f"{width}x{height}: " + ("; ".join(wrong) if wrong else "ok"))
    sys.exit(1 if wrong else 0)


if __name__ == "__main__":
    if sys.argv[1] == "diff":
        diff(sys.argv[2], sys.argv[3], list(map(int, sys.argv[4:8])) if len(sys.argv) > 4 else None)
    elif sys.argv[1] == "count":
        count(sys.argv[2], *map(int, sys.argv[3:11]))
    elif sys.argv[1] == "cues":
        cues(sys.argv[2])
    elif sys.argv[1] == "layout":
        layout(sys.argv[2])
    else:
        raise SystemExit(__doc__)
