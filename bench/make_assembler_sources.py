#!/usr/bin/env python3
"""Writes one generated program per CPU family in two spellings: Murgo's (.asm) and its peer's
(GNU as for the CPU12 and the 6811, sdas6808 for the 6808). Both hold the same instructions line
for line; only the spelling of directives, labels and numbers follows each assembler.

    make_assembler_sources.py LINES DIRECTORY

writes DIRECTORY/{cpu12,hc11,hc08}-LINES.asm and DIRECTORY/cpu12-LINES.s, hc11-LINES.s,
hc08-LINES.sdas.asm. Each block of about ten lines has labels, a forward data reference, backward
branches, data and comments; the code starts again at the start of ROM every few thousand lines so
that it always lies in the part's memory.
"""
import os
import sys

# (family, Murgo microcomputer, ROM start, lines per ROM pass, block); in a block, {n} is the
# block number and {h} a hexadecimal prefix ("$" or "0x").
FAMILIES = {
    "cpu12": ("$4000", 4000, [
        "L{n}:    ldx  #T{n}",
        "        ldaa #{h}12          ; immediate",
        "        staa {h}0900",
        "        ldd  4,x",
        "        addd 100,y",
        "        std  [2,sp]",
        "        movw #{h}1234,{h}0A00",
        "        brset {h}40,#{h}80,L{n}",
        "        dbne a,L{n}",
        "        bne  L{n}",
        "T{n}:    {fcb}  1,2,3,4,5",
    ]),
    "hc11": ("$D000", 1000, [
        "L{n}:    ldx  #T{n}",
        "        ldaa #{h}12          ; immediate",
        "        staa {h}0100",
        "        ldd  4,x",
        "        addd 100,y",
        "        cpy  #{h}1234",
        "        bset 5,x,#{h}0F",
        "        brclr 5,y,#{h}01,L{n}",
        "        jsr  L{n}",
        "        bne  L{n}",
        "T{n}:    {fcb}  1,2,3,4,5",
    ]),
    "hc08": ("$6E00", 3000, [
        "L{n}:    ldhx #T{n}",
        "        lda  #{h}12          ; immediate",
        "        sta  {dp}{h}80",
        "        sta  {h}0100",
        "        lda  4,x",
        "        mov  #{h}12,{dp}{h}81",
        "        brset {bit}7,{dp}{h}40,L{n}",
        "        cbeqa #5,L{n}",
        "        dbnza L{n}",
        "        bne  L{n}",
        "T{n}:    {fcb}  1,2,3,4,5",
    ]),
}

SPELLINGS = {
    # Murgo: "$" numbers, fcb, org restarts.
    "murgo": {"h": "$", "fcb": "fcb", "dp": "", "bit": ""},
    "gnu": {"h": "$", "fcb": ".byte", "dp": "", "bit": ""},
    "sdas": {"h": "0x", "fcb": ".db", "dp": "*", "bit": "#"},
}


def write(path, family, spelling, lines):
    rom, pass_lines, block = FAMILIES[family]
    words = SPELLINGS[spelling]
    out = []
    if spelling == "sdas":
        out.append("        .area CODE (ABS)")
    written = len(out)
    n = 0
    in_pass = pass_lines
    while written < lines:
        if in_pass >= pass_lines:
            if spelling == "murgo":
                out.append("        org  " + rom)
            elif spelling == "sdas":
                out.append("        .org 0x" + rom[1:])
            else:
                out.append("* next pass over ROM")
            written += 1
            in_pass = 0
        for line in block:
            out.append(line.format(n=n, **words))
        written += len(block)
        in_pass += len(block)
        n += 1
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    lines = int(sys.argv[1])
    directory = sys.argv[2]
    os.makedirs(directory, exist_ok=True)
    for family in FAMILIES:
        write(os.path.join(directory, f"{family}-{lines}.asm"), family, "murgo", lines)
    write(os.path.join(directory, f"cpu12-{lines}.s"), "cpu12", "gnu", lines)
    write(os.path.join(directory, f"hc11-{lines}.s"), "hc11", "gnu", lines)
    write(os.path.join(directory, f"hc08-{lines}.sdas.asm"), "hc08", "sdas", lines)


if __name__ == "__main__":
    main()
