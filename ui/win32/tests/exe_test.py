#!/usr/bin/python3
"""Reads harusem.exe back as Windows reads it: what it imports, its version information, its
icon and its manifest; and its size, which holds the program and no code it never runs.

Usage: exe_test.py harusem.exe VERSION
"""
import struct
import sys

import pefile

# DLLs that every Windows has: anything else would have to be shipped beside the exe.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "msvcrt.dll"}
ICON_SIZES = {16, 20, 24, 32, 40, 48, 64, 128, 256}
# The window's icons at 96 DPI and its title bar's at every DPI are bitmaps, which every reader
# of icons takes; the larger ones are PNG, which Windows has read since Vista.
BITMAP_ICON_SIZES = {16, 20, 24, 32}
HARUSEM = "하루셈"
RT_GROUP_ICON, RT_ICON, RT_MANIFEST = 14, 3, 24
KOREAN, UTF16 = 0x412, 1200
# The window, the day count and the C++ runtime they call, with the icon: about 186,000 bytes
# (192,000 from Debian 13's compiler).
MOST_BYTES = 200_000
# A text of the C++ runtime's demangler, which only the runtime's verbose terminate handler
# calls, to print an exception's type on a console this program does not have.
DEMANGLER_TEXT = b"construction vtable for "

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def resources_of_type(pe, type_id):
    """{resource id: bytes} of every resource of that type, in any language."""
    found = {}
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return found
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id != type_id:
            continue
        for named in entry.directory.entries:
            for language in named.directory.entries:
                data = language.data.struct
                found[named.id] = pe.get_data(data.OffsetToData, data.Size)
    return found


def check_imports(pe):
    imported = {entry.dll.decode().lower() for entry in pe.DIRECTORY_ENTRY_IMPORT}
    print("imports:", " ".join(sorted(imported)))
    check(imported <= SYSTEM_DLLS, f"imports DLLs Windows lacks: {sorted(imported - SYSTEM_DLLS)}")
    check("user32.dll" in imported, "does not import user32.dll")


def version_strings(pe):
    """{name: text} of the version resource's Korean string table, empty when there is none."""
    strings = {}
    for info in getattr(pe, "FileInfo", [[]])[0]:
        if info.Key == b"StringFileInfo":
            for table in info.StringTable:
                strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
    return strings


def check_version(pe, version, expected_strings, codepage=UTF16):
    """The version resource gives VERSION in its numbers and in its Korean texts, which hold
    expected_strings; its language is Korean with that code page."""
    major, minor = (int(part) for part in version.split("."))
    if not hasattr(pe, "VS_FIXEDFILEINFO"):
        check(False, "no version resource")
        return
    fixed = pe.VS_FIXEDFILEINFO[0]
    check(fixed.FileVersionMS == (major << 16 | minor) and fixed.FileVersionLS == 0,
          f"FILEVERSION is not {major}.{minor}.0.0")
    check(fixed.ProductVersionMS == (major << 16 | minor), f"PRODUCTVERSION is not {major}.{minor}")
    strings = {}
    translations = []
    for info in pe.FileInfo[0]:
        if info.Key == b"StringFileInfo":
            for table in info.StringTable:
                check(table.LangID.lower() == f"0412{codepage:04x}".encode(),
                      f"string table {table.LangID} is not Korean in code page {codepage}")
                strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
        elif info.Key == b"VarFileInfo":
            translations += [tuple(int(value, 16) for value in var.entry[b"Translation"].split())
                             for var in info.Var if b"Translation" in var.entry]
    print("version strings:", strings)
    for key, expected in [("ProductName", HARUSEM), ("FileVersion", version),
                          ("ProductVersion", version), *expected_strings.items()]:
        check(strings.get(key) == expected, f"{key} is {strings.get(key)!r}, not {expected!r}")
    check(translations == [(KOREAN, codepage)], f"translations are {translations}")


def icon_images(pe, group_id):
    """{size: image bytes} of the icons in group group_id, each checked to be square and of 32
    bits a pixel; empty when there is no such group."""
    group = resources_of_type(pe, RT_GROUP_ICON).get(group_id)
    if group is None:
        return {}
    _, kind, count = struct.unpack_from("<HHH", group)
    check(kind == 1, "the icon group is not of icons")
    images = resources_of_type(pe, RT_ICON)
    found = {}
    for index in range(count):
        width, height, _, _, _, bits, _, icon_id = struct.unpack_from("<BBBBHHIH", group,
                                                                       6 + 14 * index)
        size = width or 256
        check(width == height, f"icon {icon_id} is not square")
        check(bits == 32, f"the {size}-pixel icon has {bits} bits a pixel, not 32")
        found[size] = images.get(icon_id, b"")
    return found


def check_icon(pe):
    images = icon_images(pe, 1)
    check(images, "no icon group 1, which Explorer shows for the file")
    for size, image in images.items():
        is_png = image.startswith(b"\x89PNG")
        if is_png:
            # The PNG's own header, after its signature and the chunk's length and type.
            png_size = struct.unpack_from(">II", image, 16)
            check(png_size == (size, size), f"the {size}-pixel icon's PNG is {png_size}")
        expected = "BMP" if size in BITMAP_ICON_SIZES else "PNG"
        found = "PNG" if is_png else "BMP"
        check(found == expected, f"the {size}-pixel icon is {found}, not {expected}")
    print("icon sizes:", sorted(images))
    check(set(images) == ICON_SIZES, f"icon sizes {sorted(images)}, not {sorted(ICON_SIZES)}")


def check_manifest(pe):
    manifest = resources_of_type(pe, RT_MANIFEST).get(1, b"").decode("utf-8", "replace")
    check("PerMonitorV2" in manifest, "the manifest does not ask for per-monitor DPI awareness")
    check("Microsoft.Windows.Common-Controls" in manifest and 'version="6.0.0.0"' in manifest,
          "the manifest does not ask for common controls 6")
    check('level="asInvoker"' in manifest, "the manifest asks for more than the user's rights")


def file_bytes(path, most_bytes):
    """The file's bytes, checked to be at most most_bytes."""
    with open(path, "rb") as file:
        data = file.read()
    print("bytes:", len(data))
    check(len(data) <= most_bytes, f"{path} is {len(data):,} bytes, more than {most_bytes:,}")
    return data


def report():
    """Prints every failure, and exits 1 when there is any."""
    for failure in failures:
        print("FAIL:", failure)
    if failures:
        sys.exit(1)
    print("PASS")


def main():
    exe, version = sys.argv[1], sys.argv[2]
    pe = pefile.PE(exe)
    check(DEMANGLER_TEXT not in file_bytes(exe, MOST_BYTES),
          "harusem.exe holds the C++ runtime's demangler")
    check(pe.FILE_HEADER.Machine == pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"], "not x86-64")
    check(pe.OPTIONAL_HEADER.Subsystem == pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"],
          "not a windowed program: a console would open beside it")
    check_imports(pe)
    check_version(pe, version, {"FileDescription": HARUSEM, "OriginalFilename": "harusem.exe"})
    check_icon(pe)
    check_manifest(pe)
    report()


if __name__ == "__main__":
    main()
