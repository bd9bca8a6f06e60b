#!/usr/bin/python3
"""Working days of a large CSV file with Dask, on two worker processes.

    arbeitstage_dask.py SPANS.csv OUT.csv

SPANS.csv has a header row with the columns von, bis and region (any other
columns are kept), as datumwerk-cli --batch reads it. OUT.csv gets them all
and the column arbeitstage; a bad row keeps its columns and leaves
arbeitstage empty. count_file runs on the current Dask client: the same code
runs on a real cluster once a Client is connected to its scheduler.
"""
import sys

import dask.dataframe as dd
import pandas as pd
from distributed import Client, LocalCluster

import datumwerk


def count(part: pd.DataFrame) -> pd.DataFrame:
    """One partition, on a worker: a million rows cost about a third of a second."""
    days = datumwerk.arbeitstage(part["von"], part["bis"], part["region"], fehler="nan")
    # Nullable integers: whole numbers where the row was good, empty where not.
    return part.assign(arbeitstage=pd.array(days, dtype="Int64"))


def count_file(source: str, target: str, blocksize: str = "64MB") -> None:
    frame = dd.read_csv(source, dtype=str, keep_default_na=False, blocksize=blocksize)
    meta = frame._meta.assign(arbeitstage=pd.array([], dtype="Int64"))
    frame.map_partitions(count, meta=meta).to_csv(target, single_file=True, index=False)


def main(argv: list[str]) -> int:
    source, target = argv
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                      dashboard_address=None) as cluster, Client(cluster):
        count_file(source, target)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
