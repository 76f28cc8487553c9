"""Reads the version resource of Windows programs and checks that it shows
the expected version, a product name and a description.

    version_resource.py VERSION PROGRAM.exe...
"""

import sys

import pefile


def strings_of(path):
    """The StringFileInfo entries of the program's version resource."""
    program = pefile.PE(path)
    found = {}
    for info in getattr(program, "FileInfo", []):
        for entry in info:
            if entry.Key == b"StringFileInfo":
                for table in entry.StringTable:
                    found.update({key.decode(): value.decode() for key, value in table.entries.items()})
    return found


def main():
    version = sys.argv[1]
    failed = False
    for path in sys.argv[2:]:
        strings = strings_of(path)
        print(f"{path}: {strings}")
        for key in ("FileVersion", "ProductVersion"):
            if strings.get(key) != version:
                print(f"{path}: {key} is {strings.get(key)!r}, expected {version!r}")
                failed = True
        for key in ("ProductName", "FileDescription"):
            if not strings.get(key):
                print(f"{path}: no {key}")
                failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
