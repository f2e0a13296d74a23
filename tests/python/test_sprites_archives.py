# SPDX-License-Identifier: GPL-3.0-or-later
# Sprites and archive entries: the pixels of zarntool's PNG, the bytes of
# `archive extract`, and the reasons when they cannot be had.
import struct
import zlib

import pytest

import zarn


def png_rgba(data):
    """(width, height, RGBA bytes) of an 8-bit RGBA, non-interlaced PNG: what zarntool writes."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    position, idat, header = 8, b"", None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        position += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert (depth, colour, interlace) == (8, 6, 0), "not 8-bit RGBA"
    raw, stride, rows, previous = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - 4] if x >= 4 else 0
            up, corner = previous[x], previous[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, b"".join(rows)


# (archive, name as a person gives it, frame): one frame, all frames side by
# side, a name without its .XPF, an entry name in another case, glyph strips
# of many frames.
SPRITES = [
    ("zarn2.dat", "ITEM-008", 0),
    ("zarn2.dat", "ITEM-008.XPF", None),
    ("ruk.dat", "nsp-btn", 5),
    ("ruk2.dat", "FT-BUT1J", None),
]


@pytest.mark.parametrize("archive, name, frame", SPRITES)
def test_sprite_pixels_are_zarntools_png(demo, zarntool, tmp_path, archive, name, frame):
    out = tmp_path / "sprite.png"
    options = ["--frame", frame] if frame is not None else []
    run = zarntool("--demo", "sprite", archive, name, "-o", out, *options)
    assert run.status == 0, run.err
    image = demo.open().sprite(archive, name, frame=frame)
    width, height, rgba = png_rgba(out.read_bytes())
    assert (image.width, image.height) == (width, height)
    assert image.rgba == rgba
    # Both transparent and opaque pixels are there, so alpha is not all one thing.
    assert {rgba[i] for i in range(3, len(rgba), 4)} == {0, 255}
    assert png_rgba(image.png()) == (width, height, rgba)


def test_pixel_reads_one_pixel_of_the_rgba(demo):
    image = demo.open().sprite("zarn2.dat", "ITEM-008", frame=0)
    x, y = image.width // 2, image.height // 2
    at = (y * image.width + x) * 4
    assert image.pixel(x, y) == tuple(image.rgba[at:at + 4])
    with pytest.raises(IndexError):
        image.pixel(image.width, 0)


@pytest.mark.parametrize("name, frame, words", [
    ("NO-SUCH", None, "no entry NO-SUCH in zarn2.dat"),
    ("ITEM-008", 99, "no frame 99 in ITEM-008 in zarn2.dat"),
])
def test_a_sprite_that_cannot_be_had_says_why(demo, zarntool, tmp_path, name, frame, words):
    options = ["--frame", frame] if frame is not None else []
    run = zarntool("--demo", "sprite", "zarn2.dat", name, "-o", tmp_path / "x.png", *options)
    assert run.status == 1 and words in run.err
    with pytest.raises(zarn.ReadError) as raised:
        demo.open().sprite("zarn2.dat", name, frame=frame)
    assert words in str(raised.value)
    assert raised.value.path is not None and raised.value.reason


def test_a_sprite_cut_short_is_a_read_error_not_a_crash(damaged, damaged_install, zarntool, tmp_path):
    _, cut = damaged_install
    run = zarntool(*damaged.options, "sprite", "zarn2.dat", cut, "-o", tmp_path / "x.png")
    assert run.status == 1
    with pytest.raises(zarn.ReadError) as raised:
        damaged.open().sprite("zarn2.dat", cut)
    assert raised.value.path == cut
    assert "not a readable XPF sprite" in str(raised.value)


def test_read_gives_the_bytes_archive_extract_writes(readable_install, zarntool, tmp_path):
    install = readable_install
    game = install.open()
    entries = game.archive("zarn2.dat")
    # A few entries of every kind: the first, an empty one, the last (the damaged
    # copy's last is a second entry under a name taken, which is never found).
    picks = [entries[0]["name"]] + [e["name"] for e in entries if e["size"] == 0][:1]
    run = zarntool(*install.options, "archive", "extract", "zarn2.dat", *picks, "-o", tmp_path)
    assert run.status == 0, run.err
    for name in picks:
        assert entries.read(name) == (tmp_path / name).read_bytes()
    assert entries.read(picks[0].lower()) == entries.read(picks[0])
    with pytest.raises(zarn.ReadError) as raised:
        entries.read("NO-SUCH.XPF")
    assert raised.value.path == "NO-SUCH.XPF"


def test_an_archive_by_its_path(demo, zarntool):
    folder = zarntool("--demo", "--format", "json", "info").json()["game_dir"]
    game = demo.open()
    assert game.archive(folder + "zarn2.dat") == game.archive("zarn2.dat")
