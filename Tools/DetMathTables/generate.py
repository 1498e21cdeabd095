#!/usr/bin/env python3
"""Generates the constant tables of the deterministic maths library (om::DetMath).

Writes Sources/OstrelCore/Core/Math/DetMathTables.inc, which DetMath.cpp includes inside its own
namespace after the definitions of DoubleDouble and LogTableEntry. Run from the repository root:
  python3 Tools/DetMathTables/generate.py
It needs mpmath (Debian: apt-get install python3-mpmath). The normal build never runs this tool; its
output is committed, already in clang-format's layout.

Every value is worked out with 2000-bit arithmetic and then rounded to the nearest double (ties to
even). A double-double is hi = the double nearest to the value and lo = the double nearest to the rest.
What the file holds:
  pi/2, pi (double-double), pi/4, 3pi/4, 2/pi     for the reductions and the exact angles of atan2
  pi/2 in four parts                               Cody-Waite reduction: the first three rounded to 33
                                                   significant bits, the last to a full double
  the first 1280 bits of 2/pi                      Payne-Hanek reduction, 20 words of 64 bits
  ln2/128 in two parts (29 bits + rest), 128/ln2  argument reduction of exp
  ln2 in two parts (42 bits + rest), sqrt(2)       exponent term and range of log
  2^(j/128), j = 0..127 (double-double)            exp
  128/i and -ln of that double, i = 91..181        log
  atan(j/64), j = 0..64 (double-double)            atan
  Taylor coefficients of sin, cos, atan, exp and log (1/n!, 1/n, 1/(2n+1)), the leading ones of sin
  and cos as double-doubles.
A part cut to fewer bits keeps products k * part exact; the tool checks the widths it promises.
"""

import math
import os
import sys

try:
    from mpmath import mp, mpf
except ImportError:
    sys.exit("this tool needs mpmath: apt-get install python3-mpmath (or pip install mpmath)")

OUTPUT = os.path.join("Sources", "OstrelCore", "Core", "Math", "DetMathTables.inc")

mp.prec = 2000


def rounded(x, bits=53):
    """x rounded to `bits` significant bits, to nearest with ties to even, as an exact mpf."""
    x = mpf(x)
    if x == 0:
        return mpf(0)
    sign = -1 if x < 0 else 1
    mantissa, exponent = abs(x).man_exp
    extra = mantissa.bit_length() - bits
    if extra > 0:
        quotient, remainder = divmod(mantissa, 1 << extra)
        half = 1 << (extra - 1)
        if remainder > half or (remainder == half and quotient & 1):
            quotient += 1
        mantissa, exponent = quotient, exponent + extra
    return sign * mpf(mantissa) * mpf(2) ** exponent


def to_double(x):
    """The double equal to x, which must already fit in 53 bits and the normal range."""
    x = mpf(x)
    if x == 0:
        return 0.0
    mantissa, exponent = abs(x).man_exp
    if mantissa.bit_length() > 53:
        raise ValueError(f"{x} does not fit in a double")
    value = math.ldexp(mantissa, exponent)
    if mpf(value) != abs(x):
        raise ValueError(f"{x} is not exactly a double")
    return -value if x < 0 else value


def significant_bits(x):
    mantissa, _ = abs(mpf(x)).man_exp
    return mantissa.bit_length()


def double_double(x):
    hi = rounded(x)
    return hi, rounded(x - hi)


def full_hex(x):
    """The table form: all 13 hexadecimal digits (0x1.0000000000000p+0), zero as 0.0."""
    value = to_double(x)
    return "0.0" if value == 0.0 else value.hex()


def short_hex(x):
    """The form of single constants: trailing zero digits dropped (0x1.62e42ffp-8, 0x1p-1)."""
    value = to_double(x)
    if value == 0.0:
        return "0.0"
    mantissa, power = value.hex().split("p")
    return mantissa.rstrip("0").rstrip(".") + "p" + power


def dd_text(pair, form=full_hex):
    return "{" + form(pair[0]) + ", " + form(pair[1]) + "}"


def aligned(rows, indent="    "):
    """Lines of code with trailing comments lined up one space after the longest, as clang-format does."""
    width = max(len(code) for code, _ in rows)
    return [f"{indent}{code.ljust(width)} // {comment}" for code, comment in rows]


def coefficient_array(name, values_and_labels):
    rows = [(short_hex(value) + ",", label) for value, label in values_and_labels]
    return [f"constexpr double {name}[] = {{", *aligned(rows), "};"]


def signed_reciprocal(denominator, sign, text):
    return (sign * rounded(mpf(1) / denominator), ("-" if sign < 0 else "") + "1/" + text)


def constants_of_pi():
    pi = mp.pi
    half_pi = double_double(pi / 2)
    whole_pi = double_double(pi)
    lines = [
        f"constexpr DoubleDouble kHalfPi{dd_text(half_pi, short_hex)};",
        f"constexpr DoubleDouble kPi{dd_text(whole_pi, short_hex)};",
        f"constexpr double kQuarterPi = {short_hex(rounded(pi / 4))};",
        f"constexpr double kThreeQuarterPi = {short_hex(rounded(3 * pi / 4))};",
        f"constexpr double kTwoOverPi = {short_hex(rounded(2 / pi))};",
        "",
    ]
    parts = []
    rest = pi / 2
    for width in (33, 33, 33, 53):
        part = rounded(rest, width)
        parts.append(part)
        rest -= part
    assert all(significant_bits(part) <= 33 for part in parts[:3])
    assert abs(rest) < mpf(2) ** -159
    lines += [
        "// pi/2 cut in four: the first three have 33 significant bits, so k * part is exact for |k| < 2^20, and",
        "// their sum is within 2^-159 of pi/2.",
    ]
    lines += [f"constexpr double kHalfPiPart{n} = {short_hex(part)};" for n, part in enumerate(parts, 1)]
    lines.append("")

    words = 20
    bits = int(mp.floor(2 / pi * mpf(2) ** (64 * words)))
    hex_words = [f"0x{(bits >> (64 * (words - 1 - n))) & (2**64 - 1):016X}," for n in range(words)]
    lines += [
        f"// The first {64 * words} bits of the binary expansion of 2/pi = 0.101000101111..., 64 per word.",
        "constexpr uint64_t kTwoOverPiBits[] = {",
    ]
    lines += ["    " + " ".join(hex_words[n : n + 5]) for n in range(0, words, 5)]
    lines += [
        "};",
        "constexpr int kTwoOverPiWordCount = static_cast<int>(sizeof(kTwoOverPiBits) / sizeof(kTwoOverPiBits[0]));",
        "",
    ]
    return lines


def constants_of_ln2():
    ln2 = mp.log(2)
    step = ln2 / 128
    step_hi = rounded(step, 29)
    ln2_hi = rounded(ln2, 42)
    assert significant_bits(step_hi) <= 29 and significant_bits(ln2_hi) <= 42
    return [
        "// ln(2)/128 cut in two (the first part has 29 significant bits, so k * part is exact for |k| < 2^24).",
        f"constexpr double kLn2Over128Hi = {short_hex(step_hi)};",
        f"constexpr double kLn2Over128Lo = {short_hex(rounded(step - step_hi))};",
        f"constexpr double kInverseLn2Over128 = {short_hex(rounded(1 / step))};",
        "",
        "// ln(2) cut in two (the first part has 42 significant bits, so k * part is exact for |k| < 2^11).",
        f"constexpr double kLn2Hi = {short_hex(ln2_hi)};",
        f"constexpr double kLn2Lo = {short_hex(rounded(ln2 - ln2_hi))};",
        f"constexpr double kSqrt2 = {short_hex(rounded(mp.sqrt(2)))};",
        "",
    ]


def exp2_table():
    entries = [dd_text(double_double(mpf(2) ** (mpf(j) / 128))) for j in range(128)]
    lines = [
        "// 2^(j/128) for j = 0..127.",
        "// clang-format off",
        "constexpr DoubleDouble kExp2Table[128] = {",
    ]
    lines += ["    " + ", ".join(entries[j : j + 2]) + "," for j in range(0, 128, 2)]
    lines += ["};", "// clang-format on", ""]
    return lines


def log_table():
    first, last = 91, 181
    rows = []
    for i in range(first, last + 1):
        inverse = rounded(mpf(128) / i)
        minus_log = double_double(-mp.log(inverse))
        code = "{" + ", ".join(full_hex(v) for v in (inverse, *minus_log)) + "},"
        rows.append((code, f"i = {i}"))
    return [
        f"// For i = {first}..{last}: the double nearest to 128/i, and minus its natural logarithm.",
        f"constexpr int kLogTableFirst = {first};",
        "constexpr LogTableEntry kLogTable[] = {",
        *aligned(rows),
        "};",
        "",
    ]


def atan_table():
    rows = [(dd_text(double_double(mp.atan(mpf(j) / 64))) + ",", f"atan({j}/64)") for j in range(65)]
    return [
        "// atan(j/64) for j = 0..64.",
        "constexpr DoubleDouble kAtanTable[65] = {",
        *aligned(rows),
        "};",
        "",
    ]


def polynomial_coefficients():
    factorial = math.factorial
    sin_rows = [signed_reciprocal(factorial(n), (-1) ** ((n - 1) // 2), f"{n}!") for n in range(5, 19, 2)]
    cos_rows = [signed_reciprocal(factorial(n), (-1) ** (n // 2), f"{n}!") for n in range(6, 20, 2)]
    atan_rows = [signed_reciprocal(n, (-1) ** ((n - 1) // 2), str(n)) for n in range(3, 11, 2)]
    exp_rows = [signed_reciprocal(factorial(n), 1, f"{n}!") for n in range(2, 7)]
    log_rows = [signed_reciprocal(n, (-1) ** (n + 1), str(n)) for n in range(3, 11)]
    return [
        "// sin r = r + r^3 (-1/3! + r^2/5! - r^4/7! + ... + r^14/17!): -1/3! as a double-double, then the rest.",
        f"constexpr DoubleDouble kMinusOneSixth{dd_text(double_double(mpf(-1) / 6))};",
        *coefficient_array("kSinCoefficients", sin_rows),
        "",
        "// cos r = 1 - r^2/2 + r^4 (1/4! - r^2/6! + r^4/8! - ... - r^14/18!): 1/4! as a double-double, then the",
        "// rest.",
        f"constexpr DoubleDouble kOneTwentyFourth{dd_text(double_double(mpf(1) / 24))};",
        *coefficient_array("kCosCoefficients", cos_rows),
        "",
        "// atan u = u + u^3 (-1/3 + u^2/5 - u^4/7 + u^6/9).",
        *coefficient_array("kAtanCoefficients", atan_rows),
        "",
        "// exp r = 1 + r + r^2 (1/2! + r/3! + r^2/4! + r^3/5! + r^4/6!).",
        *coefficient_array("kExpCoefficients", exp_rows),
        "",
        "// ln(1 + r) = r - r^2/2 + r^3 (1/3 - r/4 + r^2/5 - ... - r^7/10).",
        *coefficient_array("kLogCoefficients", log_rows),
    ]


def main():
    if not os.path.isdir(os.path.dirname(OUTPUT)):
        sys.exit(f"run this from the repository root: {os.path.dirname(OUTPUT)} not found")
    lines = [
        "// Generated by Tools/DetMathTables/generate.py; do not edit.",
        "// The constants of DetMath.cpp, included there after DoubleDouble and LogTableEntry: every table entry",
        "// and coefficient is the double (or double-double) nearest to the exact value, from 2000-bit arithmetic;",
        "// the polynomial coefficients are Taylor coefficients, whose truncation error is far below the rounding",
        "// error there.",
        "",
        *constants_of_pi(),
        *constants_of_ln2(),
        *exp2_table(),
        *log_table(),
        *atan_table(),
        *polynomial_coefficients(),
    ]
    with open(OUTPUT, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    print(f"wrote {OUTPUT}")


if __name__ == "__main__":
    main()
