#!/usr/bin/env python3
"""Writes the Russian names of the emoji catalogue (resources/emoji-names-ru.tsv).

The names are CLDR's, as Debian's ibus-data ships them in its emoji dictionary (a GVariant
file); the keys are those of the catalogue, made from Unicode's emoji-test.txt. The table is
kept in the repository, so that neither package is needed to build; run this again when
either changes:

    emojinames.py [/usr/share/ibus/dicts/emoji-ru.dict] [/usr/share/unicode/emoji/emoji-test.txt]

(ibus-data can be unpacked anywhere: apt-get download ibus-data && dpkg -x ibus-data_*.deb x)
"""

import os
import re
import sys

FIXED = {'y': 1, 'b': 1, 'n': 2, 'q': 2, 'i': 4, 'u': 4, 'h': 4, 'x': 8, 't': 8, 'd': 8}


def type_end(sig, i):
    if sig[i] == 'a':
        return type_end(sig, i + 1)
    if sig[i] in '({':
        depth = 0
        for j in range(i, len(sig)):
            depth += sig[j] in '({'
            depth -= sig[j] in ')}'
            if depth == 0:
                return j + 1
    return i + 1


def members(sig):
    result, i = [], 0
    while i < len(sig):
        j = type_end(sig, i)
        result.append(sig[i:j])
        i = j
    return result


def alignment(sig):
    if sig[0] in FIXED:
        return FIXED[sig[0]]
    if sig[0] == 'v':
        return 8
    if sig[0] == 'a':
        return alignment(sig[1:])
    if sig[0] in '({':
        return max([alignment(m) for m in members(sig[1:-1])] or [1])
    return 1


def fixed_size(sig):
    if sig[0] in FIXED:
        return FIXED[sig[0]]
    if sig[0] in '({':
        size, align = 0, 1
        for m in members(sig[1:-1]):
            m_size = fixed_size(m)
            if m_size is None:
                return None
            a = alignment(m)
            align = max(align, a)
            size = -(-size // a) * a + m_size
        return -(-size // align) * align or 1
    return None


def offset_size(length):
    return 0 if length == 0 else 1 if length <= 0xff else 2 if length <= 0xffff else 4


def number(data, at, size):
    return int.from_bytes(data[at:at + size], 'little')


def align_to(start, at, a):
    return start + -(-(at - start) // a) * a


def parse(sig, data, start, end):
    """The value of type `sig` serialised in data[start:end] (GVariant's serialisation)."""
    kind = sig[0]
    if kind in FIXED:
        return number(data, start, FIXED[kind])
    if kind in 'sog':
        return data[start:end - 1].decode('utf-8') if end > start else ''
    if kind == 'v':
        k = end - 1
        while data[k] != 0:
            k -= 1
        inner = data[k + 1:end].decode('ascii')
        return inner, parse(inner, data, start, k)
    if kind == 'a':
        element = sig[1:]
        size = fixed_size(element)
        if size:
            return [parse(element, data, start + i * size, start + (i + 1) * size)
                    for i in range((end - start) // size)]
        if end == start:
            return []
        osize = offset_size(end - start)
        table = start + number(data, end - osize, osize)
        result, at = [], start
        for i in range((end - table) // osize):
            element_end = start + number(data, table + i * osize, osize)
            at = align_to(start, at, alignment(element))
            result.append(parse(element, data, at, element_end))
            at = element_end
        return result
    # A tuple or a dictionary entry: the ends of its variable-sized members but the last are
    # framing offsets at its end, the first member's last.
    parts = members(sig[1:-1])
    osize = offset_size(end - start)
    offsets, result, at = end, [], start
    for index, part in enumerate(parts):
        at = align_to(start, at, alignment(part))
        size = fixed_size(part)
        if size is not None:
            part_end = at + size
        elif index == len(parts) - 1:
            part_end = offsets
        else:
            offsets -= osize
            part_end = start + number(data, offsets, osize)
        result.append(parse(part, data, at, part_end))
        at = part_end
    return tuple(result)


def russian_names(path):
    """Emoji characters → their description in the dictionary."""
    data = open(path, 'rb').read()
    magic, _version, (_sig, entries) = parse('(sqv)', data, 0, len(data))
    if magic != 'IBusEmojiData':
        sys.exit(f'{path}: not an emoji dictionary')
    names = {}
    for _entry_sig, entry in entries:
        # (type name, properties, emoji, annotation count, annotations..., description,
        # category)
        characters, description = entry[2], entry[-2]
        if description:
            names[characters] = description
    return names


def main():
    dictionary = sys.argv[1] if len(sys.argv) > 1 else '/usr/share/ibus/dicts/emoji-ru.dict'
    emoji_test = sys.argv[2] if len(sys.argv) > 2 else '/usr/share/unicode/emoji/emoji-test.txt'
    names = russian_names(dictionary)
    line = re.compile(r'^([0-9A-F ]+[0-9A-F]) +; fully-qualified +# (\S+) ')
    rows = []
    for text in open(emoji_test, encoding='utf-8'):
        match = line.match(text)
        if not match:
            continue
        key = match.group(1).replace(' ', '_')
        characters = match.group(2)
        name = names.get(characters) or names.get(characters.replace('\ufe0f', ''))
        if name:
            rows.append(f'{key}\t{name}\n')
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'resources',
                       'emoji-names-ru.tsv')
    with open(out + '.new', 'w', encoding='utf-8') as table:
        table.writelines(rows)
    os.replace(out + '.new', out)
    print(f'{out}: {len(rows)} names')


if __name__ == '__main__':
    main()
