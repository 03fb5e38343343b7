#!/usr/bin/env python3
"""Draws the game's icon (an orange stunt ring on a dark blue tile) at the usual sizes.

  packaging/make-icons.py            writes packaging/icons/stunt-rings-<N>.png

Pure Python (zlib and struct only); the output is committed, so building never runs this.
"""
import math
import os
import struct
import zlib

SIZES = (16, 24, 32, 48, 64, 128, 256)
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "icons")


def pixel(x, y, n):
    # Coverage by 4x4 supersampling, for smooth edges at every size.
    tile = ring = 0
    for sy in range(4):
        for sx in range(4):
            u = (x + (sx + 0.5) / 4) / n * 2 - 1
            v = (y + (sy + 0.5) / 4) / n * 2 - 1
            corner = 0.22
            qx, qy = max(abs(u) - (1 - corner), 0), max(abs(v) - (1 - corner), 0)
            if math.hypot(qx, qy) <= corner:
                tile += 1
                r = math.hypot(u, v * 1.25)
                if 0.48 <= r <= 0.78:
                    ring += 1
    t, g = tile / 16, ring / 16
    base = (24, 36, 72)
    orange = (255, 140, 20)
    rgb = tuple(round(b * (1 - g / max(t, 1e-9)) + o * (g / max(t, 1e-9))) if t else 0 for b, o in zip(base, orange))
    return rgb + (round(255 * t),)


def png(n):
    rows = b""
    for y in range(n):
        rows += b"\0" + b"".join(bytes(pixel(x, y, n)) for x in range(n))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def main():
    os.makedirs(OUT, exist_ok=True)
    for n in SIZES:
        with open(os.path.join(OUT, f"stunt-rings-{n}.png"), "wb") as f:
            f.write(png(n))
    print(f"make-icons: {len(SIZES)} icons in {OUT}")


if __name__ == "__main__":
    main()
