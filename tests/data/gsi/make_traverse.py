#!/usr/bin/python3
"""Writes the closed-traverse GSI-16 jobs of the reduction tests: the observations an instrument
records from a chosen geometry (face pairs with a collimation and an index error, backsights to known
points, side shots) beside the coordinates it computes (words 81 to 83), once with angles in degrees,
minutes and seconds, once in gon and once in mil. Run it from this folder to write them again."""

import math

POINTS = {
    "CP1": (5000.000, 2000.000, 50.000),
    "CP2": (5120.000, 2085.000, 51.200),
    "T1": (5060.512, 2190.338, 52.410),
    "T2": (4950.125, 2230.774, 49.871),
    "T3": (4890.640, 2110.207, 48.995),
    "S1": (5031.207, 2061.554, 50.812),
    "S2": (5080.911, 2241.093, 53.377),
    "S3": (4977.450, 2268.021, 49.102),
    "S4": (4921.338, 2160.870, 48.014),
    "S5": (4925.019, 2049.732, 49.555),
}
# Station, instrument height, circle orientation, whether the set-up line gives the coordinates, and
# the sights: target, reflector height, both faces?
SETUPS = [
    ("CP1", 1.552, 37.1234, True, [("CP2", 1.500, True), ("T1", 1.500, True), ("S1", 1.300, False)]),
    ("T1", 1.601, 211.9876, True, [("CP1", 1.500, True), ("T2", 1.700, True), ("S2", 1.300, False)]),
    ("T2", 1.488, 95.5, False, [("T1", 1.700, True), ("T3", 1.500, True), ("S3", 2.000, False)]),
    ("T3", 1.530, 300.25, False, [("T2", 1.500, True), ("CP1", 1.500, True), ("S4", 1.300, False),
                                  ("S5", 1.300, False)]),
]
COLLIMATION = 10.0 / 3600.0  # degrees
INDEX = 15.0 / 3600.0

UNITS = {  # unit digit, units per degree, last place
    "dms": ("4", None, None),
    "gon": ("2", 400.0 / 360.0, 1e-5),
    "mil": ("5", 6400.0 / 360.0, 1e-4),
}


def word(index, unit, value_text, sign="+"):
    return "%02d..%s%s%s%s" % (index, "1" if index >= 84 else "0", unit, sign, value_text.rjust(16, "0"))


def angle_word(index, degrees, units):
    unit, per_degree, last_place = UNITS[units]
    degrees %= 360.0
    if per_degree is None:
        tenths = round(degrees * 36000.0)
        d, rest = divmod(tenths, 36000)
        m, s = divmod(rest, 600)
        text = "%d%02d%03d" % (d, m, s)
    else:
        text = "%d" % round(degrees * per_degree / last_place)
    return "%02d.32%s+%s" % (index, unit, text.rjust(16, "0"))


def length_word(index, meters):
    sign = "-" if meters < 0 else "+"
    return "%02d..%s6%s%s" % (index, "1" if index >= 84 else "0", sign, ("%d" % round(abs(meters) * 10000)).rjust(16, "0"))


def name_word(line, name):
    return "*11%04d+%s" % (line, name.rjust(16, "0"))


def sight_values(station, hi, target, th):
    n0, e0, h0 = POINTS[station]
    n1, e1, h1 = POINTS[target]
    dn, de = n1 - n0, e1 - e0
    horizontal = math.hypot(dn, de)
    vertical = (h1 + th) - (h0 + hi)
    azimuth = math.degrees(math.atan2(de, dn)) % 360.0
    zenith = math.degrees(math.atan2(horizontal, vertical))
    return azimuth, zenith, math.hypot(horizontal, vertical)


def write(units):
    lines = []
    for station, hi, orientation, recorded, sights in SETUPS:
        words = [name_word(len(lines) + 1, station)]
        if recorded:
            n, e, h = POINTS[station]
            words += [length_word(84, e), length_word(85, n), length_word(86, h)]
        words.append(length_word(88, hi))
        lines.append(" ".join(words))
        for target, th, faces in sights:
            azimuth, zenith, slope = sight_values(station, hi, target, th)
            circle = azimuth - orientation
            readings = [(circle + COLLIMATION, zenith + INDEX)] if faces else [(circle, zenith)]
            if faces:
                readings.append((circle + 180.0 - COLLIMATION, 360.0 - zenith + INDEX))
            n, e, h = POINTS[target]
            for horizontal, vertical in readings:
                lines.append(" ".join([
                    name_word(len(lines) + 1, target), angle_word(21, horizontal, units),
                    angle_word(22, vertical, units), length_word(31, slope), length_word(87, th),
                    length_word(81, e), length_word(82, n), length_word(83, h)]))
    with open("closed_traverse_%s.gsi" % units, "w") as out:
        out.write("\r\n".join(lines) + "\r\n")


for units in UNITS:
    write(units)
