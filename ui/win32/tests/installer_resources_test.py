#!/usr/bin/python3
"""Reads the installer back as Windows reads it: its version information, which names the same
product, version and publisher as harusem.exe's; the rights its manifest asks for, which let a
user without administrator rights install for themselves; its icon, harusem.exe's at every size;
and its size.

Usage: installer_resources_test.py INSTALLER HARUSEM_EXE VERSION
"""
import os
import sys

import pefile

from exe_test import RT_GROUP_ICON, RT_MANIFEST, check, check_version, file_bytes, icon_images
from exe_test import report, resources_of_type, version_strings

# harusem.exe of at most 200,000 bytes, compressed, beside the installer's own code and icon.
MOST_BYTES = 250_000
# NSIS gives its texts the code page of their language, Korean's on Windows; they are UTF-16 in
# the file, as every version resource's are.
KOREAN_CODEPAGE = 949


def check_icon(pe, exe):
    # NSIS keeps its icon in a group of its own number, the one Explorer shows.
    groups = resources_of_type(pe, RT_GROUP_ICON)
    check(len(groups) == 1, f"the installer has icon groups {sorted(groups)}, not one")
    images = icon_images(pe, min(groups, default=0))
    expected = icon_images(exe, 1)
    print("icon sizes:", sorted(images))
    check(images == expected, f"the installer's icon has the sizes {sorted(images)}, not"
          f" harusem.exe's {sorted(expected)}, or other images than harusem.exe's")


def check_manifest(pe):
    manifest = resources_of_type(pe, RT_MANIFEST).get(1, b"").decode("utf-8", "replace")
    # Elevated for someone who may be administrator; anyone else runs it with their own rights.
    check('level="highestAvailable"' in manifest,
          f"the manifest does not ask for the highest rights the user has: {manifest}")


def main():
    installer, exe, version = sys.argv[1:4]
    file_bytes(installer, MOST_BYTES)
    pe = pefile.PE(installer)
    exe_pe = pefile.PE(exe)
    program = version_strings(exe_pe)
    check_version(pe, version, {
        "FileDescription": "하루셈 설치",
        "OriginalFilename": os.path.basename(installer),
        "CompanyName": program.get("CompanyName"),
        "LegalCopyright": program.get("LegalCopyright"),
    }, KOREAN_CODEPAGE)
    check(program.get("CompanyName"), "harusem.exe names no publisher (CompanyName)")
    check_icon(pe, exe_pe)
    check_manifest(pe)
    report()


if __name__ == "__main__":
    main()
