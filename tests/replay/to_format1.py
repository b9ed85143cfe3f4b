#!/usr/bin/env python3
"""Writes a recording of today's format as the first format, for the fixtures that keep the old
reader honest: python3 tests/replay/to_format1.py IN OUT. The first format stored the keys, not the
actions (bit 0 the focus, 1..4 w a s d, 5..13 Up Down Left Right Shift Space Escape F2 F3); each
action becomes its letter, or its key."""
import sys

# Today's key bit -> the first format's: focus, Forward (w), Back (s), Left (a), Right (d),
# Sprint (Shift), Jump (Space), F2, F3.
KEY_BITS = {0: 0, 1: 1, 2: 3, 3: 2, 4: 4, 5: 9, 6: 10, 7: 12, 8: 13}


def leb(data, i):
    value, shift = 0, 0
    while True:
        b = data[i]
        i += 1
        value |= (b & 0x7F) << shift
        shift += 7
        if not b & 0x80:
            return value, i


def put(value):
    out = bytearray()
    while True:
        b = value & 0x7F
        value >>= 7
        out.append(b | (0x80 if value else 0))
        if not value:
            return bytes(out)


def old_keys(keys):
    return sum(1 << KEY_BITS[bit] for bit in range(9) if keys >> bit & 1)


def convert(data):
    if data[:8] != b"GRALLOWR" or data[8] != 2:
        raise SystemExit("not a recording of format 2")
    head = 10 + data[9]
    out = bytearray(data[:8] + bytes([1]) + data[9:head])
    i = head
    while i < len(data):
        record, i = leb(data, i)
        kind, arg = record & 7, record >> 3
        if kind in (1, 2, 5):
            out += put(old_keys(arg) << 3 | kind)
        else:
            out += put(record)
        tail = {2: None, 3: None, 4: 4, 5: 8}.get(kind, 0)
        if tail is None:  # zigzag numbers: two after the keys, one after the first pixel
            for _ in range(2 if kind == 2 else 1):
                j = i
                _, i = leb(data, i)
                out += data[j:i]
        elif tail:
            out += data[i:i + tail]
            i += tail
    return bytes(out)


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as f:
        converted = convert(f.read())
    with open(sys.argv[2], "wb") as f:
        f.write(converted)
