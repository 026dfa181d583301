#!/usr/bin/env python3
"""Writes src/chart/char_width_table.inc: the columns a terminal gives each
character, as ranges, from the Unicode database of the Python running it.

  0  combining marks (Mn, Me), format characters (Cf) but the soft hyphen,
     Hangul medial vowels and final consonants: they join the letter before
  2  East Asian wide (W) and fullwidth (F) characters, which include the
     emoji shown as pictures
  1  everything else

Run it again when the Unicode version is to move; the table names the
version it was made from."""
import sys
import unicodedata


def width(cp):
    ch = chr(cp)
    cat = unicodedata.category(ch)
    if cat in ('Mn', 'Me') or (cat == 'Cf' and cp != 0x00AD) or 0x1160 <= cp <= 0x11FF:
        return 0
    if unicodedata.east_asian_width(ch) in ('W', 'F'):
        return 2
    return 1


def ranges(of_width):
    out, start = [], None
    for cp in range(0x110000 + 1):
        inside = cp <= 0x10FFFF and not (0xD800 <= cp <= 0xDFFF) and width(cp) == of_width
        if inside and start is None:
            start = cp
        elif not inside and start is not None:
            out.append((start, cp - 1))
            start = None
    return out


def main(path):
    with open(path, 'w') as f:
        f.write('// Made by tools/make_char_width.py from Unicode %s; do not edit.\n' % unicodedata.unidata_version)
        for name, w in (('kJoining', 0), ('kWide', 2)):
            rs = ranges(w)
            f.write('constexpr code_range %s[] = {\n' % name)
            for a, b in rs:
                f.write('    {0x%04X, 0x%04X},\n' % (a, b))
            f.write('};\n')


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'src/chart/char_width_table.inc')
