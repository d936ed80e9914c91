#!/usr/bin/env python3
"""Writes hand_built.bin: a SaveData graph laid out unlike our writer does, using forms the
format allows -- members in another order and one missing, a foreign library, untyped list
records reused through ClassWithId, forward references, a string shared by reference, both
kinds of null run, spare capacity, a BinaryArray of strings and a primitive int array."""
import struct
import sys


def i32(v):
    return struct.pack("<i", v)


def lps(s):
    b = s.encode("utf-8")
    n, out = len(b), bytearray()
    while True:
        byte = n & 0x7F
        n >>= 7
        out.append(byte | (0x80 if n else 0))
        if not n:
            return bytes(out) + b


def string(obj_id, s):
    return b"\x06" + i32(obj_id) + lps(s)


def ref(obj_id):
    return b"\x09" + i32(obj_id)


def typed_int(v):
    return b"\x08\x08" + i32(v)


NULL = b"\x0a"
PRIM, STR, SYSCLASS = 0, 1, 3
INT32, BOOL = 8, 1

members = [  # name, binary type, additional info
    ("selectedBallSkin", STR, None),
    ("coins", PRIM, INT32),
    ("match", PRIM, INT32),
    ("bigGame", PRIM, INT32),
    ("bigGameLoop", PRIM, INT32),
    ("bonusLevel", PRIM, INT32),
    ("keys", PRIM, INT32),
    ("passedLevels", PRIM, INT32),
    ("gamesPlayedUntilBigGame", PRIM, INT32),
    ("gamesPlayedUntilBonusLevel", PRIM, INT32),
    ("difficultyDecrease", PRIM, INT32),
    ("tutorialPassed", PRIM, BOOL),
    ("firstTimePrizeKick", PRIM, BOOL),
    ("firstLuckyLadderPlayerd", PRIM, BOOL),
    ("unlockedBalls", SYSCLASS, "System.Collections.Generic.List`1[[System.String]]"),
    ("selectedShirtSkin", STR, None),
    ("unlockedShirts", SYSCLASS, "System.Collections.Generic.List`1[[System.String]]"),
    ("selectedHatSkin", STR, None),
    ("unlockedHats", SYSCLASS, "System.Collections.Generic.List`1[[System.String]]"),
    ("shuffleBag", SYSCLASS, "System.Collections.Generic.List`1[[PrizeTicket]]"),
]

out = bytearray()
out += b"\x00" + i32(1) + i32(-1) + i32(1) + i32(0)
out += b"\x0c" + i32(5) + lps("Other, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null")
out += b"\x05" + i32(1) + lps("Game.SaveData") + i32(len(members))
for name, _, _ in members:
    out += lps(name)
out += bytes(t for _, t, _ in members)
for _, t, info in members:
    if t == PRIM:
        out.append(info)
    elif t == SYSCLASS:
        out += lps(info)
out += i32(5)
# values, in the member order above
out += string(10, "Blue")
out += i32(-5)  # coins: repaired to 0
out += i32(0)  # match: repaired to 1
for v in (2, 1, 3, 4, 9, 1, 2, 6):
    out += i32(v)
out += b"\x01\x00\x01"
out += ref(20)  # unlockedBalls, defined below
out += ref(30)  # selectedShirtSkin: a string defined at the end
out += ref(23)  # unlockedShirts
out += NULL  # selectedHatSkin: repaired to the base key
out += NULL  # unlockedHats: no list
out += ref(40)  # shuffleBag
# unlockedBalls: untyped system class, values as records
out += b"\x02" + i32(20) + lps("System.Collections.Generic.List`1[[System.String]]") + i32(3)
out += lps("_items") + lps("_size") + lps("_version")
out += ref(21) + typed_int(2) + typed_int(7)
# unlockedShirts re-uses that layout
out += b"\x01" + i32(23) + i32(20)
out += ref(24) + typed_int(1) + typed_int(1)
# unlockedBalls' array: shared string, inline string, spare capacity as one short null run
out += b"\x10" + i32(21) + i32(6) + ref(10) + string(22, "Red") + b"\x0d\x04"
# unlockedShirts' array: a BinaryArray of 300 strings, one forward reference and a long null run
out += b"\x07" + i32(24) + b"\x00" + i32(1) + i32(300) + bytes([STR])
out += ref(30) + b"\x0e" + i32(299)
# the bag: typed system class whose items are a primitive int array with an unknown value
out += b"\x04" + i32(40) + lps("System.Collections.Generic.List`1[[PrizeTicket]]") + i32(3)
out += lps("_items") + lps("_size") + lps("_version")
out += bytes([7, PRIM, PRIM]) + bytes([INT32, INT32, INT32])
out += ref(41) + i32(4) + i32(4)
out += b"\x0f" + i32(41) + i32(5) + bytes([INT32])
for v in (3, 1, 7, 0, 0):
    out += i32(v)
out += string(30, "Green")
out += b"\x0b"

with open(sys.argv[1] if len(sys.argv) > 1 else "hand_built.bin", "wb") as f:
    f.write(out)
