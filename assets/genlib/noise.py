"""Seeded value noise from integer hashing: the same seed gives the same values on every machine."""
import math


def hash01(ix, iz, seed):
    """A value in 0..1 for a lattice point and a seed."""
    h = (ix * 374761393 + iz * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFFFF) / float(0xFFFFFF)


def value_noise(x, z, seed):
    """Smooth noise in 0..1 between the lattice values round (x, z)."""
    ix, iz = math.floor(x), math.floor(z)
    fx, fz = x - ix, z - iz
    fx, fz = fx * fx * (3 - 2 * fx), fz * fz * (3 - 2 * fz)
    a, b = hash01(ix, iz, seed), hash01(ix + 1, iz, seed)
    c, d = hash01(ix, iz + 1, seed), hash01(ix + 1, iz + 1, seed)
    return a + (b - a) * fx + (c - a) * fz + (a - b - c + d) * fx * fz


def fbm(x, z, seed, octaves):
    """Octaves of value noise, each twice as fine and half as strong; about 0..1."""
    total, amp, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += value_noise(x, z, seed + o * 101) * amp
        norm += amp
        x, z, amp = x * 2.03 + 17.1, z * 2.03 + 9.2, amp * 0.5
    return total / norm


def ridged(x, z, seed):
    """Three octaves of sharp-crested noise (folded value noise); 0..1."""
    total, amp, norm = 0.0, 1.0, 0.0
    for o in range(3):
        n = 1 - abs(value_noise(x, z, seed + 500 + o * 77) * 2 - 1)
        total += n * n * amp
        norm += amp
        x, z, amp = x * 2.1 + 3.3, z * 2.1 + 7.7, amp * 0.5
    return total / norm


def smooth(t):
    """Smoothstep of t clamped to 0..1."""
    t = min(max(t, 0.0), 1.0)
    return t * t * (3 - 2 * t)
