"""datumwerk-cli's CSV as a spreadsheet opens it: LibreOffice Calc, headless.

Each CSV is converted to a flat OpenDocument sheet with the delimiter's
locale (';' German, ',' English) and every special number detected, as a
German spreadsheet guesses dates. The sums of the sheet's number cells must
equal the counts of the JSON output; the lists of own days must stay text.

    spreadsheet_check.py DATUMWERK_CLI [SOFFICE]
"""

import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

TABLE = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
OFFICE = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"
# Delimiter, quote, UTF-8 or Windows-1252, first line, no column formats,
# language, quoted fields not forced to text, special numbers (dates) detected.
FILTER = "Text - txt - csv (StarCalc):{sep},34,{charset},1,,{language},false,true"
GERMAN = {"sep": 59, "language": 1031}
ENGLISH = {"sep": 44, "language": 1033}
UTF8, WINDOWS_1252 = 76, 1

COUNT = ["--halb", "24.12.", "--frei", "31.12.2027", "1.1.2027", "31.12.2027"]
BATCH = "von;bis;region\n1.1.2027;31.12.2027;bay\n1.7.2027;31.12.2027;Zürich\n1.7.2027;31.12.2027;augsburg\n"


def run(cli, args, stdin=b""):
    result = subprocess.run([cli] + args, input=stdin, capture_output=True, check=False)
    assert result.returncode == 0, (args, result.stderr)
    return result.stdout


def sheet(soffice, folder, name, data, charset, locale):
    """The cells of the converted sheet, row by row, as (type, value) pairs."""
    source = folder / (name + ".csv")
    source.write_bytes(data)
    options = FILTER.format(charset=charset, **locale)
    profile = (folder / "profile").as_uri()
    subprocess.run([soffice, "-env:UserInstallation=" + profile, "--headless", "--infilter=" + options,
                    "--convert-to", "fods", "--outdir", str(folder), str(source)],
                   capture_output=True, check=True, timeout=300)
    rows = []
    for row in ET.parse(folder / (name + ".fods")).iter("{%s}table-row" % TABLE):
        cells = []
        for cell in row.findall("{%s}table-cell" % TABLE):
            repeat = int(cell.get("{%s}number-columns-repeated" % TABLE, "1"))
            kind = cell.get("{%s}value-type" % OFFICE)
            value = cell.get("{%s}value" % OFFICE) or "".join(cell.itertext()).strip()
            cells += [(kind, value)] * min(repeat, 64)
        rows.append(cells)
    return [row for row in rows if any(kind for kind, _ in row)]


def column_sum(rows, name):
    """The sum of a column's cells, which must all be numbers."""
    index = [value for _, value in rows[0]].index(name)
    kinds = {rows[i][index][0] for i in range(1, len(rows))}
    assert kinds == {"float"}, (name, kinds)
    return sum(float(row[index][1]) for row in rows[1:])


def text_column(rows, name):
    index = [value for _, value in rows[0]].index(name)
    return {row[index] for row in rows[1:]}


def check_count(cli, soffice, folder):
    counted = json.loads(run(cli, ["--format", "json"] + COUNT))
    worked = sum(region["arbeitstage"] for region in counted["regionen"])
    taken = sum(region["feiertage_in_der_woche"] for region in counted["regionen"])
    assert worked != int(worked), "the case must have half days"
    for name, delimiter, locale in (("semikolon", ";", GERMAN), ("komma", ",", ENGLISH)):
        rows = sheet(soffice, folder, name, run(cli, ["--format", "csv", "--trennzeichen", delimiter,
                                                      "--bom"] + COUNT), UTF8, locale)
        assert len(rows) == 44, len(rows)
        assert column_sum(rows, "Arbeitstage") == worked, (name, column_sum(rows, "Arbeitstage"), worked)
        assert column_sum(rows, "Feiertage in der Woche") == taken, name
        # The one recurring half day stays text, as --halb reads it back.
        halves = text_column(rows, "Halbe Tage")
        assert {kind for kind, _ in halves} == {"string"}, (name, halves)
        assert column_sum(rows, "Eigene freie Tage") == 43, name


def check_batch(cli, soffice, folder):
    # The same rows written with ',' give the numbers with a point.
    plain = run(cli, ["--batch", "-", "--halb", "24.12.", "--trennzeichen", ","], BATCH.encode("utf-8"))
    expected = sum(float(line.split(",")[3]) for line in plain.decode("utf-8").splitlines()[1:])
    assert expected != int(expected), "the case must have half days"
    for name, charset, data in (("batch-utf8", UTF8, BATCH.encode("utf-8")),
                                ("batch-1252", WINDOWS_1252, BATCH.encode("cp1252"))):
        written = run(cli, ["--batch", "-", "--halb", "24.12."], data)
        rows = sheet(soffice, folder, name, written, charset, GERMAN)
        assert column_sum(rows, "arbeitstage") == expected, (name, column_sum(rows, "arbeitstage"), expected)


def main():
    cli = sys.argv[1]
    soffice = sys.argv[2] if len(sys.argv) > 2 else shutil.which("soffice")
    if soffice is None:
        print("soffice not found: LibreOffice Calc (libreoffice-calc-nogui) is not installed")
        return 77
    folder = pathlib.Path(tempfile.mkdtemp(prefix="datumwerk-spreadsheet-"))
    try:
        check_count(cli, soffice, folder)
        check_batch(cli, soffice, folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("spreadsheet sums equal the command line's")
    return 0


if __name__ == "__main__":
    os.environ.pop("SOURCE_DATE_EPOCH", None)
    sys.exit(main())
