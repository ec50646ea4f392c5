#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_settings: settings files, whole and damaged.

A settings file is twelve records, big-endian, every single-precision value stored as a double,
542 bytes in all. Run from the repository's root: python3 fuzz/make_settings_seeds.py
"""
import os
import struct

OUT = os.path.join(os.path.dirname(__file__), "corpus", "settings")


def h(text):
    return bytes.fromhex(text.replace(" ", ""))


def doubles(*values):
    return b"".join(struct.pack(">d", v) for v in values)


TABLE = h("07d0 07c6 07bc 07b2 07a8 079e 0794 078a 0780 0776")


def records(autopilot_values, head_lock_values, gimbal_values, tables=True):
    return [
        h("0082 008c 0032 0007") + doubles(*autopilot_values),                    # autopilot
        h("32 2d 23"),                                                           # notch set
        h("000113bc") + doubles(8.5) + h("0708 80"),                             # engine
        h("01 03 78 76 fc") + doubles(*head_lock_values),                        # head lock
        h("00000002") + doubles(0.05, -0.03, 0.02, -0.3, 0.12, 0.15),            # offset
        h("0002"),                                                               # servo type
        h("04 3c c4 46 50 001e 06 03 fe 05") + doubles(0.5, 0.866) + h("000001f4 00000362"),  # swashplate
        h("01 000c 012c 0208 000b 0064 000e 0140 021c 000d 0065"),               # flybarless
        b"",                                                                     # centre set
        h("00000003 fffffed4 00000032 0000012c ffffff06 ffffffec 000000fa") + doubles(*gimbal_values),
        (h("000a 03e8 03f2 03fc 0406 0410 041a 0424 042e 0438 0442") + TABLE + TABLE + bytes(20))
        if tables else bytes(82),                                                # servo coefficients
        (h("00003bc4 0708") + doubles(8.5) + h("00000065 000000ca 0000012f 01"))
        if tables else bytes(27),                                                # governor coefficients
    ]


def seed(name, data):
    with open(os.path.join(OUT, name), "wb") as out:
        out.write(data)


AUTOPILOT = [0.5, 0.6, 42.0, -0.5, 2.5, 0.7, 1.5, 0.25, 0.8, 1.4, 3.75, 20.0, 2.0, -1.5, 100.0, 0.125,
             10.0, 8.0, 1.8, 1.2]
HEAD_LOCK = [0.8, 0.35, 0.02, 1.0, 0.5, 0.25, 0.1, 0.75, 1.25, 1.5, 2.0]
GIMBAL = [15.0, -12.0]
NAN = float("nan")
INF = float("inf")
HOSTILE = [NAN, INF, -INF, 1e300, -1e300, 3.5e38, -3.5e38, 5e-324, -0.0, 2.0**31, -2.0**31 - 1, 1e10,
           NAN, INF, 1e300, -1e300, 4e9, -4e9, 1e-45, 65536.5]

os.makedirs(OUT, exist_ok=True)
whole = b"".join(records(AUTOPILOT, HEAD_LOCK, GIMBAL))
assert len(whole) == 542, len(whole)
seed("whole", whole)
seed("saved_before_read", b"".join(records(AUTOPILOT, HEAD_LOCK, GIMBAL, tables=False)))
seed("hostile_values", b"".join(records(HOSTILE, HOSTILE[:11], [NAN, -1e300])))
seed("all_ones", b"\xff" * 542)
seed("one_byte_short", whole[:-1])
seed("one_byte_long", whole + b"\x00")
