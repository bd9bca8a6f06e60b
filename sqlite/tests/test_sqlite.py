"""The SQLite functions of datumwerk_sqlite against datumwerk-cli --batch on
seeded random rows: on a table, in WHERE, in an index and a generated
column, through Python's sqlite3 and the sqlite3 shell.

Usage: test_sqlite.py EXTENSION DATUMWERK_CLI (run by CTest)
"""
import csv
import datetime
import io
import random
import sqlite3
import subprocess
import sys
import unittest

EXTENSION, CLI = sys.argv[1], sys.argv[2]
REGIONS = ["Bayern", "bay", "DE-BY", "Berlin", "zürich", "CH-ZH", "Genf", "Österreich", "Canton du Genève", "41", "2"]


def random_rows(seed, count):
    rng = random.Random(seed)
    first, last = datetime.date(1990, 1, 1).toordinal(), datetime.date(2040, 12, 31).toordinal()
    rows = []
    for _ in range(count):
        a, b = sorted((rng.randint(first, last), rng.randint(first, last)))
        rows.append({"von": datetime.date.fromordinal(a).isoformat(), "bis": datetime.date.fromordinal(b).isoformat(),
                     "frist": str(rng.choice((0, 1, -1, 10, -250, rng.randint(-5000, 5000)))),
                     "region": rng.choice(REGIONS), "regeln": rng.choice(("klassisch", "gesetzlich"))})
    return rows


def batch(rows, columns):
    """datumwerk-cli --batch on the rows' columns, as dictionaries."""
    text = io.StringIO()
    writer = csv.DictWriter(text, columns, extrasaction="ignore", lineterminator="\n")
    writer.writeheader()
    writer.writerows(rows)
    out = subprocess.run([CLI, "--batch", "-"], input=text.getvalue(), capture_output=True, text=True, check=True)
    return list(csv.DictReader(io.StringIO(out.stdout)))


def connect():
    connection = sqlite3.connect(":memory:")
    connection.enable_load_extension(True)
    connection.load_extension(EXTENSION)
    connection.enable_load_extension(False)
    return connection


class Functions(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.rows = random_rows(25, 3000)
        cls.counts = [int(r["arbeitstage"]) for r in batch(cls.rows, ["von", "bis", "region", "regeln"])]
        cls.deadlines = [r["datum"] for r in batch(cls.rows, ["von", "frist", "region", "regeln"])]
        cls.db = connect()
        cls.db.execute("CREATE TABLE spans (id INTEGER PRIMARY KEY, von TEXT, bis TEXT, n INTEGER, region, regeln TEXT)")
        cls.db.executemany("INSERT INTO spans VALUES (?, ?, ?, ?, ?, ?)",
                           [(i, r["von"], r["bis"], int(r["frist"]), int(r["region"]) if r["region"].isdigit()
                             else r["region"], r["regeln"]) for i, r in enumerate(cls.rows)])

    def column(self, sql):
        return [row[0] for row in self.db.execute(sql)]

    def test_counts_on_a_table(self):
        self.assertEqual(self.column("SELECT arbeitstage(von, bis, region, regeln) FROM spans ORDER BY id"),
                         self.counts)
        # Julian day numbers, as julianday() gives them, and SQLite's date-time text.
        self.assertEqual(self.column("SELECT arbeitstage(julianday(von), julianday(bis) + 0.7, region, regeln) "
                                     "FROM spans ORDER BY id"), self.counts)
        self.assertEqual(self.column("SELECT arbeitstage(von || ' 08:30:00', bis || 'T17:00', region, regeln) "
                                     "FROM spans ORDER BY id"), self.counts)

    def test_deadlines_on_a_table(self):
        self.assertEqual(self.column("SELECT frist(von, n, region, regeln) FROM spans ORDER BY id"), self.deadlines)

    def test_in_where_in_an_index_and_a_generated_column(self):
        expected = sorted(i for i, c in enumerate(self.counts) if 100 <= c <= 200)
        query = "SELECT id FROM spans WHERE arbeitstage(von, bis, region, regeln) BETWEEN 100 AND 200 ORDER BY id"
        self.assertEqual(self.column(query), expected)
        self.db.execute("CREATE INDEX spans_working ON spans (arbeitstage(von, bis, region, regeln))")
        try:
            plan = " ".join(str(row) for row in self.db.execute("EXPLAIN QUERY PLAN " + query))
            self.assertIn("spans_working", plan)
            self.assertEqual(self.column(query), expected)
        finally:
            self.db.execute("DROP INDEX spans_working")
        self.db.execute("CREATE TABLE generated (von TEXT, bis TEXT, region, "
                        "tage INTEGER GENERATED ALWAYS AS (arbeitstage(von, bis, region)) STORED)")
        self.db.execute("INSERT INTO generated (von, bis, region) VALUES ('2025-01-01', '2025-12-31', 'Bayern')")
        self.assertEqual(self.column("SELECT tage FROM generated"), [249])

    def test_holiday_names(self):
        for sql, expected in [
            ("feiertag('2008-05-01', 'Bayern')", "1.Mai, Himmelfahrt"),
            ("feiertag('2025-05-02', 'Bayern')", None),
            ("feiertag(julianday('2025-12-25'), 2)", "Weihnachtstag"),
            ("feiertag('2025-01-02', 'bern')", "Berchtholdstag"),
            ("feiertag('1994-11-16', 'Bayern')", None),
            ("feiertag('1994-11-16', 'Bayern', 'gesetzlich')", "Buß- und Bettag"),
            ("arbeitstage(NULL, '2025-12-31', 2)", None),
            ("frist('2026-12-15', 10, 'bay')", "2026-12-30"),
            ("frist('15.12.2026', '-10', 2)", "2026-12-01"),
            # Places: Augsburg keeps 8 August, Bayern does not.
            ("feiertag('2025-08-08', 'Augsburg') IS NOT NULL", 1),
            ("feiertag('2025-08-08', 'Bayern')", None),
            ("arbeitstage('2025-08-01', '2025-08-31', 'DE-BY') - arbeitstage('2025-08-01', '2025-08-31', 'DE-BY-A')", 1),
            ("frist('2025-08-07', 1, 'Augsburg')", "2025-08-11"),
            # Text is read as the command line reads it, however number-like:
            # '45658' is the serial of 01.01.2025, a number the Julian day.
            ("arbeitstage('45658', '46022', 'Bayern')", 249),
            ("arbeitstage('45658,5', '46022.2', 'Bayern')", 249),
            ("arbeitstage(CAST(45658 AS TEXT), '46022', 'Bayern')", 249),
            ("frist('2460677', 10, 'Bayern')", "8637-02-20"),
            ("frist(2460677, 10, 'Bayern')", "2025-01-16"),
            ("frist(2460677.0, 10, 'Bayern')", "2025-01-16"),
            ("feiertag('46016', 'Bayern')", "Weihnachtstag"),
            ("(SELECT arbeitstage(v, v, 2) FROM (SELECT CAST(46022 AS TEXT) AS v))", 1),
        ]:
            with self.subTest(sql):
                self.assertEqual(self.db.execute("SELECT " + sql).fetchone()[0], expected)

    def test_errors_are_german(self):
        for sql, message in [
            ("arbeitstage('2025-02-30', '2025-12-31', 2)", "arbeitstage: Das Datum „2025-02-30“ gibt es nicht"),
            ("arbeitstage('2025-01-01', '2025-12-31', 'Ba')",
             "arbeitstage: Die Region „Ba“ ist mehrdeutig: Baden-Württemberg, Bayern, Kanton Basel (Stadt, Land)"),
            ("arbeitstage('2025-01-01', '2025-12-31', 44)",
             "arbeitstage: Die Region „44“ gibt es nicht: die Nummern gehen von 1 bis 43"),
            ("arbeitstage('2025-01-01', '2025-12-31', 2, 'neu')",
             "arbeitstage: Unbekannte Feiertagsregeln „neu“: erwartet klassisch oder gesetzlich"),
            ("arbeitstage(0.5, '2025-12-31', 2)", "arbeitstage: Der julianische Tag „0.5“ liegt nicht in den Jahren 1 bis 9999"),
            ("frist('9999-12-01', 100, 'bay')", "frist: Die Frist liegt in Bayern nach dem 31.12.9999"),
            ("frist('2025-01-01', 'zehn', 'bay')", "frist: "),
            ("feiertag('morgen', 2)", "feiertag: Ungültiges Datum „morgen“"),
            ("arbeitstage('2958466', '2025-12-31', 2)",
             "arbeitstage: Die Tageszahl „2958466“ liegt nicht in den Jahren 1 bis 9999"),
            ("arbeitstage(' 46022', '2025-12-31', 2)", "arbeitstage: Ungültiges Datum „ 46022“"),
        ]:
            with self.subTest(sql):
                with self.assertRaises(sqlite3.OperationalError) as raised:
                    self.db.execute("SELECT " + sql).fetchone()
                self.assertTrue(str(raised.exception).startswith(message), str(raised.exception))

    def test_sqlite3_shell(self):
        script = (f".load {EXTENSION}\n"
                  "SELECT arbeitstage('2025-01-01', '2025-12-31', 'Bayern');\n"
                  "SELECT feiertag('2025-10-31', 'Hamburg', 'gesetzlich');\n"
                  "SELECT arbeitstage('2025-01-01', '2025-12-31', 'nirgends');\n")
        shell = subprocess.run(["sqlite3", ":memory:"], input=script, capture_output=True, text=True)
        self.assertEqual(shell.stdout, "249\nReformationstag\n")
        self.assertIn("arbeitstage: Unbekannte Region „nirgends“", shell.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
