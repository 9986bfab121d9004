#!/usr/bin/python3
"""Reference of the sampling-rate conversion, written from its description:
Butterworth biquad low-pass (scipy's lfilter) before the interpolation when the
rate goes down and after it when it goes up, 8-point Lagrange interpolation at
positions that accumulate the step, values rounded to single precision before
the interpolation, truncation toward zero with clipping at the end.

usage: src_reference.py INPUT.wav OUTPUT_RATE OUTPUT.raw [INPUT OUTPUT_RATE OUTPUT ...]
Each INPUT is a canonical 16-bit stereo file; its OUTPUT gets interleaved
16-bit little-endian samples. Several conversions share one start of Python."""

import math
import struct
import sys

import numpy as np
from scipy.signal import lfilter

POINTS = 8
Q = 0.7071067811865475


def read_canonical(path):
    with open(path, "rb") as f:
        data = f.read()
    rate = struct.unpack_from("<I", data, 24)[0]
    size = struct.unpack_from("<I", data, 40)[0]
    samples = np.frombuffer(data[44:44 + size], dtype="<i2")
    return rate, samples


def lowpass(fs, fc):
    w0 = 6.283185307179586 * fc / fs
    c = math.cos(w0)
    alpha = math.sin(w0) / (2.0 * Q)
    b = [(1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0]
    a = [1.0 + alpha, -2.0 * c, 1.0 - alpha]
    return b, a


def lagcoef(n, x):
    h = n // 2
    nodes = [j - h + 1 for j in range(n)]
    product = 1.0
    for t in nodes:
        product *= x - t
    coefficients = []
    for j, t in enumerate(nodes):
        sign = -1.0 if (n - 1 - j) % 2 else 1.0
        coefficients.append(sign * product / ((x - t) * math.factorial(j) * math.factorial(n - 1 - j)))
    return coefficients


def convert(in_rate, samples, out_rate):
    frames = len(samples) // 2
    left = samples[0::2][:frames].astype(np.float64)
    right = samples[1::2][:frames].astype(np.float64)
    step = in_rate / out_rate
    if step > 1.0:
        b, a = lowpass(in_rate, 0.5 * out_rate)
        left = lfilter(b, a, left)
        right = lfilter(b, a, right)
    h = POINTS // 2
    padded_left = np.zeros(frames + POINTS)
    padded_right = np.zeros(frames + POINTS)
    padded_left[h:h + frames] = left.astype(np.float32).astype(np.float64)
    padded_right[h:h + frames] = right.astype(np.float32).astype(np.float64)
    capacity = max(frames, int(frames / step + 0.5) + 1)
    out_left = []
    out_right = []
    pos = float(h)
    while int(pos) - h < frames and len(out_left) < capacity:
        n = int(pos)
        frac = int((pos - n) * 65535.0)
        if frac == 0:
            out_left.append(padded_left[n])
            out_right.append(padded_right[n])
        else:
            c = lagcoef(POINTS, frac / 65535.0)
            first = n + 1 - h
            out_left.append(sum(c[i] * padded_left[first + i] for i in range(POINTS)))
            out_right.append(sum(c[i] * padded_right[first + i] for i in range(POINTS)))
        pos += step
    out_left = np.array(out_left)
    out_right = np.array(out_right)
    if out_rate > in_rate and len(out_left):
        b, a = lowpass(out_rate, 0.5 * in_rate)
        out_left = lfilter(b, a, out_left)
        out_right = lfilter(b, a, out_right)
    out = np.empty(2 * len(out_left))
    out[0::2] = out_left
    out[1::2] = out_right
    out = np.where(out > 32767.0, 32767.0, np.where(out < -32768.0, -32768.0, np.trunc(out)))
    return out.astype("<i2")


def main():
    arguments = sys.argv[1:]
    if not arguments or len(arguments) % 3:
        sys.exit(__doc__)
    for i in range(0, len(arguments), 3):
        in_rate, samples = read_canonical(arguments[i])
        out = convert(in_rate, samples, int(arguments[i + 1]))
        with open(arguments[i + 2], "wb") as f:
            f.write(out.tobytes())


if __name__ == "__main__":
    main()
