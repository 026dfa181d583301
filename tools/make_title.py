#!/usr/bin/env python3
"""Writes src/ui/title_text.inc: the title page, scrambled, and the hidden
version line, encoded. Edit the texts here and run this script again."""
import os

BLOCK_SIZE = 1514
SEED, PERIOD, SHIFT = 0x5A3C, 7, 3
HIDDEN_OFFSET, HIDDEN_MARK = 0x11, 0xFF

D = {'h': 0xCD, 'v': 0xBA, 'tl': 0xC9, 'tr': 0xBB, 'br': 0xBC, 'bl': 0xC8}

def framed(text, width=60):
    return bytes([D['v']]) + text.center(width).encode('cp437') + bytes([D['v']])

left = b' ' * 9
lines = [
    b'',
    b'',
    left + bytes([D['tl']]) + bytes([D['h']]) * 60 + bytes([D['tr']]),
    left + framed(''),
    left + framed('M A R V E L U X'),
    left + framed(''),
    left + framed('The keyboard chart editor'),
    left + framed(''),
    left + framed('Boxes, lines and whole org charts'),
    left + framed('drawn, tidied, saved and printed'),
    left + framed(''),
    left + bytes([D['bl']]) + bytes([D['h']]) * 60 + bytes([D['br']]),
    b'',
    b'',
    b'',
    b'',
    b'',
    # the version number goes at row 17, column 55
    (' ' * 47 + 'Version').encode('cp437'),
    b'',
    b'',
    b'',
    ('Free to use, copy and share.'.center(80)).rstrip().encode('cp437'),
    b'',
]
plain = b'\r\n'.join(lines) + b'\r\n'
assert len(plain) <= BLOCK_SIZE, len(plain)
plain += b'\r' * (BLOCK_SIZE - len(plain))   # CR bytes are dropped when shown

def scramble(data, seed):
    key, count, out = seed, 0, bytearray()
    for b in data:
        out.append(b ^ (key & 0xFF))
        key = ((key >> 1) | ((key & 1) << 15)) & 0xFFFF
        count += 1
        if count == PERIOD:
            key ^= key >> SHIFT
            count = 0
    return bytes(out)

hidden = 'Drawn by hand, tidied by MARVELUX.'.encode('cp437')
encoded = bytes((b - HIDDEN_OFFSET) & 0xFF for b in hidden) + bytes([HIDDEN_MARK])

def c_array(data):
    rows = []
    for i in range(0, len(data), 16):
        rows.append('    ' + ', '.join('0x%02X' % b for b in data[i:i + 16]) + ',')
    return '\n'.join(rows)

out = os.path.join(os.path.dirname(__file__), '..', 'src', 'ui', 'title_text.inc')
with open(out, 'w') as f:
    f.write('// Made by tools/make_title.py: the title page scrambled, the hidden line encoded.\n')
    f.write('enum { TITLE_BLOCK_SIZE = %d, TITLE_SEED = 0x%04X, TITLE_PERIOD = %d, TITLE_SHIFT = %d,\n'
            '       HIDDEN_OFFSET = 0x%02X, HIDDEN_MARK = 0x%02X };\n' % (BLOCK_SIZE, SEED, PERIOD, SHIFT, HIDDEN_OFFSET, HIDDEN_MARK))
    f.write('static const unsigned char title_block[TITLE_BLOCK_SIZE] = {\n%s\n};\n' % c_array(scramble(plain, SEED)))
    f.write('static const unsigned char hidden_line[] = {\n%s\n};\n' % c_array(encoded))
