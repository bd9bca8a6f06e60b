"""datumwerk-cli's iCalendar output, read back by an independent parser.

Debian's python3-icalendar parses each calendar; its events must be the
listing's holidays, as the CSV output of the same command line names them.

    ics_check.py DATUMWERK_CLI            several regions and spans, refusals
    ics_check.py DATUMWERK_CLI --full-span  01.01.0001 to 31.12.9999
"""

import csv
import datetime
import io
import os
import subprocess
import sys
import time

import icalendar
from icalendar.parser import Contentlines
from icalendar.prop import vDDDTypes, vText

STAMP = 1418478296  # 2014-12-13 13:44:56 UTC
ONE_DAY = datetime.timedelta(days=1)


def run(cli, args, epoch=str(STAMP)):
    env = dict(os.environ)
    env.pop("SOURCE_DATE_EPOCH", None)
    if epoch is not None:
        env["SOURCE_DATE_EPOCH"] = epoch
    return subprocess.run([cli] + args, env=env, capture_output=True, check=False)


def listing(cli, args):
    """(date, name) of each holiday, from the CSV output."""
    result = run(cli, ["--format", "csv"] + args)
    assert result.returncode == 0, result.stderr
    rows = list(csv.DictReader(io.StringIO(result.stdout.decode("utf-8"), newline="")))
    return [(datetime.date.fromisoformat(row["Datum"]), row["Feiertag"]) for row in rows]


def calendar_bytes(cli, args, epoch=str(STAMP)):
    result = run(cli, ["--format", "ics"] + args, epoch)
    assert result.returncode == 0, result.stderr
    assert result.stderr == b"", result.stderr
    return result.stdout


def check_lines(data):
    """CRLF after every line, at most 75 octets each, no character split by a fold."""
    assert data.endswith(b"\r\n")
    lines = data[:-2].split(b"\r\n")
    for line in lines:
        assert b"\n" not in line and b"\r" not in line, line
        assert len(line) <= 75, line
        line.decode("utf-8")  # raises on a split character
    return sum(1 for line in lines if line.startswith(b" "))


def check_case(cli, args, title, description_tail):
    data = calendar_bytes(cli, args)
    folds = check_lines(data)
    assert calendar_bytes(cli, args) == data, "not reproducible"
    calendar = icalendar.Calendar.from_ical(data)
    assert str(calendar["VERSION"]) == "2.0"
    assert str(calendar["PRODID"]).startswith("-//Datumwerk//Datumwerk "), calendar["PRODID"]
    assert str(calendar["CALSCALE"]) == "GREGORIAN"
    assert str(calendar["X-WR-CALNAME"]) == title, calendar["X-WR-CALNAME"]
    events = calendar.walk("VEVENT")
    expected = listing(cli, args)
    assert [(e["DTSTART"].dt, str(e["SUMMARY"])) for e in events] == expected, args
    uids = [str(e["UID"]) for e in events]
    assert len(set(uids)) == len(uids), "UIDs repeat"
    for event in events:
        start = event["DTSTART"].dt
        assert type(start) is datetime.date, start
        if start == datetime.date.max:
            assert "DTEND" not in event
        else:
            assert event["DTEND"].dt == start + ONE_DAY
        assert event["DTSTAMP"].dt == datetime.datetime.fromtimestamp(STAMP, datetime.timezone.utc)
        assert str(event["TRANSP"]) == "TRANSPARENT"
        assert [str(c) for c in event["CATEGORIES"].cats] == ["Feiertag"]
        assert str(event["DESCRIPTION"]) == str(event["SUMMARY"]) + description_tail, event["DESCRIPTION"]
    # Another stamp changes the stamps only: a new file updates the events an import made.
    restamped = calendar_bytes(cli, args, epoch="0").replace(b"DTSTAMP:19700101T000000Z", b"DTSTAMP:20141213T134456Z")
    assert restamped == data
    return len(events), folds


def check_cases(cli):
    berlin_statutory = ", Feiertag in Berlin, Feiertagsregeln gesetzlich"
    cases = [
        (["--region", "bay", "01.01.2014", "31.12.2014"], "Feiertage Bayern 2014",
         ", Feiertag in Bayern, Feiertagsregeln klassisch"),
        # 01.05.2008: May Day and Ascension Day, two events on one day.
        (["--region", "2", "01.04.2008", "31.05.2008"], "Feiertage Bayern 2008",
         ", Feiertag in Bayern, Feiertagsregeln klassisch"),
        (["--region", "3", "--regeln", "gesetzlich", "01.01.2028", "31.12.2028"],
         "Feiertage Berlin 2028 (gesetzlich)", berlin_statutory),
        (["--region", "genève", "01.01.2014", "31.12.2015"], "Feiertage Canton du Genève 2014–2015",
         ", Feiertag in Canton du Genève, Feiertagsregeln klassisch"),
        (["--region", "neuchâtel", "01.01.2014", "31.12.2014"], "Feiertage Canton du Neuchâtel 2014",
         ", Feiertag in Canton du Neuchâtel, Feiertagsregeln klassisch"),
        (["--region", "jura", "--regeln", "gesetzlich", "01.01.2020", "31.12.2021"],
         "Feiertage Canton du Jura 2020–2021 (gesetzlich)",
         ", Feiertag in Canton du Jura, Feiertagsregeln gesetzlich"),
        (["--region", "glarus", "01.01.2014", "31.12.2014"], "Feiertage Kanton Glarus 2014",
         ", Feiertag in Kanton Glarus, Feiertagsregeln klassisch"),
        (["--region", "basel", "01.01.2014", "31.12.2014"], "Feiertage Kanton Basel (Stadt, Land) 2014",
         ", Feiertag in Kanton Basel (Stadt, Land), Feiertagsregeln klassisch"),
        (["--region", "österreich", "01.01.0001", "31.12.0003"], "Feiertage Österreich 1–3",
         ", Feiertag in Österreich, Feiertagsregeln klassisch"),
        (["--region", "41", "01.12.9999", "31.12.9999"], "Feiertage Canton du Genève 9999",
         ", Feiertag in Canton du Genève, Feiertagsregeln klassisch"),
        (["--region", "2", "02.01.2014", "05.01.2014"], "Feiertage Bayern 2014",
         ", Feiertag in Bayern, Feiertagsregeln klassisch"),
    ]
    folded = 0
    for args, title, tail in cases:
        count, folds = check_case(cli, args, title, tail)
        folded += folds
        print(f"{' '.join(args)}: {count} Ereignisse, {folds} Faltungen")
    assert folded > 0, "no case folds a line"

    # "Jahrestag des Volksaufstandes 1953" is on 17.06.2028 only.
    data = calendar_bytes(cli, ["--region", "3", "--regeln", "gesetzlich", "17.06.2028", "17.06.2028"])
    names = [str(e["SUMMARY"]) for e in icalendar.Calendar.from_ical(data).walk("VEVENT")]
    assert names == ["Jahrestag des Volksaufstandes 1953"], names

    # Without SOURCE_DATE_EPOCH the stamp is the moment of the run.
    before = int(time.time())
    data = calendar_bytes(cli, ["--region", "2", "01.01.2014", "31.01.2014"], epoch=None)
    after = int(time.time())
    for event in icalendar.Calendar.from_ical(data).walk("VEVENT"):
        assert before <= event["DTSTAMP"].dt.timestamp() <= after, event["DTSTAMP"].dt

    # Refusals: one German line, exit code 2, nothing on stdout.
    refusals = [
        (["--format", "ics", "01.01.2014", "31.12.2014"], str(STAMP), "kein Kalender"),
        (["--format", "ics", "--regions"], str(STAMP), "Das Format ics gibt es nur"),
        (["--format", "ics", "--region", "2", "01.01.2014", "31.12.2014"], "gestern", "„gestern“"),
        (["--format", "ics", "--region", "2", "01.01.2014", "31.12.2014"], "", "SOURCE_DATE_EPOCH „“"),
        (["--format", "ics", "--region", "2", "01.01.2014", "31.12.2014"], "-5", "„-5“"),
    ]
    for args, epoch, named in refusals:
        result = run(cli, args, epoch)
        message = result.stderr.decode("utf-8")
        assert result.returncode == 2, (args, epoch, result.returncode)
        assert result.stdout == b"", (args, epoch)
        assert message.count("\n") == 1 and named in message, message


def check_full_span(cli):
    """The whole calendar through the parser's content lines and value types,
    which are quicker than its full component tree for 150,000 events."""
    args = ["--region", "2", "01.01.0001", "31.12.9999"]
    data = calendar_bytes(cli, args)
    check_lines(data)
    events = []
    event = None
    for line in Contentlines.from_ical(data.decode("utf-8")):
        if not line:
            continue
        name, _, value = line.parts()
        if name == "BEGIN" and value == "VEVENT":
            event = {}
        elif name == "END" and value == "VEVENT":
            events.append(event)
            event = None
        elif event is not None:
            event[name] = value
    assert len({e["UID"] for e in events}) == len(events), "UIDs repeat"
    found = [(vDDDTypes.from_ical(e["DTSTART"]), vText.from_ical(e["SUMMARY"])) for e in events]
    expected = listing(cli, args)
    assert found == expected, next(pair for pair in zip(found, expected) if pair[0] != pair[1])
    for event, (start, _) in zip(events, expected):
        assert vDDDTypes.from_ical(event["DTEND"]) == start + ONE_DAY
    print(f"{' '.join(args)}: {len(events)} Ereignisse")


def main():
    cli = sys.argv[1]
    if sys.argv[2:] == ["--full-span"]:
        check_full_span(cli)
    else:
        check_cases(cli)


if __name__ == "__main__":
    main()
