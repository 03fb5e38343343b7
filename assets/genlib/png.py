"""PNG files: unfiltered scanlines in one zlib stream, so the same pixels always give the same bytes."""
import os
import struct
import zlib

GREY, RGB, RGBA = 0, 2, 6  # the PNG colour types the assets use
SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunk(kind, data):
    """One PNG chunk: length, type, data and the CRC over type and data."""
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def encode(width, height, rows, colour=RGBA, depth=8, level=9):
    """The bytes of a PNG file. `rows` are the scanlines top row first, each the packed samples of one
    row (bytes-like); `level` is zlib's (-1 its default)."""
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0)
    return SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, level)) + chunk(b"IEND", b"")


def pixel_rows(width, height, pixel):
    """Scanlines of `pixel(x, y)`, which gives the samples (0..255) of one pixel."""
    return [b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height)]


def grey16_rows(rows):
    """Scanlines of 16-bit greyscale samples from rows of whole numbers 0..65535."""
    return [struct.pack(">%dH" % len(row), *row) for row in rows]


def write(path, width, height, rows, colour=RGBA, depth=8, level=9):
    """Writes a PNG file (its folder made if missing) and returns its path."""
    folder = os.path.dirname(path)
    if folder:
        os.makedirs(folder, exist_ok=True)
    with open(path, "wb") as f:
        f.write(encode(width, height, rows, colour, depth, level))
    return path


def write_pixels(path, width, height, pixel, colour=RGBA):
    """Writes a PNG file of `pixel(x, y)` (see pixel_rows) and returns its path."""
    return write(path, width, height, pixel_rows(width, height, pixel), colour)
