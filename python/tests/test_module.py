"""The Python module datumwerk against the library's own answers, for every
kind of input it takes, its errors, and its release of the GIL.

Run by CTest with PYTHONPATH at the built module and the path of
working_day_oracle (WorkingDayCount and Deadline as a program) as argument.
"""
import ast
import datetime
import itertools
import os
import random
import re
import signal
import subprocess
import sys
import threading
import time
import unittest

import numpy as np
import pandas as pd

import datumwerk

ORACLE = os.environ.get("DATUMWERK_ORACLE", "")
EPOCH = 25569  # 01.01.1970 as a day number (day 0 = 30.12.1899)
FIRST_DAY, LAST_DAY = 1 - 693594, 2958465


# Some rows of the random ones are counted in a place, by its name or code.
PLACES = ["Augsburg", "DE-BY-A", "DE-BY-OMH", "DE-TH-MFL", "Sachsen mit Fronleichnam", "CH-FR-REF", "Bucheggberg"]


def oracle(rows, *options):
    """The library's answer for rows of (region or place, rules, start, end or n)."""
    text = "".join(f"{rules} {a} {b} {r}\n" for r, rules, a, b in rows)
    out = subprocess.run([ORACLE, *options], input=text, capture_output=True, text=True, check=True).stdout
    return out.split()


def random_rows(rng, count, near=0.8):
    """Spans mostly in 1990-2040 (all of them for near=1), some over centuries and at the calendar's ends,
    some reversed."""
    rows = []
    for _ in range(count):
        kind = rng.random()
        if kind < near:
            a, b = rng.randint(32874, 51500), rng.randint(32874, 51500)
        elif kind < 0.9:
            a, b = rng.randint(FIRST_DAY, LAST_DAY), rng.randint(FIRST_DAY, LAST_DAY)
        else:
            end = rng.choice((FIRST_DAY, LAST_DAY))
            a, b = end, end + rng.randint(0, 400) * (1 if end == FIRST_DAY else -1)
        if rng.random() < 0.9:
            a, b = min(a, b), max(a, b)
        where = rng.choice(PLACES) if rng.random() < 0.1 else rng.randint(1, 43)
        rows.append((where, rng.choice(("klassisch", "gesetzlich")), a, b))
    return rows


def as_dates(days):
    return np.asarray(days, dtype=np.int64) - EPOCH


class AgainstTheLibrary(unittest.TestCase):
    """Seeded random rows: the module's columns against WorkingDayCount and Deadline row by row."""

    SETTINGS = [
        {},
        {"woche": "Mo,Mi,Fr"},
        {"woche": "So-Do", "frei": "24.12.2026..31.12.2026,2027-05-07,01.01.1995..31.03.1995"},
        {"frei": "15.08.2025..20.08.2025,2000-01-01..2000-12-31"},
        # Recurring days off, one over the year's end, some on holidays.
        {"frei": "24.12.,31.12.,Rosenmontag,27.12...02.01.,01.05.,2010-06-01..2010-06-30"},
        # Half days, some on days off, holidays and weekends, and none at all.
        {"frei": "24.12.,2011-01-01..2011-12-31", "halb": "Gründonnerstag,24.12.,31.12.,2026-12-21..2027-01-08"},
        {"woche": "Mo-Sa", "halb": "Weiberfastnacht,30.04.,15.08."},
    ]

    def test_counts(self):
        rng = random.Random(25)
        # Few rows far apart are counted one by one, many close together from tables of the days (with
        # half days, twice as many: then the tables cost twice as much).
        for settings, (count, near) in itertools.product(self.SETTINGS, [(3000, 0.8), (40000, 1)]):
            count = count * 3 // 2 if "halb" in settings and near == 1 else count
            with self.subTest(rows=count, **settings):
                rows = random_rows(rng, count, near)
                regions, rules, starts, ends = zip(*rows)
                got = datumwerk.arbeitstage(as_dates(starts).astype("datetime64[D]"),
                                            as_dates(ends).astype("datetime64[D]"),
                                            np.array(regions, dtype=object), regeln=list(rules), **settings)
                options = [x for key, value in settings.items() for x in (f"--{key}", value)]
                if "halb" in settings:
                    self.assertEqual(got.dtype, np.float64)
                    self.assertEqual(got.tolist(), [float(x) for x in oracle(rows, *options)])
                else:
                    self.assertEqual(got.dtype, np.int64)
                    self.assertEqual(got.tolist(), [int(x) for x in oracle(rows, *options)])

    def test_counts_at_the_calendars_ends(self):
        # Many rows in the first or last two years come from tables too, whose recurring days stop there.
        rng = random.Random(27)
        for settings, end in itertools.product(self.SETTINGS, (FIRST_DAY, LAST_DAY)):
            with self.subTest(end=end, **settings):
                step = 1 if end == FIRST_DAY else -1
                rows = [(rng.choice((2, 5, "Augsburg", 43)), rng.choice(("klassisch", "gesetzlich")),
                         *sorted(end + step * rng.randint(0, 730) for _ in range(2))) for _ in range(2000)]
                regions, rules, starts, ends = zip(*rows)
                got = datumwerk.arbeitstage(np.array(starts), np.array(ends), list(regions), regeln=list(rules),
                                            **settings)
                options = [x for key, value in settings.items() for x in (f"--{key}", value)]
                self.assertEqual(got.tolist(), [float(x) for x in oracle(rows, *options)])

    def test_deadlines(self):
        rng = random.Random(26)
        # Deadlines count half days whole: frist takes none.
        for settings in [s for s in self.SETTINGS if "halb" not in s]:
            with self.subTest(**settings):
                rows = [(r, rules, a, rng.choice((0, 1, -1, 10, -250, 5000, rng.randint(-10**6, 10**6))))
                        for r, rules, a, _ in random_rows(rng, 2000)]
                regions, rules, starts, counts = zip(*rows)
                got = datumwerk.frist(as_dates(starts).astype("datetime64[D]"), np.array(counts), list(regions),
                                      regeln=np.array(rules), fehler="nan", **settings)
                options = [x for key, value in settings.items() for x in (f"--{key}", value)]
                expected = [np.datetime64("NaT") if x == "-" else np.datetime64(int(x) - EPOCH, "D")
                            for x in oracle(rows, "--frist", *options)]
                self.assertEqual(got.dtype, np.dtype("datetime64[D]"))
                np.testing.assert_array_equal(got, np.array(expected, dtype="datetime64[D]"))


class InputKinds(unittest.TestCase):
    """Every way of writing the same four spans gives the same counts."""

    STARTS = ["2025-01-01", "2014-03-15", "2008-05-01", "1999-12-31"]
    ENDS = ["2025-12-31", "2014-06-30", "2008-05-01", "2000-01-03"]
    REGIONS = [2, 18, 41, 1]

    @classmethod
    def setUpClass(cls):
        cls.expected = datumwerk.arbeitstage(np.array(cls.STARTS, dtype="datetime64[D]"),
                                             np.array(cls.ENDS, dtype="datetime64[D]"), np.array(cls.REGIONS))
        rows = [(r, "klassisch", int(np.datetime64(a, "D").astype(int)) + EPOCH,
                 int(np.datetime64(b, "D").astype(int)) + EPOCH) for r, a, b in zip(cls.REGIONS, cls.STARTS, cls.ENDS)]
        cls.library = [int(x) for x in oracle(rows)]

    def test_the_reference_is_the_library(self):
        self.assertEqual(self.expected.tolist(), self.library)

    def test_dates(self):
        def forms(texts):
            days = np.array(texts, dtype="datetime64[D]")
            dates = [datetime.date.fromisoformat(t) for t in texts]
            serials = [int(d.astype(int)) + EPOCH for d in days]
            return {
                "datetime64[D]": days,
                "datetime64[s]": days.astype("datetime64[s]") + np.timedelta64(13 * 3600, "s"),
                "pandas Series": pd.Series(pd.to_datetime(texts)),
                "pandas DatetimeIndex": pd.DatetimeIndex(texts),
                "zoned Series, wall-clock dates": pd.Series(pd.to_datetime(texts)).dt.tz_localize("Europe/Berlin"),
                "datetime.date list": dates,
                "datetime.datetime list": [datetime.datetime(d.year, d.month, d.day, 23, 59) for d in dates],
                "pandas Timestamps": [pd.Timestamp(t) for t in texts],
                "ISO text": texts,
                "German text": [d.strftime("%d.%m.%Y") for d in dates],
                "short German text": [f"{d.day}.{d.month}.{d.year}" for d in dates],
                "serial text": [str(s) for s in serials],
                "numpy str array": np.array(texts),
                "pandas string dtype": pd.Series(texts, dtype="string"),
                "int serials": np.array(serials),
                "uint serials": np.array(serials, dtype=np.uint32),
                "float serials, rounded half to even": np.array(serials, dtype=float) + 0.4,
                "numpy datetime64 scalars": list(days),
                "mixed objects": [dates[0], texts[1], serials[2], days[3]],
            }

        starts, ends = forms(self.STARTS), forms(self.ENDS)
        for name in starts:
            with self.subTest(name):
                np.testing.assert_array_equal(datumwerk.arbeitstage(starts[name], ends[name], self.REGIONS),
                                              self.expected)

    def test_regions(self):
        for name, regions in {
            "int list": self.REGIONS,
            "int64 array": np.array(self.REGIONS),
            "float array": np.array(self.REGIONS, dtype=float),
            "names": ["Bayern", "Österreich", "Canton du Genève", "Baden-Württemberg"],
            "prefixes, any case": ["bay", "ÖSTER", "genève", "baden"],
            "number text": ["2", "18", "41", "1"],
            "ISO 3166-2 codes": ["DE-BY", "AT", "CH-GE", "DE-BW"],
            "other languages": ["Bavaria", "Austria", "Genf", "baden-wuerttemberg"],
            "pandas categorical": pd.Series(["Bayern", "Österreich", "Canton du Genève", "Baden-Württemberg"],
                                            dtype="category"),
            "pandas nullable ints": pd.Series(self.REGIONS, dtype="Int64"),
        }.items():
            with self.subTest(name):
                np.testing.assert_array_equal(datumwerk.arbeitstage(self.STARTS, self.ENDS, regions), self.expected)

    def test_single_values_broadcast(self):
        one = datumwerk.arbeitstage("2025-01-01", "2025-12-31", "Bayern")
        self.assertIsInstance(one, np.int64)
        many = datumwerk.arbeitstage("2025-01-01", "2025-12-31", range(1, 44))
        self.assertEqual(many.shape, (43,))
        self.assertEqual(many[1], one)
        self.assertEqual(datumwerk.arbeitstage(datetime.date(2025, 1, 1), np.datetime64("2025-12-31"), 2), one)
        self.assertEqual(datumwerk.arbeitstage([], [], 2).shape, (0,))

    def test_times_of_day_before_1970(self):
        # A time of day belongs to its date, also where numpy counts back from 1970 (two working days).
        for unit in ("h", "m", "s", "ms", "us", "ns"):
            with self.subTest(unit):
                days = np.array(["1960-05-05T13:45", "1969-12-30T23:59"], dtype=f"datetime64[{unit}]")
                self.assertEqual(datumwerk.frist(days, 0, 2).tolist(), days.astype("datetime64[D]").tolist())

    def test_rule_sets_per_row(self):
        # Buß- und Bettag 1994 in Bayern: by law, not in the classic table.
        got = datumwerk.arbeitstage("1994-11-16", "1994-11-16", "bayern", regeln=["klassisch", "gesetzlich"])
        self.assertEqual(got.tolist(), [1, 0])

    def test_days_off_forms(self):
        text = datumwerk.arbeitstage("2026-12-01", "2026-12-31", 2, frei="24.12.2026..31.12.2026,2026-12-07")
        listed = datumwerk.arbeitstage("2026-12-01", "2026-12-31", 2,
                                       frei=[(datetime.date(2026, 12, 24), "31.12.2026"), np.datetime64("2026-12-07")])
        self.assertEqual(text, listed)
        # 25.12. is a holiday anyway: 24., 28.-31. and 07.12. are taken out.
        self.assertEqual(datumwerk.arbeitstage("2026-12-01", "2026-12-31", 2) - text, 6)
        # A pair as JSON gives it, a list of two, is a span as a tuple is; a lone date is one day.
        for name, frei, off in [
            ("list pair", [["2025-12-22", "2025-12-23"]], 2),
            # 25. and 26.12. are holidays anyway.
            ("list pair with a gap", [["2025-12-22", "2025-12-30"]], 5),
            ("tuple pair of dates", [(datetime.date(2025, 12, 22), np.datetime64("2025-12-30"))], 5),
            ("lone date", datetime.date(2025, 12, 22), 1),
            ("lone datetime64", np.datetime64("2025-12-22"), 1),
            ("serial in a list", [46013], 1),
            ("datetime64 array", np.array(["2025-12-22", "2025-12-23"], dtype="datetime64[D]"), 2),
        ]:
            with self.subTest(name):
                self.assertEqual(datumwerk.arbeitstage("2025-12-01", "2025-12-31", 2) -
                                 datumwerk.arbeitstage("2025-12-01", "2025-12-31", 2, frei=frei), off)

    def test_every_datetime64_unit(self):
        # Below the nanosecond a day passes 64 bits of ticks: numpy itself cannot cast these to days.
        for unit, per_day in (("ps", 86400 * 10**12), ("fs", 86400 * 10**15), ("as", 86400 * 10**18)):
            with self.subTest(unit):
                ticks = np.array([-1, 0, 2**62], dtype=np.int64)
                days = [-1, 0, 2**62 // per_day]
                got = datumwerk.frist(ticks.view(f"datetime64[{unit}]"), 0, 18)
                self.assertEqual(got.tolist(), datumwerk.frist(np.array(days).astype("datetime64[D]"), 0, 18).tolist())
                self.assertEqual(datumwerk.frist(np.datetime64(-1, unit), 0, 18), got[0])
                self.assertEqual(datumwerk.frist([np.datetime64(-1, unit)], 0, 18).tolist(), got[:1].tolist())

    def test_half_days_and_places(self):
        # 2027: 24.12. and 31.12. are Fridays; Augsburg's 08.08. a Sunday, Bayern's 15.08. too.
        one = datumwerk.arbeitstage("2027-01-01", "2027-12-31", "Augsburg", halb="24.12.,31.12.")
        self.assertIsInstance(one, np.float64)
        self.assertEqual(one, 252.0)
        listed = datumwerk.arbeitstage("2027-01-01", "2027-12-31", ["Augsburg", "DE-BY-A", 2],
                                       halb=[datetime.date(2027, 12, 24), ("31.12.2027", np.datetime64("2027-12-31"))])
        self.assertEqual(listed.tolist(), [252.0] * 3)
        # A half day on an own day off or a holiday is off; with halb given the result is float64 even without one.
        self.assertEqual(datumwerk.arbeitstage("2027-12-01", "2027-12-31", "bay", frei="24.12.",
                                               halb="24.12.,25.12.,Gründonnerstag,31.12."), 21.5)
        self.assertEqual(datumwerk.arbeitstage(["2027-01-01"], "2027-01-31", 2, halb=[]).dtype, np.float64)
        # Places count and find deadlines by their own holidays: Augsburg's Friedensfest, 08.08.2025 a Friday.
        self.assertEqual(datumwerk.arbeitstage("2025-08-01", "2025-08-31", ["Augsburg", "Bayern"]).tolist(), [19, 20])
        self.assertEqual(datumwerk.frist("2025-08-07", 1, ["DE-BY-A", "DE-BY"]).tolist(),
                         [datetime.date(2025, 8, 11), datetime.date(2025, 8, 8)])

    def test_deadline_and_listings(self):
        self.assertEqual(datumwerk.frist("15.12.2026", 10, "bay"), np.datetime64("2026-12-30"))
        self.assertEqual(datumwerk.frist(["2026-12-15"] * 2, ["10", -10], "bay").tolist(),
                         [datetime.date(2026, 12, 30), datetime.date(2026, 12, 1)])
        holidays = datumwerk.feiertage("Bayern", "2008-04-30", "2008-05-12")
        self.assertEqual(holidays, [(datetime.date(2008, 5, 1), "1.Mai"), (datetime.date(2008, 5, 1), "Himmelfahrt"),
                                    (datetime.date(2008, 5, 11), "Pfingstsonntag"),
                                    (datetime.date(2008, 5, 12), "Pfingstmontag")])
        # A place lists its own days besides its region's.
        self.assertEqual(datumwerk.feiertage("DE-BY-A", "2025-08-01", "2025-08-31"),
                         [(datetime.date(2025, 8, 8), "Augsburger Hohes Friedensfest"),
                          (datetime.date(2025, 8, 15), "Maria Himmelfahrt")])
        self.assertEqual(datumwerk.feiertage("Augsburg", "2025-08-01", "2025-08-31")[0][1],
                         "Augsburger Hohes Friedensfest")
        frame = datumwerk.feiertage_df("Bayern", "0001-01-01", "0001-12-31", regeln="gesetzlich")
        self.assertEqual(list(frame.columns), ["datum", "wochentag", "name"])
        self.assertEqual(frame.iloc[0].tolist(), [datetime.date(1, 1, 1), "Mo", "Neujahrstag"])
        listed = datumwerk.feiertage(2, "0001-01-01", "0001-12-31", regeln="gesetzlich")
        self.assertEqual(list(zip(frame.datum, frame.name)), listed)


class Errors(unittest.TestCase):
    """A bad row names its position, its column and its value in German; fehler="nan" keeps the rest."""

    CASES = [
        # (von, bis, region, message of the first bad row)
        (["2025-01-01", "31.02.2025"], "2025-12-31", 2, "Index 1, von: Das Datum „31.02.2025“ gibt es nicht"),
        (["2025-01-01", "2025-01-02", "morgen"], "2025-12-31", 2,
         "Index 2, von: Ungültiges Datum „morgen“: erwartet TT.MM.JJJJ, JJJJ-MM-TT oder eine Tageszahl wie 41640"),
        ("2025-01-01", ["2025-12-31", None], 2, "Index 1, bis: kein Wert"),
        ("2025-01-01", pd.Series(pd.to_datetime(["2025-12-31", None])), 2, "Index 1, bis: kein Wert"),
        ("2025-01-01", [np.nan, "2025-12-31"], 2, "Index 0, bis: kein Wert"),
        (np.array(["2025-01-01", "10000-01-01"], dtype="datetime64[D]"), "2025-12-31", 2,
         "Index 1, von: Das Datum „10000-01-01“ liegt nicht in den Jahren 1 bis 9999"),
        ([41640, 9999999], "2025-12-31", 2,
         "Index 1, von: Die Tageszahl „9999999“ liegt nicht in den Jahren 1 bis 9999 (-693593 bis 2958465)"),
        ("2025-01-01", "2025-12-31", [2, 44, "xy"],
         "Index 1, region: Die Region „44“ gibt es nicht: die Nummern gehen von 1 bis 43"),
        ("2025-01-01", "2025-12-31", ["bay", "Ba"],
         "Index 1, region: Die Region „Ba“ ist mehrdeutig: Baden-Württemberg, Bayern, Kanton Basel (Stadt, Land)"),
        ("2025-01-01", "2025-12-31", [2, [3]], "Index 1, region: „[3]“ ist keine Region"),
        # Equal rows: the earlier argument's fault is named.
        ("2025-01-01", "2025-12-31", [2, 2**64 + 2],
         "Index 1, region: Die Region „18446744073709551618“ gibt es nicht: die Nummern gehen von 1 bis 43"),
        (["x", "2025-01-01"], ["y", "z"], 2,
         "Index 0, von: Ungültiges Datum „x“: erwartet TT.MM.JJJJ, JJJJ-MM-TT oder eine Tageszahl wie 41640"),
        # A single bad value is no row.
        ("2025-02-30", "2025-12-31", 2, "von: Das Datum „2025-02-30“ gibt es nicht"),
    ]

    def test_first_bad_row(self):
        for von, bis, region, message in self.CASES:
            with self.subTest(message):
                with self.assertRaises(ValueError) as raised:
                    datumwerk.arbeitstage(von, bis, region)
                self.assertEqual(str(raised.exception), message)

    def test_missing_values_instead(self):
        got = datumwerk.arbeitstage(["2025-01-01", "31.02.2025", None, "2025-01-01"], "2025-01-31",
                                    ["bay", "bay", "bay", "nirgends"], fehler="nan")
        self.assertEqual(got.dtype, np.float64)
        np.testing.assert_array_equal(got, [21.0, np.nan, np.nan, np.nan])
        halves = datumwerk.arbeitstage(["2026-12-01", None, "2026-12-01"], "2026-12-31", ["bay", "bay", "DE-BY-A"],
                                       halb="24.12.,31.12.", fehler="nan")
        np.testing.assert_array_equal(halves, [21.0, np.nan, 21.0])
        # Without a bad row the counts stay whole numbers.
        self.assertEqual(datumwerk.arbeitstage(["2025-01-01"], "2025-01-31", 2, fehler="nan").dtype, np.int64)
        deadlines = datumwerk.frist(["2026-12-15", "9999-12-01", "x"], 100, 2, fehler="nan")
        self.assertEqual(str(deadlines[0]), "2027-05-12")
        self.assertTrue(np.isnat(deadlines[1:]).all())

    def test_deadline_outside_the_calendar(self):
        with self.assertRaises(ValueError) as raised:
            datumwerk.frist(["2026-12-15", "9999-12-01"], 100, "bay")
        self.assertEqual(str(raised.exception), "Index 1, n: Die Frist liegt in Bayern nach dem 31.12.9999")

    def test_arguments(self):
        for call, message in [
            (lambda: datumwerk.arbeitstage(["2025-01-01"] * 2, ["2025-12-31"] * 3, 2),
             "Die Spalten haben verschieden viele Zeilen: von 2, bis 3"),
            (lambda: datumwerk.arbeitstage("2025-01-01", "2025-12-31", 2, woche="Mo-Xy"), "woche: "),
            (lambda: datumwerk.arbeitstage("2025-01-01", "2025-12-31", 2, frei="31.12.2025..01.12.2025"),
             "frei: Der Bereich „31.12.2025..01.12.2025“ endet vor seinem Anfang"),
            (lambda: datumwerk.arbeitstage("2025-01-01", "2025-12-31", 2, halb="24.12.,Mittsommer"),
             "halb: Ungültiger Eintrag „Mittsommer“"),
            (lambda: datumwerk.arbeitstage("2025-01-01", "2025-12-31", 2, halb=["2025-12-24", "2025-02-30"]),
             "halb: Das Datum „2025-02-30“ gibt es nicht"),
            (lambda: datumwerk.arbeitstage("2025-01-01", "2025-12-31", 2, halb=[("2025-12-31", "2025-12-24")]),
             "halb: Der Bereich „('2025-12-31', '2025-12-24')“ endet vor seinem Anfang"),
            (lambda: datumwerk.arbeitstage("2025-01-01", "2025-12-31", 2, regeln="neu"),
             "regeln: Unbekannte Feiertagsregeln „neu“: erwartet klassisch oder gesetzlich"),
            (lambda: datumwerk.arbeitstage("2025-01-01", "2025-12-31", 2, fehler="ignore"),
             'fehler: erwartet "raise" oder "nan", nicht "ignore"'),
            (lambda: datumwerk.arbeitstage(np.zeros((2, 2)), "2025-12-31", 2),
             "von: erwartet ein Wert oder eine Spalte, kein Feld mit 2 Dimensionen"),
            (lambda: datumwerk.feiertage([1, 2], "2025-01-01", "2025-12-31"),
             "region: erwartet ein Wert, keine Spalte"),
        ]:
            with self.subTest(message):
                with self.assertRaises(ValueError) as raised:
                    call()
                self.assertTrue(str(raised.exception).startswith(message), str(raised.exception))
        for call in (lambda: datumwerk.arbeitstage(np.array([True]), "2025-12-31", 2),
                     lambda: datumwerk.arbeitstage("2025-01-01", "2025-12-31", 2, halb=5)):
            with self.assertRaises(TypeError):
                call()

    def test_shapes_outside_the_documented_ones(self):
        # frei and halb take text, a date, a pair (first, last) of either, or a list of these; bytes are no text.
        def count(**arguments):
            return datumwerk.arbeitstage("2025-01-01", "2025-12-31", 2, **arguments)

        for call, message in [
            (lambda: count(frei=[("2025-12-22", "2025-12-23", "2025-12-24")]),
             "frei: „('2025-12-22', '2025-12-23', '2025-12-24')“ hat 3 Elemente, ein Paar hat 2"),
            (lambda: count(halb=[["2025-12-22"]]), "halb: „['2025-12-22']“ hat 1 Element, ein Paar hat 2"),
            (lambda: count(frei=[[["2025-12-22"], "2025-12-23"]]), "frei: „['2025-12-22']“ ist kein Tag"),
            (lambda: count(frei=[np.array(["2025-12-22", "2025-12-23"])]), "frei: „array(["),
            (lambda: count(frei=[{"von": "2025-12-22"}]), "frei: „{'von': '2025-12-22'}“ ist kein Tag"),
            (lambda: count(frei={"von": "2025-12-22"}),
             "frei: „{'von': '2025-12-22'}“ ist weder Text noch ein Datum noch eine Liste"),
            (lambda: count(frei=b"24.12."), "frei: „b'24.12.'“ sind Bytes: erwartet Text (str), Daten oder Zahlen"),
            (lambda: count(frei=bytearray(b"24.12.")), "frei: „bytearray(b'24.12.')“ sind Bytes"),
            (lambda: count(halb=["24.12.", b"31.12."]), "halb: „b'31.12.'“ sind Bytes"),
            (lambda: count(frei=[("2025-12-22", b"2025-12-23")]), "frei: „b'2025-12-23'“ sind Bytes"),
            (lambda: datumwerk.arbeitstage(b"2025-01-01", "2025-12-31", 2), "von: „b'2025-01-01'“ sind Bytes"),
            (lambda: datumwerk.arbeitstage(bytearray(b"2025-01-01"), "2025-12-31", 2),
             "von: „bytearray(b'2025-01-01')“ sind Bytes"),
            (lambda: datumwerk.frist("2025-01-01", 1, memoryview(b"bay")), "region: „<memory at"),
        ]:
            with self.subTest(message):
                with self.assertRaises(TypeError) as raised:
                    call()
                self.assertTrue(str(raised.exception).startswith(message), str(raised.exception))
        # Units numpy cannot cast to days are refused in German, not in numpy's English.
        with self.assertRaises(ValueError) as raised:
            datumwerk.arbeitstage(np.array([5], dtype="datetime64[10as]"), "2025-12-31", 2)
        self.assertEqual(str(raised.exception), "von: Die Zeitpunkte in datetime64[10as] lassen sich nicht in Tage umrechnen")


class ReleasesTheGil(unittest.TestCase):
    def test_another_thread_runs_during_a_count(self):
        rng = np.random.default_rng(3)
        starts = rng.integers(0, 20000, 1_000_000).astype("datetime64[D]")
        ends = starts + rng.integers(0, 3000, starts.size)
        regions = rng.integers(1, 44, starts.size)
        ticks, running = [], threading.Event()
        done = threading.Event()

        def ticker():
            running.set()
            while not done.is_set():
                ticks.append(time.perf_counter())

        thread = threading.Thread(target=ticker)
        thread.start()
        running.wait()
        # The count itself, apart from reading the columns, lasts long enough to see.
        began = time.perf_counter()
        datumwerk.arbeitstage(starts, ends, regions)
        ended = time.perf_counter()
        done.set()
        thread.join()
        during = [t for t in ticks if began < t < ended]
        # Held, the GIL would let the ticker run only at the edges of the call.
        self.assertGreater(len(during), 1000)


class CtrlC(unittest.TestCase):
    def test_interrupts_a_long_call_within_a_second(self):
        # Ten million deadlines last seconds; SIGINT comes after a quarter of one.
        starts = (np.arange(10_000_000, dtype=np.int64) % 2_000_000 - 700_000).astype("datetime64[D]")
        timer = threading.Timer(0.25, lambda: os.kill(os.getpid(), signal.SIGINT))
        began = time.perf_counter()
        timer.start()
        try:
            with self.assertRaises(KeyboardInterrupt):
                datumwerk.frist(starts, 250, "Bayern")
        finally:
            timer.cancel()
        self.assertLess(time.perf_counter() - began, 1.25)


class TypeStubs(unittest.TestCase):
    def test_stubs_name_every_function_with_its_parameters(self):
        path = os.path.join(os.path.dirname(datumwerk.__file__), "datumwerk.pyi")
        with open(path, encoding="utf-8") as file:
            tree = ast.parse(file.read())
        stubbed = {}
        for node in tree.body:
            if isinstance(node, ast.FunctionDef):
                stubbed[node.name] = [a.arg for a in node.args.args]
        public = {name for name in dir(datumwerk) if not name.startswith("_")}
        self.assertEqual(set(stubbed), public)
        for name in public:
            signature = getattr(datumwerk, name).__doc__.splitlines()[0]
            self.assertEqual(re.findall(r"(\w+):", signature.split("(", 1)[1]), stubbed[name], name)
            self.assertIn(name, signature)


if __name__ == "__main__":
    unittest.main()
