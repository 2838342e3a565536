#!/usr/bin/env python3
"""Usage: fuzz_seeds.py ASSETS OUTPUT. Makes the seed corpus of each fuzz target, OUTPUT/<target>/, from the generated
data in ASSETS. A target that reads several formats takes a first byte that picks the format, as tests/fuzz says."""
import os
import struct
import sys

MAX_SEED_SIZE = 512 * 1024  # bytes; larger files slow every run of the corpus and teach the fuzzer little more
MAX_SEEDS = 60  # of each format, the smallest first
# bytes: a target whose files are long streams gets its seeds cut to their first part. The headers and the first
# frames are there, the reader meets a cut file at the end, and the fuzzer's inputs stay as short as the seeds.
CUT_SEEDS = {"sounds": 16 * 1024, "movies": 32 * 1024}

# target: [(extensions, first byte or None)]
TARGETS = {
    "chunks": [(["dff"], 0), (["bsp"], 1), (["anm"], 2), (["spl"], 3), (["rws"], 4), (["adb"], 5), (["xdb"], 6), (["ysp"], 7)],
    "scenes": [(["osf"], 0), (["osb"], 1), (["tpl"], 2)],
    "events": [(["evt"], 0), (["evb"], 1)],
    "images": [(["png"], 0), (["bmp"], 1)],
    "sounds": [(["wav"], 0), (["mp3"], 1)],
    "xml": [(["xml", "txa", "osf"], None)],
    "saves": [(["dat", "xml"], 0), (["dat"], 1), (["xml"], 2)],
    "texture_animations": [(["txa"], None)],
    "movies": [(["da2"], None)],
    "records": [(["edp"], None)],
    # By file name: each kind of the game's data, with the byte that picks its loader.
    "game_data": [
        (["physics.xml"], 0),
        (["points.xml", "camera.xml", "hud.xml", "goodies.xml"], 1),
        (["sounds.xml", "menu_sounds.xml"], 2),
        (["variables.xml"], 3),
        (["variables.xml"], 4),
        (["challenges.xml"], 5),
        (["controls.xml", "c0.xml", "c_player2.xml"], 6),
    ],
}


def terrain_maps():
    """Small terrain maps, text (first byte 0) and binary (1): flat tiles, a four-fan and an eight-fan."""
    text = [b"1 1 \r\n100 100 \r\n0 \r\n", b"3 2 \r\n100 50 \r\n0 1 7 \r\n-1 0 1 \r\n", b"2 2\n64 64\n1\n"]
    heights = [[0.0] * 9, [0.0] * 8 + [40.0], [5.0, -5.0, 12.5, 0.05, 3.0, 0.0, -7.0, 1.0, 2.0]]
    binary = []
    for columns, rows in [(1, 1), (3, 1), (2, 2)]:
        records = b""
        for tile in range(columns * rows):
            kind = tile % 3
            records += struct.pack("<2i9f", kind, tile - 1, *heights[kind])
        binary.append(struct.pack("<3i2f", 4, columns, rows, 100.0, 80.0) + records)
    return [b"\0" + map for map in text] + [b"\1" + map for map in binary]


def files_by_extension(root):
    found = {}
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            size = os.path.getsize(path)
            if size <= MAX_SEED_SIZE:
                found.setdefault(name.rsplit(".", 1)[-1].lower(), []).append((size, path))
                if "." in name:
                    found.setdefault(name.lower(), []).append((size, path))
    return {extension: [path for _, path in sorted(files)] for extension, files in found.items()}


def pack(entries):
    """A pack whose root folder holds each (name, bytes) as a file."""
    header_size, node_size = 28, 20
    node_count = 1 + len(entries)
    names_at = header_size + node_count * node_size
    names, name_offsets = b"", []
    for name, _ in entries:
        name_offsets.append(names_at + len(names))
        names += name.encode() + b"\0"
    root_name = names_at + len(names)
    names += b"\0"
    directory_size = names_at + len(names)
    data, nodes = b"", b""
    first_child = header_size + node_size if entries else 0
    nodes += struct.pack("<5I", first_child, 0, root_name, 0, 0)
    for index, (name, contents) in enumerate(entries):
        node_at = header_size + (index + 1) * node_size
        next_sibling = node_at + node_size if index + 1 < len(entries) else 0
        nodes += struct.pack("<5I", 0, next_sibling, name_offsets[index], directory_size + len(data), len(contents))
        data += contents
    header = struct.pack("<7I", header_size, 1, node_count, 1, 1, directory_size, 1)
    return header + nodes + names + data


def main(assets, output):
    files = files_by_extension(assets)
    for target, formats in TARGETS.items():
        folder = os.path.join(output, target)
        os.makedirs(folder, exist_ok=True)
        for extensions, first_byte in formats:
            paths = [path for extension in extensions for path in files.get(extension, [])[:MAX_SEEDS]]
            for index, path in enumerate(paths):
                with open(path, "rb") as source:
                    contents = source.read(CUT_SEEDS.get(target, -1))
                prefix = b"" if first_byte is None else bytes([first_byte])
                with open(os.path.join(folder, "%s-%d-%d" % (extensions[0], first_byte or 0, index)), "wb") as seed:
                    seed.write(prefix + contents)
    os.makedirs(os.path.join(output, "terrain_maps"), exist_ok=True)
    for index, contents in enumerate(terrain_maps()):
        with open(os.path.join(output, "terrain_maps", "map-%d" % index), "wb") as seed:
            seed.write(contents)
    small = [(os.path.basename(path), open(path, "rb").read()) for path in files.get("xml", [])[:4]]
    os.makedirs(os.path.join(output, "pack"), exist_ok=True)
    for count in range(len(small) + 1):
        with open(os.path.join(output, "pack", "pack-%d" % count), "wb") as seed:
            seed.write(pack(small[:count]))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
