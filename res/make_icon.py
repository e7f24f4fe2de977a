#!/usr/bin/env python3
"""Writes mirvane.ico: icon 101, a rounded black box with a grey rim and two
seven-segment digits, "12", lit segments yellow and the unlit ones dimly
visible. The same design is drawn at each size the system asks for (16, 20,
24, 32, 40, 48, 64 and 256 pixels), each on that size's own pixel grid rather
than scaled from another: segments are whole pixels, the rounded corners are
smoothed through the alpha channel. 32 bits with alpha; the images of 48
pixels and more are PNG-compressed (every system since Vista reads them, and
the 256-pixel one must be), the smaller ones, which the tray and the shell's
small views take, stay plain. Run from anywhere:
python3 res/make_icon.py [--png FOLDER] [--plain FILE]
(--png also writes each image as a PNG file, to look at; --plain writes the
images of 48 and 64 pixels to FILE instead, plain, for the tests to compare
the compressed ones with)."""
import struct
import sys
import zlib
from pathlib import Path

SIZES = (16, 20, 24, 32, 40, 48, 64, 256)
PNG_FROM = 48           # this size and larger are stored as PNG

BLACK = (0, 0, 0)
DIM = (72, 60, 0)
LIT = (255, 220, 0)
RIM = (110, 110, 110)

LIT_SEGMENTS = {1: {2, 5}, 2: {0, 2, 3, 4, 6}}
DIGITS = (1, 2)
SUPERSAMPLE = 8         # samples per pixel side for the rounded corners


def half_up(x):
    return int(x + 0.5)


def metrics(size):
    """The design's measures at `size`, in whole pixels. At 32 pixels: a box
    over rows 4 to 27 with corners of radius 4, a 1-pixel rim, and two digit
    cells of 10 x 20 at columns 4 and 18, segments 2 pixels thick."""
    k = size / 32
    m = {}
    m["box_top"] = max(1, half_up(4 * k))
    m["box_bottom"] = size - m["box_top"]            # exclusive
    m["radius"] = 4 * k
    m["rim"] = max(1, half_up(k))
    m["thick"] = max(1, half_up(2 * k))
    t = m["thick"]
    m["cell_w"] = max(2 * t + 1, half_up(10 * k))
    # The digits keep clear of the rim by at least one pixel.
    room = m["box_bottom"] - m["box_top"] - 2 * m["rim"] - 2
    run = min(half_up((20 * k - 3 * t) / 2), (room - 3 * t) // 2)
    m["run"] = max(1, run)                            # a vertical segment's length
    m["cell_h"] = 3 * t + 2 * m["run"]
    m["cell_top"] = m["box_top"] + (m["box_bottom"] - m["box_top"] - m["cell_h"]) // 2
    margin = max(m["rim"] + 1, half_up(4 * k))
    m["cell_left"] = (margin, size - margin - m["cell_w"])
    return m


def segments(m):
    """The seven segments of a cell as (x0, y0, x1, y1), exclusive ends, in
    the order top, upper left, upper right, middle, lower left, lower right,
    bottom."""
    t, v, w = m["thick"], m["run"], m["cell_w"]
    return [
        (t, 0, w - t, t),
        (0, t, t, t + v),
        (w - t, t, w, t + v),
        (t, t + v, w - t, 2 * t + v),
        (0, 2 * t + v, t, 2 * t + 2 * v),
        (w - t, 2 * t + v, w, 2 * t + 2 * v),
        (t, 2 * t + 2 * v, w - t, 3 * t + 2 * v),
    ]


def in_rounded(px, py, left, top, right, bottom, radius):
    if not (left <= px <= right and top <= py <= bottom):
        return False
    if radius <= 0:
        return True
    cx = min(max(px, left + radius), right - radius)
    cy = min(max(py, top + radius), bottom - radius)
    return (px - cx) ** 2 + (py - cy) ** 2 <= radius ** 2


def coverage(x, y, left, top, right, bottom, radius):
    """How much of pixel (x, y) the rounded rectangle covers, 0 to 1."""
    n = SUPERSAMPLE
    hits = 0
    for sy in range(n):
        for sx in range(n):
            if in_rounded(x + (sx + 0.5) / n, y + (sy + 0.5) / n, left, top, right, bottom, radius):
                hits += 1
    return hits / (n * n)


def picture(size):
    """Rows of (r, g, b, a), top row first."""
    m = metrics(size)
    top, bottom, radius, rim = m["box_top"], m["box_bottom"], m["radius"], m["rim"]
    img = [[(0, 0, 0, 0)] * size for _ in range(size)]
    corner = half_up(radius) + rim + 1   # pixels away from the corners are whole
    for y in range(top, bottom):
        for x in range(size):
            near_corner = (x < corner or x >= size - corner) and (y < top + corner or y >= bottom - corner)
            if near_corner:
                outer = coverage(x, y, 0, top, size, bottom, radius)
                inner = coverage(x, y, rim, top + rim, size - rim, bottom - rim, max(0.0, radius - rim))
            else:
                outer = 1.0
                inside = rim <= x < size - rim and top + rim <= y < bottom - rim
                inner = 1.0 if inside else 0.0
            if outer <= 0:
                continue
            # The rim is what the outer shape covers and the inner one does not.
            share = inner / outer
            rgb = tuple(round(RIM[i] * (1 - share) + BLACK[i] * share) for i in range(3))
            img[y][x] = rgb + (round(255 * outer),)
    for left, digit in zip(m["cell_left"], DIGITS):
        for number, (x0, y0, x1, y1) in enumerate(segments(m)):
            color = LIT if number in LIT_SEGMENTS[digit] else DIM
            for y in range(m["cell_top"] + y0, m["cell_top"] + y1):
                for x in range(left + x0, left + x1):
                    img[y][x] = color + (255,)
    return img


def png_bytes(img):
    size = len(img)
    raw = bytearray()
    for row in img:
        raw.append(0)  # no filter
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def dib_bytes(img):
    """A 32-bit icon image: header, colour rows bottom-up (BGRA), then the
    1-bit mask (set where the image is fully transparent) for systems that
    draw icons without alpha."""
    size = len(img)
    xor = bytearray()
    mask = bytearray()
    stride = (size + 31) // 32 * 4
    for row in reversed(img):
        for r, g, b, a in row:
            xor += bytes((b, g, r, a))
        bits = bytearray(stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return header + xor + mask


def ico_bytes(images, png_from=PNG_FROM):
    """images: {size: rows}. The directory, then each image in size order;
    the sizes from `png_from` on are PNG."""
    entries = bytearray()
    data = bytearray()
    offset = 6 + 16 * len(images)
    for size in sorted(images):
        image = png_bytes(images[size]) if size >= png_from else dib_bytes(images[size])
        side = 0 if size >= 256 else size
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset + len(data))
        data += image
    return struct.pack("<HHH", 0, 1, len(images)) + entries + data


if __name__ == "__main__":
    images = {size: picture(size) for size in SIZES}
    if "--plain" in sys.argv:
        out = Path(sys.argv[sys.argv.index("--plain") + 1])
        compressed = {size: images[size] for size in SIZES if PNG_FROM <= size < 256}
        out.write_bytes(ico_bytes(compressed, png_from=256))
    else:
        out = Path(__file__).resolve().parent / "mirvane.ico"
        out.write_bytes(ico_bytes(images))
    print(f"{out}: {out.stat().st_size} bytes")
    if "--png" in sys.argv:
        folder = Path(sys.argv[sys.argv.index("--png") + 1])
        folder.mkdir(parents=True, exist_ok=True)
        for size, img in images.items():
            (folder / f"icon-{size}.png").write_bytes(png_bytes(img))
