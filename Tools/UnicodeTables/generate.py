#!/usr/bin/env python3
"""Generates the Unicode character tables read by the name cleaner (PlayerName.clean) and the slugs.

Reads the Unicode Character Database (Debian's package unicode-data installs it at
/usr/share/unicode) and writes:
  Sources/OstrelCore/Core/Text/UnicodeProperties.cpp  one sorted range table of character properties
  Tests/OstrelCoreTests/Core/GraphemeBreakCases.inc   the official grapheme-break test cases
  Sources/OstrelGame/UI/Kit/Text/UIFontCompositions.inc         the letters of the interface fonts (U+00C0 to
                                                       U+017F) that a base letter and one combining mark
                                                       compose to, for UIFont.fold
  Sources/OstrelCore/Core/Text/UnicodeCase.cpp        letters and numbers, and the lower-case mapping

Run from the repository root:
  python3 Tools/UnicodeTables/generate.py [--ucd /usr/share/unicode]
then clang-format the .cpp. The normal build never runs this tool; its output is committed.

Each table entry is one 32-bit word: the first code point of a range in the high 24 bits and the
property byte shared by every code point up to the next entry's start in the low 8 bits. The byte
layout must match UnicodeProperties.hpp:
  bits 0-3  Grapheme_Cluster_Break (Other 0, CR 1, LF 2, Control 3, Extend 4, ZWJ 5,
            Regional_Indicator 6, Prepend 7, SpacingMark 8, L 9, V 10, T 11, LV 12, LVT 13)
  bit 4     Extended_Pictographic
  bit 5     White_Space
  bit 6     general category Zs
  bit 7     general category Cc or Cf
"""

import argparse
import os
import re
import sys

MAX_CODE_POINT = 0x10FFFF

GRAPHEME_BREAK = {
    "CR": 1,
    "LF": 2,
    "Control": 3,
    "Extend": 4,
    "ZWJ": 5,
    "Regional_Indicator": 6,
    "Prepend": 7,
    "SpacingMark": 8,
    "L": 9,
    "V": 10,
    "T": 11,
    "LV": 12,
    "LVT": 13,
}
EXTENDED_PICTOGRAPHIC = 1 << 4
WHITE_SPACE = 1 << 5
SPACE_SEPARATOR = 1 << 6
CONTROL_OR_FORMAT = 1 << 7


def read_version(path):
    with open(path, encoding="utf-8") as f:
        first = f.readline()
    match = re.search(r"-(\d+\.\d+\.\d+)\.txt", first)
    if not match:
        sys.exit(f"cannot read the Unicode version from the first line of {path}")
    return match.group(1)


def property_lines(path):
    """Yields (first, last, value) for each data line 'XXXX[..YYYY] ; Value # comment'."""
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            cps, value = (part.strip() for part in line.split(";")[:2])
            if ".." in cps:
                first, last = (int(x, 16) for x in cps.split(".."))
            else:
                first = last = int(cps, 16)
            yield first, last, value


def general_categories(path):
    """Yields (first, last, category) from UnicodeData.txt, expanding its <…, First>/<…, Last> pairs."""
    range_start = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split(";")
            cp, name, category = int(fields[0], 16), fields[1], fields[2]
            if name.endswith(", First>"):
                range_start = cp
                continue
            if name.endswith(", Last>"):
                yield range_start, cp, category
                range_start = None
                continue
            yield cp, cp, category


def build_properties(ucd):
    props = bytearray(MAX_CODE_POINT + 1)
    for first, last, category in general_categories(os.path.join(ucd, "UnicodeData.txt")):
        bits = 0
        if category in ("Cc", "Cf"):
            bits |= CONTROL_OR_FORMAT
        if category == "Zs":
            bits |= SPACE_SEPARATOR
        if bits:
            for cp in range(first, last + 1):
                props[cp] |= bits
    for first, last, value in property_lines(os.path.join(ucd, "PropList.txt")):
        if value == "White_Space":
            for cp in range(first, last + 1):
                props[cp] |= WHITE_SPACE
    for first, last, value in property_lines(os.path.join(ucd, "auxiliary", "GraphemeBreakProperty.txt")):
        for cp in range(first, last + 1):
            if props[cp] & 0x0F:
                sys.exit(f"U+{cp:04X} has two grapheme break values")
            props[cp] |= GRAPHEME_BREAK[value]
    for first, last, value in property_lines(os.path.join(ucd, "emoji", "emoji-data.txt")):
        if value == "Extended_Pictographic":
            for cp in range(first, last + 1):
                props[cp] |= EXTENDED_PICTOGRAPHIC
    return props


def ranges(props):
    entries = []
    previous = None
    for cp in range(MAX_CODE_POINT + 1):
        if props[cp] != previous:
            entries.append((cp << 8) | props[cp])
            previous = props[cp]
    return entries


def table_rows(cells, per_row):
    """The cells of a C++ array initialiser, `per_row` to an indented line."""
    return ["    " + " ".join(cells[i : i + per_row]) for i in range(0, len(cells), per_row)]


def write_table(path, version, entries):
    lines = [
        f"// Character properties of Unicode {version} read by the name cleaner, as sorted ranges.",
        "// Generated by Tools/UnicodeTables/generate.py from the Unicode Character Database; do not edit.",
        '#include "OstrelCore/Core/Text/UnicodeProperties.hpp"',
        "",
        "#include <algorithm>",
        "#include <array>",
        "#include <cstdint>",
        "",
        "namespace om::UnicodeProperties {",
        "namespace {",
        "",
        "// (first code point << 8) | property byte; each range runs to the next entry's first code point.",
        f"constexpr std::array<std::uint32_t, {len(entries)}> ranges{{",
    ]
    lines += table_rows([f"0x{entry:08X}u," for entry in entries], 8)
    lines += [
        "};",
        "",
        "} // namespace",
        "",
        f'const std::string_view unicodeVersion = "{version}";',
        "",
        "std::uint8_t of(char32_t c) {",
        "    if (c > 0x10FFFF) return 0;",
        "    const std::uint32_t key = (static_cast<std::uint32_t>(c) << 8) | 0xFFu;",
        "    const auto next = std::upper_bound(ranges.begin(), ranges.end(), key);",
        "    return static_cast<std::uint8_t>(*(next - 1) & 0xFFu);",
        "}",
        "",
        "} // namespace om::UnicodeProperties",
        "",
    ]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def write_break_cases(path, version, test_file):
    cases = []
    with open(test_file, encoding="utf-8") as f:
        for line in f:
            data = line.split("#", 1)[0].strip()
            if not data:
                continue
            clusters = []
            for part in data.strip("÷").split("÷"):
                clusters.append([int(x, 16) for x in part.split("×")])
            cases.append(clusters)
    lines = [
        f"// The grapheme-break test cases of Unicode {version}: each case lists its clusters' code points.",
        "// Generated by Tools/UnicodeTables/generate.py from auxiliary/GraphemeBreakTest.txt; do not edit.",
        "// clang-format off",
    ]
    for clusters in cases:
        inner = ", ".join("{" + ", ".join(f"0x{cp:X}" for cp in cluster) + "}" for cluster in clusters)
        lines.append(f"{{{inner}}},")
    lines.append("// clang-format on")
    lines.append("")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def write_compositions(path, version, ucd):
    """Every canonical decomposition of a letter in U+00C0..U+017F into a base and one combining mark."""
    pairs = []
    with open(os.path.join(ucd, "UnicodeData.txt"), encoding="utf-8") as f:
        for line in f:
            fields = line.split(";")
            cp = int(fields[0], 16)
            if cp < 0xC0 or cp > 0x17F or not fields[5] or fields[5].startswith("<"):
                continue
            parts = [int(x, 16) for x in fields[5].split()]
            if len(parts) == 2:
                pairs.append((parts[0], parts[1], cp))
    pairs.sort()
    lines = [
        f"// Canonical compositions of Unicode {version} that end in U+00C0..U+017F: base, combining mark, letter,",
        "// sorted by base then mark. Generated by Tools/UnicodeTables/generate.py from UnicodeData.txt; do not edit.",
        "// clang-format off",
    ]
    for base, mark, letter in pairs:
        lines.append(f"{{0x{base:04X}, 0x{mark:04X}, 0x{letter:04X}}},")
    lines.append("// clang-format on")
    lines.append("")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    return len(pairs)
def letter_or_number_starts(ucd):
    """The code points where 'is a letter or a number' (general category L* or N*) changes, from U+0000."""
    flags = bytearray(MAX_CODE_POINT + 1)
    for first, last, category in general_categories(os.path.join(ucd, "UnicodeData.txt")):
        if category[0] in "LN":
            for cp in range(first, last + 1):
                flags[cp] = 1
    starts = []
    previous = 0
    for cp in range(MAX_CODE_POINT + 1):
        if flags[cp] != previous:
            starts.append(cp)
            previous = flags[cp]
    return starts


def lower_mappings(ucd):
    """(code point, lower-case text) for every code point whose full lower-case mapping is not itself."""
    mapping = {}
    with open(os.path.join(ucd, "UnicodeData.txt"), encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split(";")
            if fields[13]:
                mapping[int(fields[0], 16)] = [int(fields[13], 16)]
    # The unconditional full mappings of SpecialCasing.txt (no condition field) replace the simple ones.
    with open(os.path.join(ucd, "SpecialCasing.txt"), encoding="utf-8") as f:
        for line in f:
            data = line.split("#", 1)[0].strip()
            if not data:
                continue
            fields = [part.strip() for part in data.split(";")]
            if len(fields) > 4 and fields[4]:
                continue
            cp = int(fields[0], 16)
            lower = [int(x, 16) for x in fields[1].split()]
            if lower != [cp]:
                mapping[cp] = lower
    return sorted(mapping.items())


def write_case_table(path, version, starts, mappings):
    multi = [(cp, lower) for cp, lower in mappings if len(lower) > 1]
    if any(len(lower) > 2 for _, lower in multi):
        sys.exit("a lower-case mapping longer than two code points")
    lines = [
        f"// Letters, numbers and lower-case mappings of Unicode {version}, as sorted tables.",
        "// Generated by Tools/UnicodeTables/generate.py from the Unicode Character Database; do not edit.",
        '#include "OstrelCore/Core/Text/UnicodeCase.hpp"',
        "",
        "#include <algorithm>",
        "#include <array>",
        "#include <cstdint>",
        "",
        "namespace om::UnicodeCase {",
        "namespace {",
        "",
        "// Where being a letter or a number (general category L* or N*) starts and stops, alternately.",
        f"constexpr std::array<std::uint32_t, {len(starts)}> letterOrNumberStarts{{",
    ]
    lines += table_rows([f"0x{cp:X}," for cp in starts], 10)
    lines += [
        "};",
        "",
        "struct Mapping {",
        "    char32_t from;",
        "    char32_t to;",
        "    char32_t then; // a second code point of the mapping, or 0",
        "};",
        "",
        "// Every code point whose lower case is not itself, ascending.",
        f"constexpr std::array<Mapping, {len(mappings)}> lowerMappings{{{{",
    ]
    cells = [f"{{0x{cp:X}, 0x{lower[0]:X}, 0x{lower[1] if len(lower) > 1 else 0:X}}}," for cp, lower in mappings]
    lines += table_rows(cells, 4)
    lines += [
        "}};",
        "",
        "} // namespace",
        "",
        "bool isLetterOrNumber(char32_t c) {",
        "    const auto next = std::upper_bound(letterOrNumberStarts.begin(), letterOrNumberStarts.end(),",
        "                                       static_cast<std::uint32_t>(c));",
        "    return (next - letterOrNumberStarts.begin()) % 2 == 1;",
        "}",
        "",
        "void appendLower(std::u32string& out, char32_t c) {",
        "    const auto found = std::lower_bound(lowerMappings.begin(), lowerMappings.end(), c,",
        "                                        [](const Mapping& m, char32_t x) { return m.from < x; });",
        "    if (found == lowerMappings.end() || found->from != c) {",
        "        out.push_back(c);",
        "        return;",
        "    }",
        "    out.push_back(found->to);",
        "    if (found->then) out.push_back(found->then);",
        "}",
        "",
        "} // namespace om::UnicodeCase",
        "",
    ]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ucd", default="/usr/share/unicode", help="folder of the Unicode Character Database")
    parser.add_argument("--root", default=".", help="repository root")
    args = parser.parse_args()

    version = read_version(os.path.join(args.ucd, "auxiliary", "GraphemeBreakProperty.txt"))
    other = read_version(os.path.join(args.ucd, "PropList.txt"))
    if other != version:
        sys.exit(f"PropList.txt is Unicode {other}, GraphemeBreakProperty.txt is {version}")
    with open(os.path.join(args.ucd, "emoji", "emoji-data.txt"), encoding="utf-8") as f:
        match = re.search(r"Emoji Version (\d+\.\d+)", f.read(2000))
    if not match or match.group(1) != ".".join(version.split(".")[:2]):
        sys.exit(f"emoji-data.txt does not belong to Unicode {version}")

    entries = ranges(build_properties(args.ucd))
    write_table(os.path.join(args.root, "Sources", "OstrelCore", "Core", "Text", "UnicodeProperties.cpp"), version, entries)
    write_break_cases(
        os.path.join(args.root, "Tests", "OstrelCoreTests", "Core", "GraphemeBreakCases.inc"),
        version,
        os.path.join(args.ucd, "auxiliary", "GraphemeBreakTest.txt"),
    )
    compositions = write_compositions(
        os.path.join(args.root, "Sources", "OstrelGame", "UI", "Kit", "Text", "UIFontCompositions.inc"), version, args.ucd
    )
    starts = letter_or_number_starts(args.ucd)
    mappings = lower_mappings(args.ucd)
    write_case_table(
        os.path.join(args.root, "Sources", "OstrelCore", "Core", "Text", "UnicodeCase.cpp"), version, starts, mappings
    )
    print(f"Unicode {version}: {len(entries)} ranges, {len(starts)} letter-or-number bounds, {len(mappings)} lower cases, {compositions} compositions")


if __name__ == "__main__":
    main()
