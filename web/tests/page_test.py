#!/usr/bin/python3
"""The web page in headless Chromium against datumwerk-cli: the same questions
asked through the address and through the fields must show the command line's
answers; bad input shows its German line; the batch download has the bytes of
--batch; the one-file form works from file://; the console stays free of
errors and axe-core finds nothing serious.
Usage: page_test.py CLI WEB_DIR AXE_JS"""
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

CLI, WEB_DIR, AXE_JS = sys.argv[1:4]
del sys.argv[1:4]

# (address, command line): the page asked through the address must show
# what the command line prints for the same question.
QUESTIONS = [
    ({"von": "01.01.2027", "bis": "31.12.2027"}, ["01.01.2027", "31.12.2027"]),
    ({"von": "2027-01-01", "bis": "2027-12-31", "regeln": "gesetzlich"},
     ["--regeln", "gesetzlich", "2027-01-01", "2027-12-31"]),
    ({"von": "01.12.2027", "bis": "31.12.2027", "frei": "27.12...31.12.,Rosenmontag", "halb": "24.12."},
     ["--frei", "27.12...31.12.,Rosenmontag", "--halb", "24.12.", "01.12.2027", "31.12.2027"]),
    ({"von": "01.01.2027", "bis": "30.06.2027", "woche": "Mo,Mi,Fr"},
     ["--woche", "Mo,Mi,Fr", "01.01.2027", "30.06.2027"]),
    ({"von": "01.01.0001", "bis": "31.12.0001"}, ["01.01.0001", "31.12.0001"]),
    ({"von": "01.01.9999", "bis": "31.12.9999", "regeln": "gesetzlich"},
     ["--regeln", "gesetzlich", "01.01.9999", "31.12.9999"]),
]


def cli(*args):
    done = subprocess.run([CLI, *args], capture_output=True, check=False)
    return done.returncode, done.stdout, done.stderr.decode("utf-8").strip()


def cli_json(*args):
    code, out, err = cli("--format", "json", *args)
    assert code == 0, err
    return json.loads(out)


def german(number):
    return str(number).replace(".", ",")


def cli_message(*args):
    code, _, err = cli(*args)
    assert code == 2, err
    # "datumwerk-cli: --frei: Den Tag „32.12.“ …": the part that names the value.
    return err.split(": ")[-1]


def address(values):
    from urllib.parse import quote
    return "#" + "&".join(name + "=" + quote(value, safe="") for name, value in values.items())


class Site(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="datumwerk-web-test-")
        cls.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(Site, directory=os.path.join(WEB_DIR, "site")))
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.site = "http://127.0.0.1:%d/index.html" % cls.server.server_address[1]
        options = webdriver.ChromeOptions()
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1280,1000",
                         "--user-data-dir=" + os.path.join(cls.folder, "profile")):
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        options.add_experimental_option("prefs", {"download.default_directory": cls.folder,
                                                  "download.prompt_for_download": False})
        cls.browser = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        cls.browser.set_script_timeout(60)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.shutdown()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def tearDown(self):
        errors = [entry for entry in self.browser.get_log("browser") if entry["level"] == "SEVERE"]
        self.assertEqual(errors, [], "the console shows errors")

    def open(self, url):
        # Each test starts without the settings another one left behind.
        self.browser.get("about:blank")
        self.browser.get(url)
        self.browser.execute_script("try { localStorage.clear(); } catch { /* file:// may have none */ }")
        self.browser.refresh()
        self.wait_for(lambda: self.browser.find_element(By.CSS_SELECTOR, "#tabelle tbody tr"))

    def wait_for(self, check):
        return WebDriverWait(self.browser, 20).until(lambda _: check())

    def text(self, element_id):
        return self.browser.find_element(By.ID, element_id).text

    def table_rows(self):
        return [[cell.text for cell in row.find_elements(By.CSS_SELECTOR, "th, td")]
                for row in self.browser.find_elements(By.CSS_SELECTOR, "#tabelle tbody tr")]

    def expected_rows(self, args):
        return [[r["name"], r["code"], german(r["arbeitstage"]), german(r["feiertage_in_der_woche"])]
                for r in cli_json(*args)["regionen"]]

    def type_into(self, element_id, text):
        field = self.browser.find_element(By.ID, element_id)
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(Keys.DELETE)
        field.send_keys(text, Keys.TAB)

    def test_questions_through_the_address(self):
        for values, args in QUESTIONS:
            with self.subTest(values=values):
                self.open(self.site + address(values))
                self.assertEqual(self.table_rows(), self.expected_rows(args))

    def test_questions_typed_into_the_fields(self):
        self.open(self.site)
        for values, args in QUESTIONS:
            with self.subTest(values=values):
                self.browser.execute_script("document.getElementById('zuruecksetzen').click()")
                for day in self.browser.find_elements(By.CSS_SELECTOR, "#woche input"):
                    if (day.get_attribute("id")[-2:] in values.get("woche", "Mo,Di,Mi,Do,Fr")) != day.is_selected():
                        day.click()
                for name in ("frei", "halb", "von", "bis"):
                    self.type_into(name, values.get(name, ""))
                rules = self.browser.find_element(By.ID, "regeln")
                rules.send_keys(values.get("regeln", "klassisch"))
                self.wait_for(lambda: self.table_rows() == self.expected_rows(args))

    def test_listing_deadline_and_keys(self):
        self.open(self.site + address({"von": "01.01.2027", "bis": "31.03.2027"}))
        # The keyboard: Tab reaches the table, arrows move, Enter lists.
        first = self.browser.find_element(By.CSS_SELECTOR, "#tabelle tbody tr")
        first.send_keys(Keys.ARROW_DOWN, Keys.ENTER)
        listing = cli_json("--region", "DE-BY", "01.01.2027", "31.03.2027")["feiertage"]
        shown = [[c.text for c in row.find_elements(By.TAG_NAME, "td")]
                 for row in self.browser.find_elements(By.CSS_SELECTOR, "#feiertage-tabelle tbody tr")]
        self.assertEqual(shown, [[".".join(reversed(d["datum"].split("-"))), d["wochentag"], d["name"]]
                                 for d in listing])
        self.assertIn("region=DE-BY", self.browser.current_url)
        # The line on the days stepped over, as the window's deadline dialog shows it.
        for start, n, area, args, way in [
                ("15.12.2026", "14", "Augsburg", [],
                 "14 Arbeitstage ab 15.12.2026: 3 Feiertage, 6 Wochenendtage übersprungen"),
                ("15.12.2026", "-10", "DE-BY", ["--regeln", "gesetzlich"],
                 "10 Arbeitstage vor 15.12.2026: 4 Wochenendtage übersprungen")]:
            with self.subTest(area=area, n=n):
                if args:
                    self.browser.find_element(By.ID, "regeln").send_keys("gesetzlich")
                for name, value in (("frist-von", start), ("frist-n", n), ("frist-region", area)):
                    self.type_into(name, value)
                line = cli_json("--frist", n, "--region", area, *args, start)["regionen"][0]
                date = ".".join(reversed(line["datum"].split("-")))
                self.wait_for(lambda: (line["name"] + ": " + date + " " + line["wochentag"]) in self.text("frist-ergebnis"))
                self.assertEqual(self.text("frist-weg"), way)
        # Past 31.12.9999 the page says what the command line says, and goes on working.
        for name, value in (("frist-von", "01.12.9999"), ("frist-n", "40"), ("frist-region", "DE-BY")):
            self.type_into(name, value)
        code, _, err = cli("--regeln", "gesetzlich", "--frist", "40", "--region", "DE-BY", "01.12.9999")
        self.assertNotEqual(code, 0)
        self.wait_for(lambda: self.text("frist-fehler") == err.split(": ", 1)[1])
        self.type_into("frist-von", "15.12.2026")
        self.wait_for(lambda: self.text("frist-fehler") == "" and self.text("frist-ergebnis") != "")

    def test_place_gets_a_line_below_its_region(self):
        self.open(self.site + address({"von": "01.01.2027", "bis": "31.12.2027", "ort": "Augsburg",
                                       "halb": "24.12."}))
        line = cli_json("--nur", "Augsburg", "--halb", "24.12.", "01.01.2027", "31.12.2027")["regionen"][0]
        rows = self.table_rows()
        bayern = [row[1] for row in rows].index("DE-BY")
        self.assertEqual(rows[bayern + 1][:4], ["Augsburg", "DE-BY-A", german(line["arbeitstage"]),
                                                german(line["feiertage_in_der_woche"])])
        self.assertEqual(len(rows), 44)

    def test_bad_input_named_in_german(self):
        self.open(self.site)
        self.type_into("von", "31.02.2027")
        self.wait_for(lambda: self.text("von-fehler") == cli_message("31.02.2027", "31.12.2027"))
        self.type_into("von", "01.01.2027")
        self.type_into("frei", "32.12.")
        self.wait_for(lambda: cli_message("--frei", "32.12.", "01.01.2027", "31.12.2027") in self.text("frei-fehler"))

    def test_batch_download_equals_the_command_line(self):
        # Bad rows become error rows, a deadline past 31.12.9999 among them, and the rows after them are counted.
        for name, text in (("fragen", "von;bis;region\n01.01.2027;31.12.2027;bay\n24.12.2027;02.01.2028;Zürich\n"
                                      "31.02.2027;01.03.2027;bay\n"),
                           ("fristen", "von;frist;region\n01.12.9999;40;bay\n15.12.2026;-10;Augsburg\n")):
            with self.subTest(name=name):
                batch = os.path.join(self.folder, name + ".csv")
                with open(batch, "w", encoding="utf-8") as out:
                    out.write(text)
                self.open(self.site)
                self.browser.find_element(By.ID, "stapel").send_keys(batch)
                result = os.path.join(self.folder, name + "-ergebnis.csv")
                self.wait_for(lambda: os.path.exists(result) and os.path.getsize(result) > 0)
                time.sleep(0.5)
                with open(result, "rb") as got:
                    self.assertEqual(got.read(), cli("--batch", batch)[1])

    def test_one_file_from_disk_readable_everywhere(self):
        one_file = os.path.abspath(os.path.join(WEB_DIR, "datumwerk.html"))
        self.assertLessEqual(os.path.getsize(one_file), 1.5 * 1024 * 1024)
        values, args = QUESTIONS[0]
        self.open("file://" + one_file + address(values))
        self.assertEqual(self.table_rows(), self.expected_rows(args))
        # A phone and 200 % zoom on a 1280 screen: no sideways scrolling.
        for width in (360, 640):
            with self.subTest(width=width):
                self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                             {"width": width, "height": 800, "deviceScaleFactor": 1, "mobile": False})
                self.assertLessEqual(self.browser.execute_script("return document.documentElement.scrollWidth"), width)
        self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        with open(AXE_JS, encoding="utf-8") as axe:
            self.browser.execute_script(axe.read())
        found = self.browser.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "axe.run(document).then((r) => done(r.violations.map((v) => [v.impact, v.id, v.help])));")
        self.assertEqual([v for v in found if v[0] in ("serious", "critical")], [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
