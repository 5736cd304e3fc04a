#!/usr/bin/env python3
"""Generates src/chart/signtables_data.cpp: the sun-sign date-boundary tables, one per 50-year span
of birth years from 1600 to 2199.

Method
------
* Apparent tropical longitude of the sun: the low-accuracy solar theory of J. Meeus, "Astronomical
  Algorithms" (2nd ed., ch. 25: mean longitude, equation of the centre, aberration and the main
  nutation term). Good to about 0.01 degree over these centuries, far below the one-day grid.
  Time is taken as TT = UT (Delta T is a few minutes at most here).
* Ayanamsa: A(T) = A0 + p(T), p the general precession in longitude since J2000
  (5028.796195" T + 1.1054348" T^2, T in Julian centuries), A0 the ayanamsa at J2000, fitted below.
  Sidereal longitude = apparent longitude - A(T).
* A day belongs to the sign the sidereal sun occupies at 12:00 UT of that day; the first day of a
  sign in a year is the first day whose noon lies past the ingress.
* A span's table is the table of its middle year (first year + 25). Sign s ends the day before
  sign s+1 begins, so every table covers the year without gap or overlap (sign 9 runs from its
  December ingress over the turn of the year; 29 February always falls inside sign 11).
* A0 is fitted so that this whole procedure reproduces the two reference spans (1900-1949,
  1950-1999): the first day of each sign is a step function of A0, so the score (boundaries
  matched, then worst and total difference in days) is evaluated on every piece between the
  step points, and A0 is the centre of the best stretch.

The reference spans are written as given, never the computed ones. The script prints how closely
the method reproduces them and writes the C++ file (or, with --check, compares it with the
committed one).

Standard library only.
"""

import argparse
import bisect
import datetime
import math
import os
import sys

FIRST_YEAR, LAST_YEAR, SPAN = 1600, 2199, 50
REFERENCE_HOUR_UT = 12.0
MIDDLE_OFFSET = 25          # the span's representative year: first year + 25
A0_SEARCH = (19.0, 27.0)    # degrees, range searched for the ayanamsa at J2000

# The reference tables: first (day, month) of signs 1..12 (sign 9 starts in December).
REFERENCE = {
    1900: [(12, 4), (13, 5), (13, 6), (14, 7), (15, 8), (15, 9),
           (15, 10), (14, 11), (14, 12), (12, 1), (11, 2), (12, 3)],
    1950: [(13, 4), (13, 5), (14, 6), (15, 7), (15, 8), (15, 9),
           (16, 10), (15, 11), (15, 12), (13, 1), (11, 2), (13, 3)],
}

JD_ORDINAL_MIDNIGHT = 1721424.5   # JD at 0h UT of proleptic Gregorian ordinal 0
J2000 = 2451545.0


def sidereal_unwrapped(jd, a0):
    """Sidereal longitude of the sun in degrees, not reduced modulo 360 (increases with time)."""
    t = (jd - J2000) / 36525.0
    l0 = 280.46646 + 36000.76983 * t + 0.0003032 * t * t
    m = math.radians(357.52911 + 35999.05029 * t - 0.0001537 * t * t)
    c = ((1.914602 - 0.004817 * t - 0.000014 * t * t) * math.sin(m)
         + (0.019993 - 0.000101 * t) * math.sin(2 * m)
         + 0.000289 * math.sin(3 * m))
    omega = math.radians(125.04 - 1934.136 * t)
    apparent = l0 + c - 0.00569 - 0.00478 * math.sin(omega)
    precession = (5028.796195 * t + 1.1054348 * t * t) / 3600.0
    return apparent - precession - a0


class Year:
    """Sun positions at the reference hour for the days around one calendar year (with A0 = 0)."""

    def __init__(self, year):
        self.year = year
        first = datetime.date(year - 1, 11, 1).toordinal()
        last = datetime.date(year + 1, 3, 1).toordinal()
        self.ordinals = list(range(first, last))
        self.lon = [sidereal_unwrapped(o + JD_ORDINAL_MIDNIGHT + REFERENCE_HOUR_UT / 24.0, 0.0)
                    for o in self.ordinals]
        # Crossings of a multiple of 30 degrees that may fall in this year for any A0 searched.
        self.crossings = range(math.floor((self.lon[0] - A0_SEARCH[1]) / 30.0),
                               math.ceil((self.lon[-1] - A0_SEARCH[0]) / 30.0) + 1)

    def first_days(self, a0):
        """First (day, month) of signs 1..12 in this year for ayanamsa constant a0."""
        found = {}
        for n in self.crossings:
            i = bisect.bisect_left(self.lon, 30.0 * n + a0)
            if 0 < i < len(self.lon):
                d = datetime.date.fromordinal(self.ordinals[i])
                if d.year == self.year:
                    found[n % 12 + 1] = (d.day, d.month)
        if sorted(found) != list(range(1, 13)):
            raise RuntimeError(f"year {self.year}: not every sign begins in the year")
        return [found[s] for s in range(1, 13)]

    def step_points(self):
        """Values of A0 at which some first day changes."""
        pts = []
        for n in self.crossings:
            pts.extend(v - 30.0 * n for v in self.lon
                       if A0_SEARCH[0] < v - 30.0 * n < A0_SEARCH[1])
        return pts


def day_difference(a, b):
    """a - b in days, both (day, month) in a common year."""
    return (datetime.date(2001, a[1], a[0]) - datetime.date(2001, b[1], b[0])).days


def score(years, a0):
    diffs = []
    for first, year in years.items():
        diffs += [day_difference(c, g) for c, g in zip(year.first_days(a0), REFERENCE[first])]
    matched = sum(1 for d in diffs if d == 0)
    return (matched, -max(abs(d) for d in diffs), -sum(abs(d) for d in diffs))


def fit():
    years = {first: Year(first + MIDDLE_OFFSET) for first in REFERENCE}
    pts = sorted(set([A0_SEARCH[0], A0_SEARCH[1]] + [p for y in years.values() for p in y.step_points()]))
    pieces = [(lo, hi, score(years, (lo + hi) / 2.0)) for lo, hi in zip(pts, pts[1:]) if hi > lo]
    best = max(s for _, _, s in pieces)
    # Merge adjacent pieces of the best score and keep the widest stretch.
    stretches, current = [], None
    for lo, hi, s in pieces:
        if s == best:
            current = [current[0], hi] if current and current[1] == lo else [lo, hi]
            if not stretches or stretches[-1][0] != current[0]:
                stretches.append(current)
            else:
                stretches[-1] = current
        else:
            current = None
    lo, hi = max(stretches, key=lambda r: r[1] - r[0])
    return (lo + hi) / 2.0, lo, hi, years


def table_from_first_days(first_days):
    """Rows (firstDay, firstMonth, lastDay, lastMonth) of signs 1..12 from their first days."""
    rows = []
    for s in range(12):
        d, m = first_days[s]
        nd, nm = first_days[(s + 1) % 12]
        end = datetime.date(2001, nm, nd) - datetime.timedelta(days=1)
        if (nm, nd) == (3, 1):
            raise RuntimeError("a sign would begin on 1 March")
        rows.append((d, m, end.day, end.month))
    check_table(rows)
    return rows


def check_table(rows):
    """Every day of a leap year exactly once; each range spans two consecutive months."""
    owner = {}
    for s, (fd, fm, ld, lm) in enumerate(rows, start=1):
        if lm != fm % 12 + 1:
            raise RuntimeError(f"sign {s}: range {fd}/{fm}-{ld}/{lm} does not span two months")
        start = datetime.date(2000, fm, fd)
        end = datetime.date(2000 if lm > fm else 2001, lm, ld)
        d = start
        while d <= end:
            key = (d.month, d.day)
            if key in owner:
                raise RuntimeError(f"{d} in signs {owner[key]} and {s}")
            owner[key] = s
            d += datetime.timedelta(days=1)
    if len(owner) != 366:
        raise RuntimeError("a table leaves days out")


def table_sign(rows, day, month):
    for s, (fd, fm, ld, lm) in enumerate(rows, start=1):
        if s == 9:
            if (month, day) >= (fm, fd) or (month, day) <= (lm, ld):
                return s
        elif (fm, fd) <= (month, day) <= (lm, ld):
            return s
    raise RuntimeError(f"no sign for {day}/{month}")


def agreement(first, last, rows, a0):
    """Days of the span's years whose table sign equals the sign of the sun at the reference hour."""
    good = days = 0
    for o in range(datetime.date(first, 1, 1).toordinal(), datetime.date(last, 12, 31).toordinal() + 1):
        d = datetime.date.fromordinal(o)
        lon = sidereal_unwrapped(o + JD_ORDINAL_MIDNIGHT + REFERENCE_HOUR_UT / 24.0, a0)
        good += table_sign(rows, d.day, d.month) == int(lon % 360.0 // 30.0) + 1
        days += 1
    return good, days


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    ap.add_argument("--output", default=os.path.join(root, "src", "chart", "signtables_data.cpp"))
    ap.add_argument("--check", action="store_true", help="compare with the file instead of writing it")
    args = ap.parse_args()

    a0, lo, hi, ref_years = fit()
    matched, worst, total = score(ref_years, a0)
    print(f"ayanamsa at J2000: {a0:.4f} deg (best stretch {lo:.4f} .. {hi:.4f}), "
          f"day's sign taken at {REFERENCE_HOUR_UT:g}h UT, table of year first + {MIDDLE_OFFSET}")
    for first, year in ref_years.items():
        diffs = [day_difference(c, g) for c, g in zip(year.first_days(a0), REFERENCE[first])]
        print(f"  {first}-{first + SPAN - 1}: {sum(1 for d in diffs if d == 0)}/12 boundaries match, "
              f"worst difference {max(abs(d) for d in diffs)} day(s)  {diffs}")
    print(f"  total: {matched}/24 boundaries match, worst difference {-worst} day(s)")

    spans = []
    for first in range(FIRST_YEAR, LAST_YEAR + 1, SPAN):
        if first in REFERENCE:
            rows, origin = table_from_first_days(REFERENCE[first]), "reference table"
        else:
            rows = table_from_first_days(Year(first + MIDDLE_OFFSET).first_days(a0))
            origin = f"computed for {first + MIDDLE_OFFSET}"
        spans.append((first, first + SPAN - 1, rows, origin))

    print("days of each span whose table sign is the sun's sign at the reference hour that day:")
    for first, last, rows, origin in spans:
        good, days = agreement(first, last, rows, a0)
        print(f"  {first}-{last}: {good}/{days} ({100.0 * good / days:.1f}%), {origin}")

    out = [
        "// Generated by tools/gen_signtables.py; do not edit by hand.",
        f"// Sidereal sun: ayanamsa {a0:.4f} deg at J2000 plus general precession; a day takes the sign",
        f"// of the sun at {REFERENCE_HOUR_UT:g}h UT; each span uses the ingress days of its year first + {MIDDLE_OFFSET}.",
        '#include "chart/signtables.h"',
        "",
        "namespace signtables {",
        "",
        "const Span kSpans[] = {",
    ]
    for first, last, rows, origin in spans:
        out.append(f"    // {first}-{last}: {origin}")
        out.append(f"    {{{first}, {last}, {{{{0, 0, 0, 0}},")
        for s, (fd, fm, ld, lm) in enumerate(rows, start=1):
            sep = "}}," if s == 12 else ","
            out.append(f"        {{{fd}, {fm}, {ld}, {lm}}}{sep}")
    out += [
        "};",
        "",
        "const int kSpanCount = int(sizeof(kSpans) / sizeof(kSpans[0]));",
        "",
        "} // namespace signtables",
        "",
    ]
    text = "\n".join(out)

    if args.check:
        try:
            with open(args.output, encoding="utf-8") as f:
                same = f.read() == text
        except OSError:
            same = False
        print(f"{args.output}: {'up to date' if same else 'DIFFERS'}")
        return 0 if same else 1
    with open(args.output, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    print(f"wrote {args.output}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
