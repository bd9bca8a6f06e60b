"""The Dask example (examples/dask/arbeitstage_dask.py) on a LocalCluster of two
worker processes: its counts equal datumwerk-cli --batch's row for row, bad rows
included. Usage: test_dask.py DATUMWERK_CLI, with PYTHONPATH at the built module
and the example's folder (the workers import both)."""
import csv
import datetime
import os
import random
import subprocess
import sys
import tempfile
import unittest

from distributed import Client, LocalCluster

import arbeitstage_dask

CLI = sys.argv[1]


def write_spans(path, rows, seed):
    rng = random.Random(seed)
    first, last = datetime.date(1990, 1, 1).toordinal(), datetime.date(2040, 12, 31).toordinal()
    regions = ["Bayern", "zürich", "Kanton Basel (Stadt, Land)", "41", "ber", "Österreich"]
    with open(path, "w", newline="", encoding="utf-8") as file:
        writer = csv.writer(file, lineterminator="\n")
        writer.writerow(["personalnummer", "von", "bis", "region"])
        for number in range(rows):
            a, b = sorted((rng.randint(first, last), rng.randint(first, last)))
            start, end = datetime.date.fromordinal(a), datetime.date.fromordinal(b)
            writer.writerow([f"P{number:06d}", start.strftime("%d.%m.%Y") if number % 3 else start.isoformat(),
                             end.isoformat(), rng.choice(regions)])
        writer.writerow(["P-bad1", "31.02.2025", "2025-12-31", "Bayern"])
        writer.writerow(["P-bad2", "2025-01-01", "2025-12-31", "Ba"])


class DaskExample(unittest.TestCase):
    def test_two_workers_count_as_the_batch(self):
        with tempfile.TemporaryDirectory() as work:
            spans, ours = os.path.join(work, "spans.csv"), os.path.join(work, "ours.csv")
            write_spans(spans, 20000, 25)
            batch = subprocess.run([CLI, "--batch", spans], capture_output=True, text=True, timeout=60)
            self.assertEqual(batch.returncode, 2, batch.stderr)  # the two bad rows
            expected = [row["arbeitstage"] for row in csv.DictReader(batch.stdout.splitlines())]

            # As the example's main builds it; small blocks, so that both workers get partitions.
            # The workers' scratch space in this test's folder, not dask's shared one.
            with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                              dashboard_address=None, local_directory=work) as cluster, \
                    Client(cluster, timeout=60) as client:
                pids = set(client.run(os.getpid).values())
                self.assertEqual(len(pids), 2)
                self.assertNotIn(os.getpid(), pids)
                arbeitstage_dask.count_file(spans, ours, blocksize="64kB")
            with open(ours, encoding="utf-8") as file:
                got = [row["arbeitstage"] for row in csv.DictReader(file)]
        self.assertEqual(len(got), 20002)
        self.assertEqual(got, expected)
        self.assertEqual(got[-2:], ["", ""])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
