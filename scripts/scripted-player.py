#!/usr/bin/env python3
"""The scripted player of the benchmarks: holding right, jumping
every second and a half, now and then aiming up. usage: scripted-player.py FRAMES > input.txt"""
import sys

frames = int(sys.argv[1])
print("5 key Right down")
for f in range(60, frames, 90):
    print(f"{f} key Space down")
    print(f"{f + 6} key Space up")
for f in range(400, frames, 600):
    print(f"{f} key Up down")
    print(f"{f + 120} key Up up")
