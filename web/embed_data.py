"""Writes the bundled wave files into a script that records them, packed, by file name:

    python3 embed_data.py bundled_data.js Velo1.Dat Velo2.Dat VeloDP.Dat

Each record's first line, which the reader skips (the place's label), is left empty. The
numbers, 17 significant digits each, are what is left, and digits compress badly as text: each
keeps its sign, first digit and exponent in the file's outline, and its other 16 digits go, as
two numbers below 2^27, into nine characters of 64 (the base64 alphabet), first bit first. The
window's module unpacks the texts byte for byte as they were (src/wave/packed_wave_text.cpp),
and the page reads them as the files.
"""
import os
import re
import sys

ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
NUMBER = re.compile(r"^(-?)([0-9])\.([0-9]{8})([0-9]{8})(e[-+][0-9]+)$")
# A number's line in the outline; no other line of a file may look like it.
OUTLINE_NUMBER = r"^(-?)([0-9])(e[-+][0-9]+)$"


def without_labels(text):
    return re.sub(r"[^\n]*\n([^\n]*\n[^\n]*\n)", r"\n\1", text)


def characters(value, count):
    return "".join(ALPHABET[(value >> (6 * (count - 1 - i))) & 63] for i in range(count))


def pack(text):
    """The outline and the packed digits of a file's text."""
    outline = []
    packed = []
    for line in text.split("\n"):
        number = NUMBER.match(line)
        if number is None:
            if re.match(OUTLINE_NUMBER, line):
                sys.exit(f"embed_data.py: the line '{line}' would read as a packed number")
            outline.append(line)
            continue
        sign, first, high, low, exponent = number.groups()
        outline.append(sign + first + exponent)
        bits = int(high) << 27 | int(low)
        packed.append(characters(bits, 9))
    return "\n".join(outline), "".join(packed)


def script_of(paths):
    lines = [
        "// The bundled wave files (data/default), generated at build time by embed_data.py, which",
        "// says how they are packed; the window's module unpacks them (UnpackWaveText).",
        "var TARTINI_BUNDLED_FILES = {",
    ]
    for path in paths:
        with open(path, encoding="ascii", newline="") as wave_file:
            outline, packed = pack(without_labels(wave_file.read()))
        outline = outline.replace("\\", "\\\\").replace("'", "\\'").replace("\r", "\\r")
        outline = outline.replace("\n", "\\n")
        lines.append(f"  '{os.path.basename(path)}': {{")
        lines.append(f"    outline: '{outline}',")
        lines.append(f"    packed: '{packed}',")
        lines.append("  },")
    lines += ["};", ""]
    return "\n".join(lines)


def main(output, *paths):
    script = script_of(paths)
    # Written beside and renamed over: a page loaded meanwhile never sees half a script.
    partial = output + ".partial"
    with open(partial, "w", encoding="ascii", newline="") as out:
        out.write(script)
    os.replace(partial, output)


if __name__ == "__main__":
    main(*sys.argv[1:])
