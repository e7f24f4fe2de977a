#!/usr/bin/env python3
"""Writes mirvane.ico: icon 101, one 32 x 32 image in 16 colours, a rounded
black box with two seven-segment digits, "12", lit segments yellow and the
unlit ones dimly visible. Run from anywhere: python3 res/make_icon.py"""
import struct
from pathlib import Path

SIZE = 32
TRANSPARENT, BLACK, DIM, LIT, EDGE = -1, 0, 1, 2, 3
# Index -> (R, G, B); the rest of the 16 entries stay black.
PALETTE = {BLACK: (0, 0, 0), DIM: (72, 60, 0), LIT: (255, 220, 0), EDGE: (110, 110, 110)}

BOX_TOP, BOX_BOTTOM = 4, 27          # rows of the rounded box, inclusive
CORNER = 4                           # corner radius in pixels
CELL_W, CELL_H = 10, 20              # one digit's cell
CELL_TOP = 6
CELL_LEFT = (4, 18)                  # tens and units

# Each segment as (columns, rows) inside the cell, both inclusive ranges.
SEGMENTS = [
    ((2, 7), (0, 1)),    # top
    ((0, 1), (2, 8)),    # upper left
    ((8, 9), (2, 8)),    # upper right
    ((2, 7), (9, 10)),   # middle
    ((0, 1), (11, 17)),  # lower left
    ((8, 9), (11, 17)),  # lower right
    ((2, 7), (18, 19)),  # bottom
]
LIT_SEGMENTS = {1: {2, 5}, 2: {0, 2, 3, 4, 6}}
DIGITS = (1, 2)


def inside_box(x, y):
    if not (0 <= x < SIZE and BOX_TOP <= y <= BOX_BOTTOM):
        return False
    # The four corners are quarter circles of CORNER pixels' radius.
    left, right = CORNER, SIZE - CORNER
    top, bottom = BOX_TOP + CORNER, BOX_BOTTOM + 1 - CORNER
    px, py = x + 0.5, y + 0.5
    cx = left if px < left else (right if px > right else px)
    cy = top if py < top else (bottom if py > bottom else py)
    return (px - cx) ** 2 + (py - cy) ** 2 <= CORNER ** 2


def picture():
    img = [[TRANSPARENT] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            if inside_box(x, y):
                edge = any(not inside_box(x + dx, y + dy)
                           for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                img[y][x] = EDGE if edge else BLACK
    for left, digit in zip(CELL_LEFT, DIGITS):
        for number, ((c0, c1), (r0, r1)) in enumerate(SEGMENTS):
            color = LIT if number in LIT_SEGMENTS[digit] else DIM
            for r in range(r0, r1 + 1):
                for c in range(c0, c1 + 1):
                    img[CELL_TOP + r][left + c] = color
    return img


def ico_bytes(img):
    xor = bytearray()
    mask = bytearray()
    for y in reversed(range(SIZE)):  # bottom-up rows
        row = img[y]
        for x in range(0, SIZE, 2):
            hi, lo = (max(row[x], 0), max(row[x + 1], 0))
            xor.append(hi << 4 | lo)
        bits = 0
        for x in range(SIZE):
            bits = bits << 1 | (1 if row[x] == TRANSPARENT else 0)
        mask += struct.pack(">I", bits)
    palette = bytearray()
    for i in range(16):
        r, g, b = PALETTE.get(i, (0, 0, 0))
        palette += bytes((b, g, r, 0))
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    image = header + palette + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


if __name__ == "__main__":
    out = Path(__file__).resolve().parent / "mirvane.ico"
    out.write_bytes(ico_bytes(picture()))
    print(f"{out}: {out.stat().st_size} bytes")
