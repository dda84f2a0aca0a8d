#!/usr/bin/env python3
"""Writes data/ScrambleKeys.txt: the line scrambler's 3,600 keys in 1..127, one per line.

Run once; the file is committed and must never change, since every scrambled record written with it is read
back with it. The generator is a fixed 64-bit LCG of its own, so that the table does not depend on Python's
random module.
"""
import pathlib

SEED = 0x50454C41474F52  # fixed for ever
COUNT = 3600


def keys():
    state = SEED
    for _ in range(COUNT):
        state = (state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        yield 1 + (state >> 33) % 127


out = pathlib.Path(__file__).resolve().parent.parent / "data" / "ScrambleKeys.txt"
out.write_bytes("".join(f"{k}\r\n" for k in keys()).encode("ascii"))
