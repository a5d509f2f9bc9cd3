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
# The window, the day count and the C++ runtime they call, with the icon: about 195,000 bytes.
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


def check_version(pe, version):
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
                check(table.LangID.lower() == b"041204b0",
                      f"string table {table.LangID} is not Korean in UTF-16")
                strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
        elif info.Key == b"VarFileInfo":
            translations += [tuple(int(value, 16) for value in var.entry[b"Translation"].split())
                             for var in info.Var if b"Translation" in var.entry]
    print("version strings:", strings)
    for key, expected in [("FileDescription", HARUSEM), ("ProductName", HARUSEM),
                          ("FileVersion", version), ("ProductVersion", version),
                          ("OriginalFilename", "harusem.exe")]:
        check(strings.get(key) == expected, f"{key} is {strings.get(key)!r}, not {expected!r}")
    # Korean, in UTF-16.
    check(translations == [(0x412, 1200)], f"translations are {translations}")


def check_icon(pe):
    groups = resources_of_type(pe, RT_GROUP_ICON)
    check(1 in groups, "no icon group 1, which Explorer shows for the file")
    if 1 not in groups:
        return
    group = groups[1]
    _, kind, count = struct.unpack_from("<HHH", group)
    check(kind == 1, "the icon group is not of icons")
    images = resources_of_type(pe, RT_ICON)
    sizes = set()
    for index in range(count):
        width, height, _, _, _, bits, _, icon_id = struct.unpack_from("<BBBBHHIH", group,
                                                                       6 + 14 * index)
        size = width or 256
        sizes.add(size)
        check(width == height, f"icon {icon_id} is not square")
        check(bits == 32, f"the {size}-pixel icon has {bits} bits a pixel, not 32")
        image = images.get(icon_id, b"")
        is_png = image.startswith(b"\x89PNG")
        if is_png:
            # The PNG's own header, after its signature and the chunk's length and type.
            png_size = struct.unpack_from(">II", image, 16)
            check(png_size == (size, size), f"the {size}-pixel icon's PNG is {png_size}")
        expected = "BMP" if size in BITMAP_ICON_SIZES else "PNG"
        found = "PNG" if is_png else "BMP"
        check(found == expected, f"the {size}-pixel icon is {found}, not {expected}")
    print("icon sizes:", sorted(sizes))
    check(sizes == ICON_SIZES, f"icon sizes {sorted(sizes)}, not {sorted(ICON_SIZES)}")


def check_manifest(pe):
    manifest = resources_of_type(pe, RT_MANIFEST).get(1, b"").decode("utf-8", "replace")
    check("PerMonitorV2" in manifest, "the manifest does not ask for per-monitor DPI awareness")
    check("Microsoft.Windows.Common-Controls" in manifest and 'version="6.0.0.0"' in manifest,
          "the manifest does not ask for common controls 6")
    check('level="asInvoker"' in manifest, "the manifest asks for more than the user's rights")


def check_size(exe):
    with open(exe, "rb") as file:
        data = file.read()
    print("bytes:", len(data))
    check(len(data) <= MOST_BYTES, f"harusem.exe is {len(data):,} bytes, more than {MOST_BYTES:,}")
    check(DEMANGLER_TEXT not in data, "harusem.exe holds the C++ runtime's demangler")


def main():
    exe, version = sys.argv[1], sys.argv[2]
    pe = pefile.PE(exe)
    check_size(exe)
    check(pe.FILE_HEADER.Machine == pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"], "not x86-64")
    check(pe.OPTIONAL_HEADER.Subsystem == pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"],
          "not a windowed program: a console would open beside it")
    check_imports(pe)
    check_version(pe, version)
    check_icon(pe)
    check_manifest(pe)
    for failure in failures:
        print("FAIL:", failure)
    if failures:
        sys.exit(1)
    print("PASS")


main()
