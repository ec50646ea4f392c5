#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_stream: controller frames as the controller sends them.

Each seed is: one byte giving the number of read sizes, the read sizes (each byte + 1), then the
stream. Run from the repository's root: python3 fuzz/make_stream_seeds.py
"""
import os
import struct

OUT = os.path.join(os.path.dirname(__file__), "corpus", "stream")


def frame(command_id, payload, result=1, with_result=True, status=0):
    body = (bytes([result]) if with_result else b"") + payload
    length = 30 + len(body)
    f = bytearray(b"\x55\xAA\x55\xAA")
    f += struct.pack("<HBHHHB", length, 0, 0x1234, command_id, status, 0)
    f += bytes(16)  # info area
    f += body
    f += bytes(4)
    x = 0
    for i in range(4, min(len(f) // 4 + 3, len(f))):
        x ^= f[i]
    f[-1] = x
    return bytes(f)


def seed(name, stream, reads=()):
    assert len(reads) < 16
    data = bytes([len(reads)]) + bytes(r - 1 for r in reads) + stream
    with open(os.path.join(OUT, name), "wb") as out:
        out.write(data)


os.makedirs(OUT, exist_ok=True)
scan_ack = frame(0x102, b"")
swash = frame(0x20A, bytes(range(27)))
headlock = frame(0x224, bytes(49))
autopilot = frame(0x22A, bytes(88))
log = frame(0x222, bytes([5, 3]) + b"abcdef", with_result=False)
channels = frame(0x21D, struct.pack("<II", 3 * 12, 3) + bytes(range(36)))
flight_log = frame(0x22E, b"")
upgrade_probe = frame(0x234, b"", result=2)
voltage = frame(0x247, struct.pack("<ff", 7.4, float("nan")))

seed("scan_ack", scan_ack)
seed("swashplate_in_small_reads", swash, reads=(1, 7, 30))
seed("log_line", log)
seed("channel_list", channels, reads=(64,))
seed("replies_and_garbage",
     b"\x01\x02\x55\xAA" + scan_ack + b"\x55\xAA\x55\xAA\x05\x00" + headlock + log + autopilot,
     reads=(3, 50, 17))
seed("upgrade_and_flight_log", upgrade_probe + flight_log + frame(0x236, b"", result=1), reads=(35,))
seed("voltage_with_nan", voltage)
