#!/usr/bin/env python3
"""Packs the game's assets into one archive, the way the installed game and a phone read them.

  pack-assets.py --assets assets --additions BUILD/asset-additions --out BUILD/assets.zip

First the files the build adds to the assets are put into the additions folder: the HUD's fonts
from Debian's font packages, each with its package's licence (fonts/licences/<package>.txt). Then
every shipped file of the assets folder (not the scripts that make them) and of the additions
folder goes into a zip archive, sorted, with fixed dates: the same inputs give the same bytes.
"""
import argparse
import os
import shutil
import sys
import zipfile

FONTS = [  # (Debian package, installed file, asset name)
    ("fonts-bebas-neue", "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf", "fonts/BebasNeue-Regular.otf"),
    ("fonts-inter", "/usr/share/fonts/opentype/inter/Inter-Regular.otf", "fonts/Inter-Regular.otf"),
    ("fonts-inter", "/usr/share/fonts/opentype/inter/Inter-SemiBold.otf", "fonts/Inter-SemiBold.otf"),
    ("fonts-dejavu-core", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts/DejaVuSans.ttf"),
]
NOT_SHIPPED = (".py", "README.md")
FIXED_DATE = (1980, 1, 1, 0, 0, 0)


def fail(message):
    sys.exit("pack-assets: " + message)


def copy_if_changed(source, target):
    if not os.path.isfile(source):
        fail(f"{source} is missing (install the Debian package named beside it: scripts/setup-deps)")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(source, "rb") as f:
        data = f.read()
    if os.path.isfile(target):
        with open(target, "rb") as f:
            if f.read() == data:
                return
    with open(target, "wb") as f:
        f.write(data)


def add_fonts(additions):
    for package, source, name in FONTS:
        copy_if_changed(source, os.path.join(additions, name))
        licence = f"/usr/share/doc/{package}/copyright"
        copy_if_changed(licence, os.path.join(additions, "fonts", "licences", package + ".txt"))


def shipped_files(folder):
    files = {}
    for root, dirs, names in os.walk(folder):
        dirs[:] = [d for d in dirs if d != "__pycache__"]
        for n in names:
            if n.endswith(NOT_SHIPPED):
                continue
            path = os.path.join(root, n)
            files[os.path.relpath(path, folder).replace(os.sep, "/")] = path
    return files


def pack(folders, out):
    files = {}
    for folder in folders:
        for name, path in shipped_files(folder).items():
            if name in files:
                fail(f"{name} is both in {os.path.dirname(files[name])} and in {folder}")
            files[name] = path
    temporary = out + ".tmp"
    with zipfile.ZipFile(temporary, "w", zipfile.ZIP_DEFLATED, compresslevel=6) as z:
        for name in sorted(files):
            info = zipfile.ZipInfo(name, FIXED_DATE)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            with open(files[name], "rb") as f:
                z.writestr(info, f.read())
    os.replace(temporary, out)
    print(f"pack-assets: {len(files)} files in {out}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", required=True)
    parser.add_argument("--additions", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    if not os.path.isdir(args.assets):
        fail(f"{args.assets}: not an assets folder")
    add_fonts(args.additions)
    pack([args.assets, args.additions], args.out)


if __name__ == "__main__":
    main()
