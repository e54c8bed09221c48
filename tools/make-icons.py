#!/usr/bin/env python3
# Draws the interface icons (coin, diamond, skull, lightning, lock, ad, arrow, sword, egg,
# pointer, restart, loading, rays, check, and the settings' gear, music, sound and haptics) into
# content/ui/icons/*.png from signed-distance shapes: a fill with a dark outline, anti-aliased
# by distance, in the same style as the toolkit's own shapes. Python standard library only;
# the PNGs are committed. Usage: tools/make-icons.py [NAME...] (no names: every icon)
import math
import os
import struct
import sys
import zlib

SIZE = 128
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "ui", "icons")


# ---- Distance functions (pixels; negative inside) ------------------------------------------

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(x0, y0, x1, y1, r=0.0):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2

    def d(x, y):
        qx, qy = abs(x - cx) - hx + r, abs(y - cy) - hy + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def polygon(points):
    def d(x, y):
        best, inside = 1e9, False
        for i in range(len(points)):
            (ax, ay), (bx, by) = points[i], points[i - 1]
            ex, ey, wx, wy = bx - ax, by - ay, x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -best if inside else best
    return d


def rays(cx, cy, count, inner, outer, half_angle):
    """count wedges around (cx, cy) from radius inner to outer, each 2 x half_angle wide."""
    wedges = []
    for i in range(count):
        a = 2 * math.pi * i / count
        wedges.append(polygon([(cx + inner * math.cos(a), cy + inner * math.sin(a)),
                               (cx + outer * math.cos(a - half_angle), cy + outer * math.sin(a - half_angle)),
                               (cx + outer * math.cos(a + half_angle), cy + outer * math.sin(a + half_angle))]))
    return lambda x, y: min(w(x, y) for w in wedges)


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(a, *holes):
    return lambda x, y: max(a(x, y), *(-h(x, y) for h in holes))


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def rotated_box(cx, cy, hx, hy, degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    corners = [(-hx, -hy), (hx, -hy), (hx, hy), (-hx, hy)]
    return polygon([(cx + x * c - y * s, cy + x * s + y * c) for x, y in corners])


def arc(cx, cy, r, width, right=True, cut=None):
    # The part of a ring beyond a vertical cut (its centre unless given), on one side.
    cut = cx if cut is None else cut
    rest = box(cut, -1e3, 1e3, 1e3) if not right else box(-1e3, -1e3, cut, 1e3)
    return subtract(ring(cx, cy, r, width), rest)


# ---- Painting -------------------------------------------------------------------------------

def paint(layers):
    """layers: (distance, fill rgba, outline rgba, outline width); later layers go on top."""
    pixels = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            x, y = px + 0.5, py + 0.5
            r = g = b = a = 0.0
            for shape, fill, outline, width in layers:
                d = shape(x, y)
                cover = max(0.0, min(1.0, 0.5 - d))
                inner = max(0.0, min(1.0, 0.5 - (d + width))) if width else cover
                for colour, amount in ((outline, cover - inner), (fill, inner)):
                    k = colour[3] * amount
                    r, g, b = r * (1 - k) + colour[0] * k, g * (1 - k) + colour[1] * k, b * (1 - k) + colour[2] * k
                    a = a + k * (1 - a)
            row.append((r, g, b, a))
        pixels.append(row)
    return pixels


def save(name, pixels):
    raw = b""
    for row in pixels:
        raw += b"\0"
        for r, g, b, a in row:
            # Colours were composited over transparent black: undo that for straight alpha.
            if a > 0:
                r, g, b = r / a, g / a, b / a
            raw += bytes(int(max(0, min(1, v)) * 255 + 0.5) for v in (r, g, b, a))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".png"), "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    print(f"{name}.png")


def rgb(r, g, b, a=1.0):
    return (r / 255, g / 255, b / 255, a)


INK = rgb(40, 40, 60)
WHITE = rgb(255, 255, 255)

ICONS = {
    "coin": [(circle(64, 64, 56), rgb(255, 204, 46), rgb(204, 128, 13), 8),
             (ring(64, 64, 33, 7), rgb(204, 128, 13), rgb(204, 128, 13), 0),
             (circle(45, 43, 9), rgb(255, 255, 255, 0.85), WHITE, 0)],
    "diamond": [(polygon([(14, 46), (38, 16), (90, 16), (114, 46), (64, 114)]), rgb(92, 214, 255), rgb(25, 110, 200), 7),
                (polygon([(26, 46), (42, 24), (86, 24), (102, 46)]), rgb(190, 240, 255), rgb(190, 240, 255), 0),
                (polygon([(46, 50), (82, 50), (64, 96)]), rgb(60, 180, 240), rgb(60, 180, 240), 0)],
    "skull": [(subtract(union(circle(64, 56, 44), box(38, 70, 90, 112, 12)),
                        circle(46, 60, 12), circle(82, 60, 12), polygon([(64, 74), (56, 88), (72, 88)]),
                        box(51, 98, 55, 114), box(62, 98, 66, 114), box(73, 98, 77, 114)),
               rgb(246, 242, 230), INK, 7)],
    "lightning": [(polygon([(78, 4), (18, 76), (56, 76), (40, 124), (110, 46), (72, 46), (94, 4)]),
                   rgb(255, 214, 40), rgb(214, 110, 10), 7)],
    "lock": [(union(subtract(ring(64, 52, 28, 14), box(0, 52, 128, 128)), box(29, 50, 43, 62), box(85, 50, 99, 62)),
              rgb(170, 180, 200), INK, 6),
             (subtract(box(20, 56, 108, 120, 14), circle(64, 82, 9), box(60, 84, 68, 104, 3)),
              rgb(255, 200, 50), INK, 7)],
    "ad": [(box(8, 24, 120, 104, 20), WHITE, INK, 7),
           (polygon([(50, 44), (50, 84), (86, 64)]), rgb(255, 90, 80), rgb(255, 90, 80), 0)],
    "arrow": [(union(box(12, 50, 72, 78, 6), polygon([(64, 20), (118, 64), (64, 108)])), WHITE, INK, 7)],
    "sword": [(polygon([(98, 8), (120, 8), (120, 30), (58, 92), (36, 70)]), rgb(225, 235, 250), INK, 7),
              (polygon([(34, 80), (48, 94), (22, 120), (8, 106)]), rgb(160, 90, 40), INK, 7),
              (polygon([(22, 66), (32, 56), (72, 96), (62, 106)]), rgb(255, 196, 46), INK, 7)],
    "egg": [(union(circle(64, 78, 42), circle(64, 58, 35), circle(64, 40, 26)), rgb(250, 244, 225), INK, 7),
            (circle(48, 62, 9), rgb(120, 200, 90), rgb(120, 200, 90), 0),
            (circle(78, 90, 12), rgb(120, 200, 90), rgb(120, 200, 90), 0),
            (circle(76, 44, 6), rgb(120, 200, 90), rgb(120, 200, 90), 0)],
    "pointer": [(polygon([(18, 14), (110, 14), (64, 118)]), rgb(255, 255, 255), INK, 8)],
    "restart": [(union(subtract(ring(64, 66, 40, 16), polygon([(64, 66), (128, 0), (128, 40)])),
                       polygon([(70, 0), (108, 26), (66, 50)])), WHITE, INK, 7)],
    # The light behind a prize; tinted and faded by the image that shows it, and turned.
    "rays": [(subtract(rays(64, 64, 12, 6, 90, 0.13), circle(64, 64, 14)), WHITE, WHITE, 0)],
    "check": [(polygon([(10, 66), (30, 46), (52, 68), (100, 18), (120, 38), (52, 108)]), rgb(90, 210, 90), INK, 7)],
    "loading": [(subtract(ring(64, 64, 42, 16), polygon([(64, 64), (128, 64), (128, 128), (64, 128)])), WHITE, INK, 6)],
    "gear": [(subtract(union(circle(64, 64, 40), *(rotated_box(64 + 46 * math.cos(math.radians(a)),
                                                               64 + 46 * math.sin(math.radians(a)), 14, 13, a)
                                                   for a in range(0, 360, 45))),
                       circle(64, 64, 17)), rgb(225, 232, 245), INK, 7)],
    "music": [(union(circle(38, 96, 17), circle(94, 84, 17), box(43, 24, 55, 96), box(99, 14, 111, 84),
                     polygon([(43, 22), (111, 10), (111, 32), (43, 44)])), rgb(255, 214, 40), INK, 7)],
    "sound": [(polygon([(14, 48), (38, 48), (70, 18), (70, 110), (38, 80), (14, 80)]), WHITE, INK, 7),
              (arc(72, 64, 26, 14), WHITE, INK, 5),
              (arc(72, 64, 48, 14), WHITE, INK, 5)],
    "haptics": [(box(40, 12, 88, 116, 12), rgb(140, 190, 255), INK, 7),
                (box(52, 28, 76, 92, 4), rgb(225, 240, 255), rgb(225, 240, 255), 0),
                (arc(64, 64, 46, 12, right=False, cut=30), WHITE, INK, 5),
                (arc(64, 64, 46, 12, cut=98), WHITE, INK, 5)],
}

if __name__ == "__main__":
    wanted = sys.argv[1:] or list(ICONS)
    for name in wanted:
        save(name, paint(ICONS[name]))
