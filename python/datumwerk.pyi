"""Working days, deadlines and public holidays of 43 regions, counted in C++ for whole columns at once."""

import datetime
from typing import Iterable, Literal, Sequence, Tuple, Union, overload

import numpy as np
import numpy.typing as npt
import pandas as pd

__version__: str

# One date: datetime.date or datetime.datetime (pandas' Timestamp too), numpy
# datetime64, text as datumwerk-cli reads it (31.12.2025, 2025-12-31) or a day
# number such as 46022 (day 0 = 30.12.1899).
Day = Union[datetime.date, np.datetime64, str, int, float]
# Many dates: a numpy array, a pandas Series or DatetimeIndex, a list.
Days = Union[npt.ArrayLike, Sequence[Day]]
# A region: its number 1-43 or a name as datumwerk-cli --region takes it;
# for arbeitstage, frist and feiertage also a place ("Augsburg", "DE-BY-A").
Region = Union[int, str]
Regions = Union[npt.ArrayLike, Sequence[Region]]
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
    von: Union[Day, Days],
    bis: Union[Day, Days],
    region: Union[Region, Regions],
    regeln: Union[Rules, Sequence[Rules]] = "klassisch",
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
    von: Union[Day, Days],
    n: Union[int, str, npt.ArrayLike],
    region: Union[Region, Regions],
    regeln: Union[Rules, Sequence[Rules]] = "klassisch",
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
