"""Working days, deadlines and public holidays of 43 regions, counted in C++ for whole columns at once."""

import datetime
from typing import Any, Iterable, Literal, Protocol, Tuple, Union, overload

import numpy as np
import numpy.typing as npt
import pandas as pd  # type: ignore[import]

__version__: str

# One date: datetime.date or datetime.datetime (pandas' Timestamp too), numpy
# datetime64, text as datumwerk-cli reads it (31.12.2025, 2025-12-31) or a day
# number such as 46022 (day 0 = 30.12.1899).
Day = Union[datetime.date, np.datetime64, str, int, float]

class _ArrayColumn(Protocol):
    """A numpy array, a pandas Series or Index: a length and an array, which no single value has."""

    def __len__(self) -> int: ...
    def __array__(self) -> np.ndarray[Any, Any]: ...

# A column of values: an array, a Series, an Index, a list or a tuple; never
# a single value (a str is none), so that the overloads below do not overlap.
Column = Union[_ArrayColumn, list[Any], tuple[Any, ...]]
# A region: its number 1-43 or a name as datumwerk-cli --region takes it;
# for arbeitstage, frist and feiertage also a place ("Augsburg", "DE-BY-A").
Region = Union[int, str]
Rules = Literal["klassisch", "gesetzlich"]
# Own days off or half days: text as --frei and --halb take it, or dates,
# texts and (first, last) pairs.
DaysOff = Union[str, Iterable[Union[Day, Tuple[Day, Day]]], None]
Faults = Literal["raise", "nan"]

@overload
def arbeitstage(
    von: Day,
    bis: Day,
    region: Region,
    regeln: Rules = "klassisch",
    woche: str = "Mo-Fr",
    frei: DaysOff = None,
    halb: DaysOff = None,
    fehler: Faults = "raise",
) -> Union[np.int64, np.float64]: ...
@overload
def arbeitstage(
    von: Column,
    bis: Union[Day, Column],
    region: Union[Region, Column],
    regeln: Union[Rules, Column] = "klassisch",
    woche: str = "Mo-Fr",
    frei: DaysOff = None,
    halb: DaysOff = None,
    fehler: Faults = "raise",
) -> npt.NDArray[Union[np.int64, np.float64]]: ...
@overload
def arbeitstage(
    von: Day,
    bis: Column,
    region: Union[Region, Column],
    regeln: Union[Rules, Column] = "klassisch",
    woche: str = "Mo-Fr",
    frei: DaysOff = None,
    halb: DaysOff = None,
    fehler: Faults = "raise",
) -> npt.NDArray[Union[np.int64, np.float64]]: ...
@overload
def arbeitstage(
    von: Day,
    bis: Day,
    region: Column,
    regeln: Union[Rules, Column] = "klassisch",
    woche: str = "Mo-Fr",
    frei: DaysOff = None,
    halb: DaysOff = None,
    fehler: Faults = "raise",
) -> npt.NDArray[Union[np.int64, np.float64]]: ...
@overload
def arbeitstage(
    von: Day,
    bis: Day,
    region: Region,
    regeln: Column,
    woche: str = "Mo-Fr",
    frei: DaysOff = None,
    halb: DaysOff = None,
    fehler: Faults = "raise",
) -> npt.NDArray[Union[np.int64, np.float64]]:
    """Working days from von to bis, both included, in each row's region or place.

    A working day is a day of the work week that is no holiday of the region
    under the rule set and no own day off; one of the half days (halb) on a
    working day counts one half. Any argument may be one value or a column;
    int64 results, float64 with halb given (249.5) or with NaN in bad rows
    when fehler="nan". Raises ValueError naming the first bad row
    ("Index 3, von: ...").
    """

@overload
def frist(
    von: Day,
    n: Union[int, str],
    region: Region,
    regeln: Rules = "klassisch",
    woche: str = "Mo-Fr",
    frei: DaysOff = None,
    fehler: Faults = "raise",
) -> np.datetime64: ...
@overload
def frist(
    von: Column,
    n: Union[int, str, Column],
    region: Union[Region, Column],
    regeln: Union[Rules, Column] = "klassisch",
    woche: str = "Mo-Fr",
    frei: DaysOff = None,
    fehler: Faults = "raise",
) -> npt.NDArray[np.datetime64]: ...
@overload
def frist(
    von: Day,
    n: Column,
    region: Union[Region, Column],
    regeln: Union[Rules, Column] = "klassisch",
    woche: str = "Mo-Fr",
    frei: DaysOff = None,
    fehler: Faults = "raise",
) -> npt.NDArray[np.datetime64]: ...
@overload
def frist(
    von: Day,
    n: Union[int, str],
    region: Column,
    regeln: Union[Rules, Column] = "klassisch",
    woche: str = "Mo-Fr",
    frei: DaysOff = None,
    fehler: Faults = "raise",
) -> npt.NDArray[np.datetime64]: ...
@overload
def frist(
    von: Day,
    n: Union[int, str],
    region: Region,
    regeln: Column,
    woche: str = "Mo-Fr",
    frei: DaysOff = None,
    fehler: Faults = "raise",
) -> npt.NDArray[np.datetime64]:
    """The working day n working days from von (n < 0 counts back), as datetime64[D]; NaT for bad rows with fehler="nan".

    Half days count as whole working days here, so frist takes no halb.
    """

def feiertage(region: Region, von: Day, bis: Day, regeln: Rules = "klassisch") -> list[Tuple[datetime.date, str]]:
    """The holidays of one region or place from von to bis, weekends too, as (date, name) in date order."""

def feiertage_df(region: Region, von: Day, bis: Day, regeln: Rules = "klassisch") -> pd.DataFrame:
    """The holidays of feiertage as a pandas DataFrame with the columns datum, wochentag and name."""
