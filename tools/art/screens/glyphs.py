"""Letter outlines from a TrueType font, as paths, so lettering is drawn as shapes (the engine's
rasteriser draws no SVG text).

Reads only what outlines need: cmap (format 4), loca, glyf (simple glyphs) and the advance widths.
"""

import struct

from svg import Path


class Font:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        self.tables = {}
        count = struct.unpack_from(">H", self.data, 4)[0]
        for i in range(count):
            tag, _, offset, length = struct.unpack_from(">4sIII", self.data, 12 + 16 * i)
            self.tables[tag.decode("latin-1")] = (offset, length)
        head = self.tables["head"][0]
        self.units_per_em = struct.unpack_from(">H", self.data, head + 18)[0]
        self.long_loca = struct.unpack_from(">h", self.data, head + 50)[0] == 1
        self.glyph_count = struct.unpack_from(">H", self.data, self.tables["maxp"][0] + 4)[0]
        self.metric_count = struct.unpack_from(">H", self.data, self.tables["hhea"][0] + 34)[0]
        self.cmap = self._read_cmap()

    def _read_cmap(self):
        base = self.tables["cmap"][0]
        count = struct.unpack_from(">H", self.data, base + 2)[0]
        for i in range(count):
            platform, encoding, offset = struct.unpack_from(">HHI", self.data, base + 4 + 8 * i)
            sub = base + offset
            if (platform, encoding) in ((3, 1), (0, 3)) and struct.unpack_from(">H", self.data, sub)[0] == 4:
                return self._read_format4(sub)
        raise SystemExit("font has no Unicode BMP character map")

    def _read_format4(self, sub):
        segs = struct.unpack_from(">H", self.data, sub + 6)[0] // 2
        ends = struct.unpack_from(">%dH" % segs, self.data, sub + 14)
        starts = struct.unpack_from(">%dH" % segs, self.data, sub + 16 + 2 * segs)
        deltas = struct.unpack_from(">%dh" % segs, self.data, sub + 16 + 4 * segs)
        range_at = sub + 16 + 6 * segs
        ranges = struct.unpack_from(">%dH" % segs, self.data, range_at)
        table = {}
        for i in range(segs):
            for code in range(starts[i], ends[i] + 1):
                if code == 0xFFFF:
                    continue
                if ranges[i] == 0:
                    glyph = (code + deltas[i]) & 0xFFFF
                else:
                    at = range_at + 2 * i + ranges[i] + 2 * (code - starts[i])
                    glyph = struct.unpack_from(">H", self.data, at)[0]
                    glyph = (glyph + deltas[i]) & 0xFFFF if glyph else 0
                table[code] = glyph
        return table

    def advance(self, glyph):
        hmtx = self.tables["hmtx"][0]
        return struct.unpack_from(">H", self.data, hmtx + 4 * min(glyph, self.metric_count - 1))[0]

    def _glyph_span(self, glyph):
        loca = self.tables["loca"][0]
        if self.long_loca:
            a, b = struct.unpack_from(">II", self.data, loca + 4 * glyph)
        else:
            a, b = (2 * v for v in struct.unpack_from(">HH", self.data, loca + 2 * glyph))
        return self.tables["glyf"][0] + a, b - a

    def contours(self, char):
        """The outline of a character: a list of contours, each a list of (x, y, on_curve) in font
        units with y up."""
        glyph = self.cmap.get(ord(char), 0)
        at, length = self._glyph_span(glyph)
        if length == 0:
            return []
        n = struct.unpack_from(">h", self.data, at)[0]
        if n < 0:
            raise SystemExit("glyph for %r is composite; only simple glyphs are supported" % char)
        ends = struct.unpack_from(">%dH" % n, self.data, at + 10)
        points = ends[-1] + 1
        p = at + 10 + 2 * n
        p += 2 + struct.unpack_from(">H", self.data, p)[0]  # skip the hinting instructions
        flags = []
        while len(flags) < points:
            f = self.data[p]
            p += 1
            flags.append(f)
            if f & 8:
                flags.extend([f] * self.data[p])
                p += 1
        coords = []
        for short_bit, same_bit in ((2, 16), (4, 32)):
            value, out = 0, []
            for f in flags:
                if f & short_bit:
                    d = self.data[p]
                    p += 1
                    value += d if f & same_bit else -d
                elif not f & same_bit:
                    value += struct.unpack_from(">h", self.data, p)[0]
                    p += 2
                out.append(value)
            coords.append(out)
        result, start = [], 0
        for end in ends:
            result.append([(coords[0][i], coords[1][i], bool(flags[i] & 1)) for i in range(start, end + 1)])
            start = end + 1
        return result


def outline(font, char, size, x, baseline):
    """The character as a Path: its em scaled to `size` user units, its origin at (x, baseline),
    y down. Returns (path, advance in user units)."""
    s = size / font.units_per_em
    path = Path()

    def at(pt):
        return x + pt[0] * s, baseline - pt[1] * s

    for contour in font.contours(char):
        # Start on a point on the curve; between two off-curve points lies an implied one.
        pts = contour
        first_on = next((i for i, p in enumerate(pts) if p[2]), None)
        if first_on is None:
            a, b = pts[0], pts[1]
            pts = [((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, True)] + pts[1:] + [pts[0]]
            first_on = 0
        pts = pts[first_on:] + pts[:first_on]
        path.M(*at(pts[0]))
        control = None
        for p in pts[1:] + [pts[0]]:
            if p[2]:
                if control is None:
                    path.L(*at(p))
                else:
                    path.Q(*at(control), *at(p))
                    control = None
            else:
                if control is not None:
                    mid = ((control[0] + p[0]) / 2, (control[1] + p[1]) / 2)
                    path.Q(*at(control), *at(mid))
                control = p
        path.Z()
    glyph = font.cmap.get(ord(char), 0)
    return path, font.advance(glyph) * s
