#!/usr/bin/env python3
"""Writes lintrel/src/ColorNames.cpp, the colour-name table, from the X Window System's rgb.txt.

Run once by hand (the output is checked in; nothing reads rgb.txt at run time):
    scripts/gen-color-names.py [/etc/X11/rgb.txt] > lintrel/src/ColorNames.cpp
gray100, grey100 and the distribution's own added name are left out. Entries are grouped by
the lower-cased first letter and sorted without regard to case inside a group.
"""
import string
import sys

LEFT_OUT = {"gray100", "grey100", "debianred"}


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "/etc/X11/rgb.txt"
    entries = []
    with open(path, encoding="ascii") as f:
        for line in f:
            if line.startswith("!") or not line.strip():
                continue
            fields = line.split()
            r, g, b = (int(v) for v in fields[:3])
            name = " ".join(fields[3:])
            if name.lower() in LEFT_OUT:
                continue
            entries.append((name, (r << 16) | (g << 8) | b))
    groups = {letter: [] for letter in string.ascii_lowercase}
    for name, rgb in entries:
        groups[name[0].lower()].append((name, rgb))
    out = sys.stdout
    out.write("// The colour-name table: %d names of the X Window System's colour list, grouped by\n"
              "// first letter and sorted without regard to case; made by scripts/gen-color-names.py.\n"
              % len(entries))
    out.write('#include "src/ColorNames.h"\n\nnamespace lintrel::colornames {\n\n')
    out.write("const Entry kEntries[] = {\n")
    starts = []
    index = 0
    for letter in string.ascii_lowercase:
        group = sorted(groups[letter], key=lambda e: e[0].lower())
        starts.append(index)
        for name, rgb in group:
            out.write('    {"%s", 0x%06X},\n' % (name, rgb))
            index += 1
    starts.append(index)
    out.write("};\n\n")
    out.write("const int kGroupStart[27] = {%s};\n\n" % ", ".join(str(s) for s in starts))
    out.write("} // namespace lintrel::colornames\n")


if __name__ == "__main__":
    main()
