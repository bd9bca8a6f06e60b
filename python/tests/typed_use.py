"""Calls as a user writes them, for mypy --strict to check against the
installed stubs (never run): each result has the type assert_type names."""

import datetime
from typing import Union, assert_type

import numpy as np
import numpy.typing as npt

import datumwerk

Count = Union[np.int64, np.float64]

assert_type(datumwerk.arbeitstage("2025-01-01", "2025-12-31", "Bayern"), Count)
assert_type(datumwerk.arbeitstage(datetime.date(2025, 1, 1), 46022, 2, regeln="gesetzlich"), Count)
assert_type(datumwerk.arbeitstage(np.array(["2025-01-01"]), "2025-12-31", "bay"), npt.NDArray[Count])
assert_type(datumwerk.arbeitstage("2025-01-01", ["2025-12-31"], "bay", halb="24.12."), npt.NDArray[Count])
assert_type(datumwerk.arbeitstage("2025-01-01", "2025-12-31", ["Bayern", 13]), npt.NDArray[Count])
assert_type(datumwerk.arbeitstage("2025-01-01", "2025-12-31", 2, ["klassisch"]), npt.NDArray[Count])
assert_type(datumwerk.frist("2026-12-15", 10, "bay"), np.datetime64)
assert_type(datumwerk.frist("2026-12-15", np.array([10, -10]), "bay"), npt.NDArray[np.datetime64])
assert_type(datumwerk.frist(("2026-12-15",), "10", "bay", frei=["24.12.2026"]), npt.NDArray[np.datetime64])
assert_type(datumwerk.feiertage("zürich", "2025-01-01", "2025-12-31"), list[tuple[datetime.date, str]])
assert_type(datumwerk.__version__, str)
