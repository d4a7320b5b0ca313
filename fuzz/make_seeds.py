#!/usr/bin/env python3
"""Writes the small seed data files of the box replay fuzzer into fuzz/seeds/."""
import os
import struct
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "seeds")


def frame(body):
    head = struct.pack("<I", len(body) + 8) + body
    return head + struct.pack("<I", zlib.crc32(head))


def int_key(k):
    return bytes([0]) + struct.pack("<I", k)


def text_key(t):
    b = t.encode()
    return bytes([1, len(b)]) + b


def text(t):
    b = t.encode()
    return bytes([4]) + struct.pack("<I", len(b)) + b


def integer(i):
    return bytes([1]) + struct.pack("<d", float(i))


record = (bytes([11]) + struct.pack("<I", 3)
          + text("id") + text("/home/u/Documents/a.pdf")
          + text("size") + integer(1024)
          + text("modifiedDate") + integer(1700000000000))

seeds = {
    "empty.box": b"",
    "null.box": frame(int_key(5) + bytes([0])),
    "record.box": frame(text_key("/home/u/Documents/a.pdf") + record),
    "replace_delete.box": frame(int_key(1) + bytes([3, 1])) + frame(int_key(1) + bytes([3, 0]))
    + frame(text_key("k") + text("v")) + frame(text_key("k")),
    "lists.box": frame(int_key(2) + bytes([6]) + struct.pack("<Idd", 2, 1.0, -2.0))
    + frame(int_key(3) + bytes([7]) + struct.pack("<Id", 1, 0.5))
    + frame(int_key(4) + bytes([8]) + struct.pack("<I", 2) + bytes([1, 0]))
    + frame(int_key(5) + bytes([9]) + struct.pack("<I", 1) + struct.pack("<I", 1) + b"x")
    + frame(int_key(6) + bytes([10]) + struct.pack("<I", 2) + bytes([0]) + bytes([2]) + struct.pack("<d", 1.5))
    + frame(int_key(7) + bytes([5]) + struct.pack("<I", 3) + b"\x00\x01\x02"),
    "times.box": frame(int_key(8) + bytes([18]) + struct.pack("<d", 1000.0) + bytes([1]))
    + frame(int_key(9) + bytes([16]) + struct.pack("<d", -5.0))
    + frame(int_key(10) + bytes([17, 3]) + b"-12")
    + frame(int_key(11) + bytes([12]) + struct.pack("<I", 2) + bytes([1]) + b"b" + int_key(1) + text_key("z")),
    "torn.box": frame(int_key(1) + bytes([0])) + frame(int_key(2) + text("torn"))[:-3],
}

os.makedirs(HERE, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
