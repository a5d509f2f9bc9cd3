#!/usr/bin/env python3
"""Checks a picture of a window, a binary PPM as window_reader writes it, against a colour
scheme, or counts the pixels in which two pictures differ.

Usage: scheme_pixels.py check PICTURE FACE SHOWN... [--also COLOUR]...
                               [--except LEFT,TOP,WIDTH,HEIGHT]...
           Every pixel outside the places excepted is one of the colours given (each RRGGBB),
           or a blend of two of them, as smoothed text is against its background, or the
           inverse of either, as the caret and the focus rectangle are drawn. FACE, the window's
           own, covers more than half of the picture, and each SHOWN colour shows somewhere;
           the colours --also names may show. Prints the count of each kind, and exits 1
           naming what is amiss: the colours that are none of these and where they are.
       scheme_pixels.py changed BEFORE AFTER
           Prints how many pixels differ between two pictures of one size.
"""
import collections
import sys

# How far, in the sum of the three channels' differences, a pixel may lie from an exact colour
# or blend and still be it: the rounding of a blend.
TOLERANCE = 12


def read_ppm(path):
    with open(path, "rb") as file:
        data = file.read()
    fields = data.split(maxsplit=4)
    if fields[0] != b"P6" or fields[3] != b"255":
        raise SystemExit(f"{path}: not a binary PPM of 8-bit channels")
    width, height = int(fields[1]), int(fields[2])
    pixels = fields[4]
    return width, height, [tuple(pixels[i:i + 3]) for i in range(0, width * height * 3, 3)]


def colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def hex_of(rgb):
    return "%02X%02X%02X" % rgb


def distance(a, b):
    return sum(abs(x - y) for x, y in zip(a, b))


def blend_distance(pixel, a, b):
    """How far the pixel is from the nearest mix of a and b."""
    span = [y - x for x, y in zip(a, b)]
    length = sum(d * d for d in span)
    if length == 0:
        return distance(pixel, a)
    share = sum((p - x) * d for p, x, d in zip(pixel, a, span)) / length
    share = min(1.0, max(0.0, share))
    return distance(pixel, tuple(x + share * d for x, d in zip(a, span)))


def drawn_kind(pixel, scheme):
    if any(distance(pixel, c) <= TOLERANCE for c in scheme):
        return "scheme"
    if any(blend_distance(pixel, a, b) <= TOLERANCE
           for i, a in enumerate(scheme) for b in scheme[i + 1:]):
        return "blended"
    return "outside"


def kind_of(pixel, scheme):
    kind = drawn_kind(pixel, scheme)
    # The focus rectangle inverts smoothed text too where it crosses it.
    if kind == "outside" and drawn_kind(tuple(255 - x for x in pixel), scheme) != "outside":
        return "inverted"
    return kind


def check(arguments):
    excepted = []
    also = []
    positional = []
    while arguments:
        argument = arguments.pop(0)
        if argument == "--except":
            excepted.append([int(n) for n in arguments.pop(0).split(",")])
        elif argument == "--also":
            also.append(colour(arguments.pop(0)))
        else:
            positional.append(argument)
    path, face = positional[0], colour(positional[1])
    shown = [colour(c) for c in positional[2:]]
    scheme = [face] + shown + also
    width, height, pixels = read_ppm(path)

    def counted(x, y):
        return not any(left <= x < left + w and top <= y < top + h
                       for left, top, w, h in excepted)

    kinds = collections.Counter()
    exact = collections.Counter()
    outside = collections.defaultdict(list)
    kind_by_colour = {}
    for index, pixel in enumerate(pixels):
        x, y = index % width, index // width
        if not counted(x, y):
            continue
        if pixel not in kind_by_colour:
            kind_by_colour[pixel] = kind_of(pixel, scheme)
        kind = kind_by_colour[pixel]
        kinds[kind] += 1
        exact[pixel] += 1
        if kind == "outside":
            outside[pixel].append((x, y))
    total = sum(kinds.values())
    print(f"{path}: {total} pixels: {kinds['scheme']} in the scheme's colours, "
          f"{kinds['blended']} blends of two, {kinds['inverted']} inverted, "
          f"{kinds['outside']} outside it")
    faults = []
    if exact[face] * 2 <= total:
        faults.append(f"the face #{hex_of(face)} covers {exact[face]} of {total} pixels, "
                      "not more than half")
    for wanted in shown:
        if not any(distance(pixel, wanted) <= TOLERANCE for pixel in exact):
            faults.append(f"#{hex_of(wanted)} shows nowhere")
    for pixel, places in sorted(outside.items(), key=lambda item: -len(item[1]))[:12]:
        faults.append(f"#{hex_of(pixel)}, none of the scheme's: {len(places)} pixels, "
                      f"the first at {places[0]}")
    if faults:
        print("amiss:\n  " + "\n  ".join(faults))
        return 1
    return 0


def changed(before_path, after_path):
    before, after = read_ppm(before_path), read_ppm(after_path)
    if before[:2] != after[:2]:
        print(f"the pictures differ in size: {before[:2]} and {after[:2]}")
        return 1
    differ = sum(1 for a, b in zip(before[2], after[2]) if a != b)
    total = len(before[2])
    print(f"{differ} of {total} pixels changed ({100 * differ / total:.1f} %)")
    return 0


def main(arguments):
    if len(arguments) >= 3 and arguments[0] == "check":
        return check(arguments[1:])
    if len(arguments) == 3 and arguments[0] == "changed":
        return changed(arguments[1], arguments[2])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
