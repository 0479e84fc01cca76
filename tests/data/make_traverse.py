#!/usr/bin/python3
"""Writes the closed-traverse jobs of the reduction tests: the observations an instrument records from a
chosen geometry (face pairs with a collimation and an index error, backsights to known points, side
shots) beside the coordinates it computes. GSI-16 (gsi/, words 81 to 83 on every shot) once with angles
in degrees, minutes and seconds, once in gon and once in mil; Nikon RAW (nikon/, the computed points as
CC records after the observations) in every angle unit, both coordinate orders, metres and both feet,
vertical angles from the zenith and from the horizon. Run it from this folder to write them again."""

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
    with open("gsi/closed_traverse_%s.gsi" % units, "w") as out:
        out.write("\r\n".join(lines) + "\r\n")


# Nikon RAW: file name, angle unit word, degrees to the unit (None: packed DDD.MMSS), distance unit
# word, metres per unit, vertical angles from the horizon, coordinate order.
NIKON_JOBS = [
    ("dms_nez_metres", "DDDMMSS", None, "Metres", 1.0, False, "NEZ"),
    ("gon_enz_feet_horizon", "Gons", 400.0 / 360.0, "Feet", 0.3048, True, "ENZ"),
    ("mil_nez_usfeet", "Mils", 6400.0 / 360.0, "US Feet", 1200.0 / 3937.0, False, "NEZ"),
    ("degrees_enz_metres", "Dec.Degrees", 1.0, "Metres", 1.0, False, "ENZ"),
]


def nikon_angle(degrees, per_degree):
    if per_degree is not None:
        return "%.5f" % (degrees * per_degree)
    sign = "-" if degrees < 0 else ""
    tenths = round(abs(degrees) * 36000.0)
    d, rest = divmod(tenths, 36000)
    m, s = divmod(rest, 600)
    return "%s%d.%02d%02d%d" % (sign, d, m, s // 10, s % 10)


def write_nikon(job):
    name, angle_word, per_degree, distance_word, metres, horizon, order = job

    def length(value):
        return "%.4f" % (value / metres)

    def coordinates(point):
        n, e, h = POINTS[point]
        first, second = (e, n) if order == "ENZ" else (n, e)
        return "%s,%s,%s" % (length(first), length(second), length(h))

    lines = ["CO,Nikon RAW data format V2.00", "CO,TRAVERSE", "CO,Dist Units: " + distance_word,
             "CO,Angle Units: " + angle_word, "CO,Zero azimuth: North",
             "CO,Zero VA: " + ("Horizon" if horizon else "Zenith"), "CO,Coord Order: " + order,
             "UP,CP1,,%s,CP" % coordinates("CP1"), "UP,CP2,,%s,CP" % coordinates("CP2")]
    computed = []
    for station, hi, orientation, recorded, sights in SETUPS:
        backsight = sights[0][0]
        azimuth = sight_values(station, hi, backsight, sights[0][1])[0]
        lines.append("ST,%s,,%s,,%s,%s,%s" % (station, backsight, length(hi), nikon_angle(azimuth, per_degree),
                                              nikon_angle((azimuth - orientation) % 360.0, per_degree)))
        for index, (target, th, faces) in enumerate(sights):
            azimuth, zenith, slope = sight_values(station, hi, target, th)
            circle = azimuth - orientation
            readings = [(circle + COLLIMATION, zenith + INDEX)] if faces else [(circle, zenith)]
            if faces:
                readings.append((circle + 180.0 - COLLIMATION, 360.0 - zenith + INDEX))
            for face, (horizontal, vertical) in enumerate(readings):
                shown = 90.0 - vertical if horizon else vertical
                if horizon and shown < -90.0:
                    shown += 360.0
                kind = "F%d" % (face + 1) if faces else "SS"
                label = "" if index == 0 and face == 0 else target
                fields = [kind, label, length(th), length(slope), nikon_angle(horizontal % 360.0, per_degree),
                          nikon_angle(shown, per_degree), "10:00:00"]
                if kind == "SS":
                    fields.append("TREE")
                lines.append(",".join(fields))
            if target not in ("CP1", "CP2") and target not in computed:
                computed.append(target)
    lines += ["CC,%s,,%s," % (target, coordinates(target)) for target in computed]
    with open("nikon/closed_traverse_%s.raw" % name, "w") as out:
        out.write("\r\n".join(lines) + "\r\n")


for units in UNITS:
    write(units)
for job in NIKON_JOBS:
    write_nikon(job)
