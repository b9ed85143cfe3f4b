"""Measures screenshots (binary PPM) for the end-to-end tests.

  pixels.py diff A B          fraction of pixels that differ by more than a little
  pixels.py count A X Y W H R G B TOL   pixels of colour (R, G, B) +- TOL in the rectangle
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


def diff(a, b):
    wa, ha, pa = read_ppm(a)
    wb, hb, pb = read_ppm(b)
    if (wa, ha) != (wb, hb):
        raise SystemExit("sizes differ")
    changed = 0
    for i in range(0, len(pa), 3):
        if max(abs(pa[i] - pb[i]), abs(pa[i + 1] - pb[i + 1]), abs(pa[i + 2] - pb[i + 2])) > 24:
            changed += 1
    print(f"{changed / (wa * ha):.4f}")


def count(path, x, y, w, h, r, g, b, tol):
    width, _, p = read_ppm(path)
    n = 0
    for row in range(y, y + h):
        for col in range(x, x + w):
            i = (row * width + col) * 3
            if abs(p[i] - r) <= tol and abs(p[i + 1] - g) <= tol and abs(p[i + 2] - b) <= tol:
                n += 1
    print(n)


if __name__ == "__main__":
    if sys.argv[1] == "diff":
        diff(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == "count":
        count(sys.argv[2], *map(int, sys.argv[3:11]))
    else:
        raise SystemExit(__doc__)
