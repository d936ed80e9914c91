#!/usr/bin/env python3
"""Writes the skin catalogue: ball, shirt and hat skin assets, their pattern textures and the hat
meshes, and puts the three lists on the game scene's resource holder in catalogue order.

Balls wear patterns painted for the sphere mesh (u around the vertical axis, v pole to pole),
shirts wear patterns painted for a box face (on the torso's sides u runs up the body and v
across it), hats are small primitive models coloured through their vertex colours.

The shop sorts each kind by item type and pages it by nine, so the order below matters:
balls and shirts have 18 bought skins (pages 0 and 1) and 9 prize skins (page 2: won in the
prize kick, or for shirts on the lucky ladder); hats have 9 bought skins and 9 that are bought
and also won in the prize kick. "SuperBasic" comes first in every kind (the hat that is none).

Run from the repository root: scripts/skins_content.py
"""
import json
import math
import os
import struct
import zlib

ASSETS = "content/assets/skins"
TEXTURES = "content/textures/skins"
SCENE = "content/scenes/Game.json"


# ---- PNG -----------------------------------------------------------------------------------

def write_png(path, width, height, pixel):
    """pixel(u, v) -> (r, g, b) in 0..1 at texel centres; v = 0 is the bottom row."""
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray([0])
        v = (y + 0.5) / height
        for x in range(width):
            u = (x + 0.5) / width
            for c in pixel(u, v):
                row.append(max(0, min(255, int(round(c * 255)))))
            row.append(255)
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        out = struct.pack(">I", len(data)) + kind + data
        return out + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def rgb(hexcolor):
    h = hexcolor.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def edge(d, soft=0.01):
    """Coverage of a signed distance (negative inside)."""
    return max(0.0, min(1.0, 0.5 - d / (2 * soft)))


# ---- ball patterns (u, v on the sphere) -------------------------------------------------------

def direction(u, v):
    phi, theta = u * 2 * math.pi, v * math.pi
    return (math.sin(theta) * math.cos(phi), -math.cos(theta), math.sin(theta) * math.sin(phi))


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def norm(a):
    n = math.sqrt(dot(a, a))
    return tuple(x / n for x in a)


G = (1 + math.sqrt(5)) / 2
PENTAGONS = [norm(p) for p in [(-1, G, 0), (1, G, 0), (-1, -G, 0), (1, -G, 0), (0, -1, G), (0, 1, G),
                              (0, -1, -G), (0, 1, -G), (G, 0, -1), (G, 0, 1), (-G, 0, -1), (-G, 0, 1)]]
HEXAGONS = []
for a in range(12):
    for b in range(a + 1, 12):
        for c in range(b + 1, 12):
            pa, pb, pc = PENTAGONS[a], PENTAGONS[b], PENTAGONS[c]
            lim = 1.06
            if all(math.dist(x, y) < lim for x, y in ((pa, pb), (pb, pc), (pa, pc))):
                HEXAGONS.append(norm(tuple(x + y + z for x, y, z in zip(pa, pb, pc))))


def cells(d):
    best, second, pent = -2, -2, False
    for group, is_pent in ((PENTAGONS, True), (HEXAGONS, False)):
        for c in group:
            s = dot(d, c)
            if s > best:
                best, second, pent = s, best, is_pent
            elif s > second:
                second = s
    return pent, best - second


def ball_classic(panel, patch, seam="#333333"):
    panel, patch, seam = rgb(panel), rgb(patch), rgb(seam)

    def px(u, v):
        pent, gap = cells(direction(u, v))
        base = patch if pent else panel
        return mix(seam, base, (gap - 0.004) / 0.016)
    return px


def ball_bands(colors, count):
    cs = [rgb(c) for c in colors]

    def px(u, v):
        return cs[int(v * count) % len(cs)]
    return px


def ball_segments(colors):
    cs = [rgb(c) for c in colors]

    def px(u, v):
        return cs[int(u * len(cs)) % len(cs)]
    return px


def ball_dots(base, dot_color, count=6, radius=0.16):
    base, dot_color = rgb(base), rgb(dot_color)

    def px(u, v):
        d = direction(u, v)
        near = max(dot(d, c) for c in PENTAGONS)
        return dot_color if near > math.cos(radius * 2.2) else base
    return px


def ball_stars(base, star):
    base, star = rgb(base), rgb(star)

    def px(u, v):
        d = direction(u, v)
        best = max(PENTAGONS, key=lambda c: dot(d, c))
        # A five-pointed star around the nearest pentagon centre.
        up = (0, 1, 0) if abs(best[1]) < 0.9 else (1, 0, 0)
        x = norm(cross(up, best))
        y = cross(best, x)
        px_, py_ = dot(d, x), dot(d, y)
        r, a = math.hypot(px_, py_), math.atan2(px_, py_)
        sector = 2 * math.pi / 5
        k = math.fmod(abs(a) + sector / 2, sector) - sector / 2
        limit = 0.30 * (0.45 + 0.55 * math.cos(k * 2.5) ** 6)
        return star if r < max(limit, 0.12) else base
    return px


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def ball_checker(a, b, n=8):
    a, b = rgb(a), rgb(b)

    def px(u, v):
        return a if (int(u * n * 2) + int(v * n)) % 2 == 0 else b
    return px


def ball_seam(base, line, wave=0.35):
    """A tennis-style seam winding round the ball."""
    base, line = rgb(base), rgb(line)

    def px(u, v):
        target = 0.5 + wave * math.sin(u * 4 * math.pi) * 0.5
        return mix(line, base, abs(v - target) / 0.03)
    return px


def ball_swirl(a, b, turns=3):
    a, b = rgb(a), rgb(b)

    def px(u, v):
        s = math.sin((u * 2 + v * turns) * 2 * math.pi)
        return mix(a, b, s * 4 + 0.5)
    return px


def ball_planet(land, sea, pole="#ffffff"):
    land, sea, pole = rgb(land), rgb(sea), rgb(pole)

    def px(u, v):
        if v < 0.1 or v > 0.9:
            return pole
        x, y, z = direction(u, v)
        n = math.sin(x * 5.1 + z * 2.3) + math.sin(y * 4.7 - x * 3.1) + math.sin(z * 6.3 + y * 1.7)
        return land if n > 0.6 else sea
    return px


def ball_eye(white, iris, pupil="#111111"):
    white, iris, pupil = rgb(white), rgb(iris), rgb(pupil)

    def px(u, v):
        d = direction(u, v)
        f = dot(d, (0, 0, -1))
        if f > 0.96:
            return pupil
        if f > 0.82:
            return iris
        return white
    return px


def ball_melon(rind, stripe, flesh):
    rind, stripe, flesh = rgb(rind), rgb(stripe), rgb(flesh)

    def px(u, v):
        w = math.sin(u * 16 * math.pi + math.sin(v * 20) * 0.8)
        return stripe if w > 0.3 else rind
    return px


def ball_halves(top, bottom):
    top, bottom = rgb(top), rgb(bottom)

    def px(u, v):
        return top if v > 0.5 else bottom
    return px


def ball_flames(base, flame, tip):
    base, flame, tip = rgb(base), rgb(flame), rgb(tip)

    def px(u, v):
        h = 0.45 + 0.12 * math.sin(u * 12 * math.pi) + 0.06 * math.sin(u * 34 * math.pi)
        if v < h - 0.12:
            return tip
        if v < h:
            return flame
        return base
    return px


def ball_gradient(a, b):
    a, b = rgb(a), rgb(b)

    def px(u, v):
        return mix(a, b, v)
    return px


# ---- shirt patterns (one box face: u up the body, v across it) -------------------------------

def shirt_plain(color):
    c = rgb(color)
    return lambda u, v: c


def shirt_stripes(a, b, n=5):
    a, b = rgb(a), rgb(b)
    return lambda u, v: a if int(v * n) % 2 == 0 else b


def shirt_hoops(a, b, n=4):
    a, b = rgb(a), rgb(b)
    return lambda u, v: a if int(u * n) % 2 == 0 else b


def shirt_halves(a, b):
    a, b = rgb(a), rgb(b)
    return lambda u, v: a if v < 0.5 else b


def shirt_sash(a, b, width=0.16):
    a, b = rgb(a), rgb(b)
    return lambda u, v: b if abs(u - v) < width else a


def shirt_checkers(a, b, n=4):
    a, b = rgb(a), rgb(b)
    return lambda u, v: a if (int(u * n) + int(v * n)) % 2 == 0 else b


def shirt_band(a, b, at=0.6, width=0.14):
    a, b = rgb(a), rgb(b)
    return lambda u, v: b if abs(u - at) < width else a


def shirt_collar(a, b):
    """Plain with contrasting shoulders (the top of the side faces)."""
    a, b = rgb(a), rgb(b)
    return lambda u, v: b if u > 0.82 else a


def shirt_chevron(a, b):
    a, b = rgb(a), rgb(b)
    return lambda u, v: b if abs((u - 0.55) + abs(v - 0.5) * 0.8) < 0.1 else a


def shirt_pinstripes(a, b, n=10):
    a, b = rgb(a), rgb(b)
    return lambda u, v: b if (v * n) % 1.0 < 0.16 else a


def shirt_diamonds(a, b, n=3):
    a, b = rgb(a), rgb(b)
    return lambda u, v: b if abs((u * n) % 1 - 0.5) + abs((v * n) % 1 - 0.5) < 0.3 else a


def shirt_zigzag(a, b, n=4):
    a, b = rgb(a), rgb(b)

    def px(u, v):
        z = abs((v * n) % 1.0 - 0.5) * 0.4
        return b if int((u + z) * n) % 2 == 0 else a
    return px


def shirt_gradient(a, b):
    a, b = rgb(a), rgb(b)
    return lambda u, v: mix(a, b, u)


def shirt_galaxy(base, star):
    base, star = rgb(base), rgb(star)

    def px(u, v):
        h = math.sin(u * 127.1 + v * 311.7) * 43758.5453
        return star if h - math.floor(h) > 0.985 else mix(base, (0.25, 0.1, 0.4), 0.5 + 0.5 * math.sin(u * 9 + v * 4))
    return px


def shirt_flames(base, flame, tip):
    base, flame, tip = rgb(base), rgb(flame), rgb(tip)

    def px(u, v):
        h = 0.45 + 0.12 * math.sin(v * 6 * math.pi) + 0.05 * math.sin(v * 17 * math.pi)
        if u < h - 0.15:
            return tip
        if u < h:
            return flame
        return base
    return px


# ---- hat meshes -----------------------------------------------------------------------------

class MeshBuilder:
    """Vertices with normals and colours; triangles turned to wind clockwise seen from the side
    their normals point to, as the engine's own primitives do."""

    def __init__(self):
        self.p, self.n, self.c, self.t = [], [], [], []

    def vertex(self, p, n, color):
        self.p.append(tuple(p))
        self.n.append(norm(n) if dot(n, n) > 1e-12 else (0, 1, 0))
        self.c.append(color)
        return len(self.p) - 1

    def triangle(self, a, b, c):
        pa, pb, pc = self.p[a], self.p[b], self.p[c]
        face = cross(tuple(y - x for x, y in zip(pa, pb)), tuple(y - x for x, y in zip(pa, pc)))
        if dot(face, face) < 1e-14:
            return
        n = tuple(x + y + z for x, y, z in zip(self.n[a], self.n[b], self.n[c]))
        if dot(face, n) < 0:
            b, c = c, b
        self.t += [a, b, c]

    def lathe(self, profile, color, segments=20, y0=0.0, twist=0.0, transform=None):
        """profile: [(radius, y)]; normals from the profile's slope."""
        first = len(self.p)
        cols = segments + 1
        for i, (r, y) in enumerate(profile):
            a = profile[max(i - 1, 0)]
            b = profile[min(i + 1, len(profile) - 1)]
            dr, dy = b[0] - a[0], b[1] - a[1]
            nr, ny = dy, -dr  # outward normal of the profile segment
            for s in range(cols):
                phi = s / segments * 2 * math.pi + twist
                cp, sp = math.cos(phi), math.sin(phi)
                pos = (r * cp, y + y0, r * sp)
                nrm = (nr * cp, ny, nr * sp)
                if transform:
                    pos, nrm = transform(pos, nrm)
                self.vertex(pos, nrm, color)
        for k in range(len(profile) - 1):
            for s in range(segments):
                a = first + k * cols + s
                c = first + (k + 1) * cols + s
                self.triangle(a, a + 1, c + 1)
                self.triangle(a, c + 1, c)

    def disc(self, radius, y, up, color, segments=24, inner=0.0, offset=(0, 0)):
        n = (0, 1 if up else -1, 0)
        ring = []
        for s in range(segments + 1):
            phi = s / segments * 2 * math.pi
            o = self.vertex((offset[0] + radius * math.cos(phi), y, offset[1] + radius * math.sin(phi)), n, color)
            i = self.vertex((offset[0] + inner * math.cos(phi), y, offset[1] + inner * math.sin(phi)), n, color)
            ring.append((o, i))
        for s in range(segments):
            (o0, i0), (o1, i1) = ring[s], ring[s + 1]
            self.triangle(o0, o1, i1)
            if inner > 0:
                self.triangle(o0, i1, i0)

    def sphere(self, radius, centre, color, segments=16, rings=10, scale=(1, 1, 1)):
        prof = [(radius * math.sin(t / rings * math.pi), -radius * math.cos(t / rings * math.pi))
                for t in range(rings + 1)]

        def tf(p, n):
            return ((centre[0] + p[0] * scale[0], centre[1] + p[1] * scale[1], centre[2] + p[2] * scale[2]),
                    (n[0] / scale[0], n[1] / scale[1], n[2] / scale[2]))
        self.lathe(prof, color, segments, transform=tf)

    def cone(self, radius, height, base, color, tilt=(0.0, 0.0), segments=14):
        """A cone standing on `base` (x, y, z), leaning by tilt (dx, dz per unit of height)."""
        prof = [(radius, 0.0), (radius * 0.5, height * 0.5), (0.0001, height)]

        def tf(p, n):
            h = p[1]
            return ((base[0] + p[0] + tilt[0] * h, base[1] + h, base[2] + p[2] + tilt[1] * h), n)
        self.lathe(prof, color, segments, transform=tf)

    def box(self, centre, size, color):
        hx, hy, hz = (s / 2 for s in size)
        for axis in range(3):
            for sign in (-1, 1):
                n = [0, 0, 0]
                n[axis] = sign
                u = [0, 0, 0]
                v = [0, 0, 0]
                u[(axis + 1) % 3] = 1
                v[(axis + 2) % 3] = 1
                idx = []
                for cu, cv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                    p = [n[i] + u[i] * cu + v[i] * cv for i in range(3)]
                    p = (centre[0] + p[0] * hx, centre[1] + p[1] * hy, centre[2] + p[2] * hz)
                    idx.append(self.vertex(p, n, color))
                self.triangle(idx[0], idx[1], idx[2])
                self.triangle(idx[0], idx[2], idx[3])

    def torus(self, radius, tube, y, color, segments=24, sides=8):
        prof = [(radius + tube * math.cos(a / sides * 2 * math.pi), tube * math.sin(a / sides * 2 * math.pi))
                for a in range(sides + 1)]
        first = len(self.p)
        cols = segments + 1
        for i, (r, yy) in enumerate(prof):
            ang = i / sides * 2 * math.pi
            for s in range(cols):
                phi = s / segments * 2 * math.pi
                cp, sp = math.cos(phi), math.sin(phi)
                self.vertex((r * cp, y + yy, r * sp), (math.cos(ang) * cp, math.sin(ang), math.cos(ang) * sp), color)
        for k in range(sides):
            for s in range(segments):
                a = first + k * cols + s
                c = first + (k + 1) * cols + s
                self.triangle(a, a + 1, c + 1)
                self.triangle(a, c + 1, c)

    def asset(self, name):
        r = lambda x: round(x, 4)
        return {"type": "Mesh", "name": name,
                "positions": [[r(x) for x in p] for p in self.p],
                "normals": [[r(x) for x in n] for n in self.n],
                "colors": self.c, "triangles": self.t}


# The head is a sphere about 0.6 wide whose top lies just above the hat slot; hats sit on it
# from y = -0.12 (their rim) upwards, a cap's peak reaching out to the front (+z, where
# characters look).
HEAD_R = 0.32


def dome(b, color, radius=HEAD_R, height=0.22, y0=-0.12, rings=7):
    prof = [(radius * math.cos(a / rings * math.pi / 2), y0 + height * math.sin(a / rings * math.pi / 2))
            for a in range(rings + 1)]
    prof[-1] = (0.0001, prof[-1][1])
    b.lathe(prof, color)


def hat_cap(main, brim):
    b = MeshBuilder()
    dome(b, main)
    b.disc(0.0, -0.115, False, main)
    # The peak: a flat half disc out to the front.
    n = 12
    top, bot = [], []
    for s in range(n + 1):
        phi = math.pi * s / n
        x, z = 0.3 * math.cos(phi), 0.2 + 0.22 * math.sin(phi)
        top.append(b.vertex((x, -0.1, z), (0, 1, 0), brim))
        bot.append(b.vertex((x, -0.12, z), (0, -1, 0), brim))
    ct = b.vertex((0, -0.1, 0.2), (0, 1, 0), brim)
    cb = b.vertex((0, -0.12, 0.2), (0, -1, 0), brim)
    for s in range(n):
        b.triangle(ct, top[s], top[s + 1])
        b.triangle(cb, bot[s], bot[s + 1])
    b.sphere(0.03, (0, 0.1, 0), brim)
    return b


def hat_beanie(main, band, pom):
    b = MeshBuilder()
    dome(b, main, height=0.26)
    b.lathe([(0.335, -0.16), (0.34, -0.1), (0.335, -0.04)], band)
    b.sphere(0.07, (0, 0.15, 0), pom)
    return b


def hat_top(main, band):
    b = MeshBuilder()
    b.lathe([(0.5, -0.12), (0.5, -0.1)], main)
    b.disc(0.5, -0.1, True, main)
    b.disc(0.5, -0.12, False, main)
    b.lathe([(0.26, -0.1), (0.26, 0.0)], band)
    b.lathe([(0.255, 0.0), (0.25, 0.36)], main)
    b.disc(0.25, 0.36, True, main)
    return b


def hat_cowboy(main, band):
    b = MeshBuilder()
    b.lathe([(0.56, -0.04), (0.5, -0.1), (0.3, -0.1)], main)
    b.lathe([(0.56, -0.04), (0.5, -0.12), (0.3, -0.12)], main)
    b.lathe([(0.3, -0.1), (0.3, -0.04)], band)
    b.lathe([(0.3, -0.04), (0.27, 0.14), (0.18, 0.2), (0.0001, 0.17)], main)
    return b


def hat_party(main, dots):
    b = MeshBuilder()
    b.cone(0.24, 0.5, (0, -0.1, 0), main)
    b.sphere(0.06, (0, 0.42, 0), dots)
    b.torus(0.24, 0.03, -0.1, dots)
    return b


def hat_beret(main):
    b = MeshBuilder()
    b.lathe([(0.32, -0.08), (0.42, -0.02), (0.38, 0.06), (0.0001, 0.1)], main)
    b.disc(0.32, -0.08, False, main)
    b.sphere(0.03, (0, 0.11, 0), main)
    return b


def hat_headband(main):
    b = MeshBuilder()
    b.lathe([(0.34, -0.14), (0.345, -0.08), (0.34, -0.02)], main)
    b.lathe([(0.3, -0.14), (0.305, -0.02)], main)
    return b


def hat_bucket(main, band):
    b = MeshBuilder()
    b.lathe([(0.44, -0.2), (0.34, -0.1)], main)
    b.lathe([(0.34, -0.1), (0.33, -0.04)], band)
    b.lathe([(0.33, -0.04), (0.29, 0.12), (0.0001, 0.14)], main)
    return b


def hat_crown(gold, gem):
    b = MeshBuilder()
    b.lathe([(0.3, -0.12), (0.31, 0.02)], gold)
    b.lathe([(0.28, -0.12), (0.29, 0.02)], gold)
    for k in range(6):
        a = k / 6 * 2 * math.pi
        b.cone(0.07, 0.16, (0.3 * math.cos(a), 0.0, 0.3 * math.sin(a)), gold)
        b.sphere(0.035, (0.305 * math.cos(a), -0.05, 0.305 * math.sin(a)), gem)
    return b


def hat_viking(helmet, horn):
    b = MeshBuilder()
    dome(b, helmet, height=0.25)
    b.torus(0.32, 0.03, -0.11, helmet)
    for side in (-1, 1):
        b.cone(0.07, 0.3, (side * 0.26, -0.0, 0.0), horn, tilt=(side * 0.9, 0.0))
    return b


def hat_halo(gold):
    b = MeshBuilder()
    b.torus(0.25, 0.035, 0.25, gold, sides=10)
    return b


def hat_propeller(main, blade):
    b = MeshBuilder()
    dome(b, main)
    b.lathe([(0.015, 0.1), (0.015, 0.18)], blade)
    b.box((0, 0.18, 0), (0.5, 0.02, 0.08), blade)
    b.box((0, 0.18, 0), (0.08, 0.02, 0.5), blade)
    return b


def hat_wizard(main, star):
    b = MeshBuilder()
    b.lathe([(0.48, -0.1), (0.48, -0.12)], main)
    b.disc(0.48, -0.1, True, main)
    b.disc(0.48, -0.12, False, main)
    b.cone(0.27, 0.6, (0, -0.1, 0), main, tilt=(0.0, -0.35))
    b.sphere(0.05, (0, 0.15, 0.27), star)
    return b


def hat_fez(main, tassel):
    b = MeshBuilder()
    b.lathe([(0.3, -0.12), (0.25, 0.14), (0.0001, 0.14)], main)
    b.lathe([(0.01, 0.14), (0.01, 0.2)], tassel)
    b.sphere(0.04, (0.1, 0.05, 0.18), tassel)
    return b


def hat_bunny(main, inner):
    b = MeshBuilder()
    b.torus(0.31, 0.025, -0.04, main)
    for side in (-1, 1):
        b.sphere(0.07, (side * 0.12, 0.22, 0), main, scale=(0.8, 3.2, 0.45))
        b.sphere(0.05, (side * 0.12, 0.22, 0.025), inner, scale=(0.7, 3.0, 0.4))
    return b


def hat_chef(white):
    b = MeshBuilder()
    b.lathe([(0.3, -0.12), (0.3, 0.04)], white)
    b.sphere(0.2, (0, 0.12, 0), white, scale=(1.7, 1.2, 1.7))
    return b


def hat_devil(horn, band):
    b = MeshBuilder()
    b.torus(0.31, 0.025, -0.06, band)
    for side in (-1, 1):
        b.cone(0.06, 0.22, (side * 0.16, -0.04, 0.05), horn, tilt=(side * 0.4, 0.1))
    return b


# ---- the catalogue --------------------------------------------------------------------------

# name, item type, drop level, pattern (None: the material's own ball), trail colour
BALLS = [
    ("SuperBasic", "Standart", 0, None, "#ffffff"),
    ("BallRed", "Standart", 0, ball_classic("#f4f4f4", "#d03a30"), "#ff6a5a"),
    ("BallBlue", "Standart", 0, ball_classic("#f4f4f4", "#2a5fd0"), "#6aa0ff"),
    ("BallGreen", "Standart", 0, ball_classic("#f4f4f4", "#2f9e44"), "#7be07b"),
    ("BallNight", "Standart", 0, ball_classic("#262a35", "#f0c030", "#101010"), "#f0d060"),
    ("BallBeach", "Standart", 0, ball_segments(["#e94040", "#ffffff", "#3a7be0", "#ffd23a", "#ffffff", "#40b060"]), "#ffe9a0"),
    ("BallStripe", "Standart", 0, ball_bands(["#ffffff", "#e05020", "#ffffff"], 3), "#ff9a50"),
    ("BallRings", "Standart", 0, ball_bands(["#1f4fbf", "#ffffff"], 8), "#9ac0ff"),
    ("BallDots", "Standart", 0, ball_dots("#ffe040", "#e03070"), "#ff80b0"),
    ("BallTennis", "Standart", 0, ball_seam("#c8e830", "#ffffff"), "#e8ff80"),
    ("BallChecker", "Standart", 0, ball_checker("#ffffff", "#202020"), "#c0c0c0"),
    ("BallHalves", "Standart", 0, ball_halves("#e03030", "#f8f8f8"), "#ff8080"),
    ("BallStars", "Rare", 0, ball_stars("#1c2e80", "#ffd040"), "#ffe070"),
    ("BallSwirl", "Rare", 0, ball_swirl("#ff4fa0", "#ffffff"), "#ff9ad0"),
    ("BallPlanet", "Rare", 0, ball_planet("#3aa040", "#2060c0"), "#80c0ff"),
    ("BallGold", "Rare", 0, ball_classic("#ffd24a", "#b07810", "#805000"), "#ffd24a"),
    ("BallMelon", "Rare", 0, ball_melon("#2f8f3a", "#9fe070", "#ff5060"), "#a0ff80"),
    ("BallSunset", "Rare", 0, ball_gradient("#ff5a30", "#ffe060"), "#ffa040"),
    ("BallFire", "Prize_Kick", 2, ball_flames("#202020", "#ff6a10", "#ffd030"), "#ff8020"),
    ("BallIce", "Prize_Kick", 3, ball_classic("#dff4ff", "#60b8f0", "#90c8e8"), "#b0e8ff"),
    ("BallEye", "Prize_Kick", 4, ball_eye("#ffffff", "#30a0e0"), "#ffffff"),
    ("BallGalaxy", "Prize_Kick", 5, ball_swirl("#2a1050", "#8040d0", 5), "#b080ff"),
    ("BallRainbow", "Prize_Kick", 6, ball_segments(["#e03030", "#ff9a20", "#ffe030", "#40c040", "#3080e0", "#8040c0"]), "#ffffff"),
    ("BallLava", "Prize_Kick", 8, ball_dots("#401010", "#ff5010"), "#ff6020"),
    ("BallMint", "Prize_Kick", 10, ball_stars("#a0f0d0", "#ffffff"), "#c0ffe8"),
    ("BallZebra", "Prize_Kick", 12, ball_bands(["#101010", "#ffffff"], 12), "#ffffff"),
    ("BallDiamond", "Prize_Kick", 15, ball_checker("#80e0ff", "#ffffff", 10), "#c0f4ff"),
]

# name, item type, pattern, tint
SHIRTS = [
    ("SuperBasic", "Standart", None, "#2f7fe0"),
    ("ShirtRed", "Standart", shirt_plain("#d8392f"), "#ffffff"),
    ("ShirtGreen", "Standart", shirt_plain("#2f9e44"), "#ffffff"),
    ("ShirtYellow", "Standart", shirt_plain("#f2c230"), "#ffffff"),
    ("ShirtPurple", "Standart", shirt_plain("#7a3fc0"), "#ffffff"),
    ("ShirtOrange", "Standart", shirt_plain("#f0801f"), "#ffffff"),
    ("ShirtBlack", "Standart", shirt_collar("#2a2a30", "#f0c030"), "#ffffff"),
    ("ShirtWhite", "Standart", shirt_collar("#f4f4f4", "#2f7fe0"), "#ffffff"),
    ("ShirtSky", "Standart", shirt_band("#7ac4f0", "#ffffff"), "#ffffff"),
    ("ShirtPink", "Standart", shirt_plain("#f070b0"), "#ffffff"),
    ("ShirtNavy", "Standart", shirt_pinstripes("#1f2f60", "#ffffff"), "#ffffff"),
    ("ShirtTeal", "Standart", shirt_band("#20a0a0", "#f4f4f4", 0.45), "#ffffff"),
    ("ShirtAurelia", "Rare", shirt_stripes("#f2c230", "#1f2f60"), "#ffffff"),
    ("ShirtBorealis", "Rare", shirt_hoops("#2fa0e0", "#ffffff"), "#ffffff"),
    ("ShirtCastoria", "Rare", shirt_halves("#c02020", "#f4f4f4"), "#ffffff"),
    ("ShirtDravonia", "Rare", shirt_sash("#1f7f3f", "#f4f4f4"), "#ffffff"),
    ("ShirtEstmark", "Rare", shirt_chevron("#f4f4f4", "#d0302a"), "#ffffff"),
    ("ShirtGradient", "Rare", shirt_gradient("#f05a30", "#f2c230"), "#ffffff"),
    ("ShirtStripes", "Prize_Kick", shirt_stripes("#d8392f", "#ffffff"), "#ffffff"),
    ("ShirtHoops", "Prize_Kick", shirt_hoops("#2f9e44", "#ffffff"), "#ffffff"),
    ("ShirtSash", "Prize_Kick", shirt_sash("#f4f4f4", "#d8392f"), "#ffffff"),
    ("ShirtHalves", "Prize_Kick", shirt_halves("#1f4fbf", "#f2c230"), "#ffffff"),
    ("ShirtCheckers", "Prize_Kick", shirt_checkers("#d8392f", "#f4f4f4"), "#ffffff"),
    ("ShirtZigzag", "Prize_Kick", shirt_zigzag("#7a3fc0", "#f2c230"), "#ffffff"),
    ("ShirtDiamonds", "Prize_Kick", shirt_diamonds("#202030", "#20c0c0"), "#ffffff"),
    ("ShirtFlames", "Prize_Kick", shirt_flames("#202020", "#ff6a10", "#ffd030"), "#ffffff"),
    ("ShirtGalaxy", "Prize_Kick", shirt_galaxy("#201040", "#ffffff"), "#ffffff"),
]

# name, item type, drop level, mesh maker (None: no hat), height inside a shop button
HATS = [
    ("SuperBasic", "Standart", 0, None, 0),
    ("HatCap", "Standart", 0, lambda: hat_cap("#d8392f", "#f4f4f4"), 10),
    ("HatBeanie", "Standart", 0, lambda: hat_beanie("#2f7fe0", "#f4f4f4", "#f2c230"), 10),
    ("HatHeadband", "Standart", 0, lambda: hat_headband("#f070b0"), 5),
    ("HatBucket", "Standart", 0, lambda: hat_bucket("#c8b070", "#6a5030"), 10),
    ("HatBeret", "Standart", 0, lambda: hat_beret("#c02030"), 5),
    ("HatParty", "Standart", 0, lambda: hat_party("#7a3fc0", "#f2c230"), 20),
    ("HatCowboy", "Rare", 0, lambda: hat_cowboy("#8a5a2a", "#2a2a2a"), 10),
    ("HatTop", "Rare", 0, lambda: hat_top("#202024", "#d8392f"), 20),
    ("HatCrown", "Prize_Kick_Cash", 2, lambda: hat_crown("#ffc830", "#e02040"), 10),
    ("HatViking", "Prize_Kick_Cash", 3, lambda: hat_viking("#9aa0a8", "#f4ead0"), 15),
    ("HatHalo", "Prize_Kick_Cash", 4, lambda: hat_halo("#ffe060"), 20),
    ("HatPropeller", "Prize_Kick_Cash", 5, lambda: hat_propeller("#2f9e44", "#f2c230"), 10),
    ("HatWizard", "Prize_Kick_Cash", 6, lambda: hat_wizard("#3040a0", "#ffe060"), 25),
    ("HatFez", "Prize_Kick_Cash", 8, lambda: hat_fez("#c02020", "#202020"), 10),
    ("HatBunny", "Prize_Kick_Cash", 10, lambda: hat_bunny("#f4f4f4", "#f8b0c8"), 25),
    ("HatChef", "Prize_Kick_Cash", 12, lambda: hat_chef("#f8f8f8"), 20),
    ("HatDevil", "Prize_Kick_Cash", 15, lambda: hat_devil("#d02020", "#302020"), 10),
]


def asset_name(prefix, key):
    """Asset names are unique across kinds; the keys of the default skins are not."""
    return prefix + key if key == "SuperBasic" else key


def trail(color):
    return {"colorKeys": [[0, color], [1, color]], "alphaKeys": [[0, 0.9], [1, 0]]}


def main():
    os.makedirs(ASSETS, exist_ok=True)
    os.makedirs(TEXTURES, exist_ok=True)
    materials = [
        {"type": "Material", "name": "SkinHat", "color": "#ffffff", "rim": 0.35},
    ]

    balls = []
    for name, kind, drop, pattern, trail_color in BALLS:
        skin = {"type": "BallSkin", "name": asset_name("Ball", name), "key": name, "mesh": "sphere", "material": "Ball",
                "itemType": kind, "dropLevel": drop, "trailMaterial": "BallTrail",
                "trailColor": trail(trail_color)}
        if pattern:
            write_png(os.path.join(TEXTURES, name + ".png"), 128, 64, pattern)
            skin["texture"] = "skins/" + name
        balls.append(skin)

    shirts = []
    for name, kind, pattern, tint in SHIRTS:
        skin = {"type": "ShirtSkin", "name": asset_name("Shirt", name), "key": name, "material": "CharacterShirt",
                "color": tint, "itemType": kind}
        texture = asset_name("Shirt", name)
        write_png(os.path.join(TEXTURES, texture + ".png"), 32, 32, pattern or shirt_plain("#ffffff"))
        skin["texture"] = "skins/" + texture
        shirts.append(skin)

    hats, meshes = [], []
    for name, kind, drop, make, offset in HATS:
        skin = {"type": "HatSkin", "name": asset_name("Hat", name), "key": name, "itemType": kind, "dropLevel": drop,
                "shopOffsetPos": offset}
        if make:
            meshes.append(make().asset(name + "Mesh"))
            skin.update({"mesh": name + "Mesh", "material": "SkinHat", "texture": "white"})
        hats.append(skin)

    def dump(file, assets):
        with open(os.path.join(ASSETS, file), "w") as f:
            json.dump({"assets": assets}, f, indent=1)
            f.write("\n")

    dump("materials.json", materials)
    dump("ball_skins.json", balls)
    dump("shirt_skins.json", shirts)
    dump("hat_skins.json", hats)
    # Meshes are long number lists: one line per asset keeps the file readable.
    with open(os.path.join(ASSETS, "hat_meshes.json"), "w") as f:
        f.write('{"assets": [\n')
        f.write(",\n".join(json.dumps(m, separators=(",", ":")) for m in meshes))
        f.write("\n]}\n")

    with open(SCENE) as f:
        scene = json.load(f)
    for obj in scene["objects"]:
        if obj.get("name") == "ResourceManager":
            for comp in obj["components"]:
                if comp.get("type") == "ResourceManager":
                    comp["ballSkins"] = [asset_name("Ball", b[0]) for b in BALLS]
                    comp["shirtSkins"] = [asset_name("Shirt", s[0]) for s in SHIRTS]
                    comp["hatSkins"] = [asset_name("Hat", h[0]) for h in HATS]
    with open(SCENE, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
