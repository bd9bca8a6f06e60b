// The year calendar page as the command line writes it, read back by other
// programs: the PDF's text by pdftotext, the PNG's pixels by cairo, the SVG
// by Python's XML parser.
#include "year_page.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "cli.h"
#include "run_process.h"
#include "scratch_folder.h"

namespace datumwerk {
namespace {

const std::string kCli = DATUMWERK_CLI;

std::string Slurp(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The page the program writes to its stdout, as bytes.
std::string Page(const std::vector<std::string>& args) {
  const ScratchFolder scratch;
  const std::string path = scratch.Path("stdout");
  std::ofstream{path};  // the process's stdout is opened, not made
  const Outcome run = RunProcess(kCli, args, path);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  return Slurp(path);
}

std::string PdfText(const std::vector<std::string>& args) {
  const ScratchFolder scratch;
  const std::string pdf = scratch.Path("page.pdf");
  std::vector<std::string> withOutput = args;
  withOutput.insert(withOutput.end(), {"--ausgabe", pdf});
  const Outcome run = RunProcess(kCli, withOutput);
  EXPECT_EQ(run.code, 0) << run.err;
  const Outcome text = RunProcess("/usr/bin/pdftotext", {"-enc", "UTF-8", pdf, "-"});
  EXPECT_EQ(text.code, 0) << text.err;
  return text.out;
}

struct PageCase {
  std::vector<std::string> args;
  Area region;
  int year;
  RuleSet rules;
};

// The title, the rule set, every holiday of the year by name, the week
// numbers and the year's count, for umlauts and accents, both rule sets,
// two holidays on one day and the calendar's ends.
TEST(YearPage, PdfTextNamesTheYearsHolidaysWeeksAndCount) {
  const PageCase cases[] = {
      {{"--kalender", "2026", "--region", "bay"}, Region(2), 2026, RuleSet::classic},
      {{"--kalender", "2026", "--region", "augsburg"}, Place(1), 2026, RuleSet::classic},
      {{"--kalender", "2008", "--region", "bay"}, Region(2), 2008, RuleSet::classic},
      {{"--kalender", "2026", "--region", "neuchâtel", "--regeln", "gesetzlich"},
       Region(40),
       2026,
       RuleSet::statutory},
      {{"--kalender", "2025", "--region", "graubünden"}, Region(34), 2025, RuleSet::classic},
      {{"--kalender", "2020", "--region", "berlin", "--regeln", "gesetzlich"},
       Region(3),
       2020,
       RuleSet::statutory},
      {{"--kalender", "1", "--region", "1"}, Region(1), 1, RuleSet::classic},
      {{"--kalender", "9999", "--region", "43"}, Region(43), 9999, RuleSet::classic},
  };
  for (const PageCase& c : cases) {
    const std::string text = PdfText(c.args);
    const std::string name = testing::PrintToString(c.args);
    const YearPlan plan = YearPlanOf({c.region, {.rules = c.rules}}, c.year);
    EXPECT_NE(text.find(YearPageTitle(plan)), std::string::npos) << name << text;
    EXPECT_NE(text.find("Feiertagsregeln: " + std::string(RuleSetName(c.rules))), std::string::npos) << name;
    ASSERT_FALSE(plan.holidays.empty()) << name;
    for (const HolidayOccurrence& holiday : plan.holidays)
      EXPECT_NE(text.find(HolidayName(holiday.kind)), std::string::npos)
          << name << ": " << HolidayName(holiday.kind);
    for (const int week : {1, 2, 10, 26, 52})
      EXPECT_NE(text.find("KW " + std::to_string(week) + "\n"), std::string::npos) << name << " KW " << week;
    EXPECT_NE(text.find("Arbeitstage " + NumberText(c.year) + ": " + NumberText(plan.count.working)),
              std::string::npos)
        << name;
  }
}

struct Rgb {
  int red;
  int green;
  int blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

// The colour of the PNG at a point of the page a little right of the middle
// of the day's cell, where no text is.
Rgb CellColour(cairo_surface_t* png, int month, int day) {
  const PageBox cell = DayCell(month, day);
  const double scale = kPngDotsPerInch / 72.0;
  const auto x = static_cast<int>((cell.x + cell.width * 0.66) * scale);
  const auto y = static_cast<int>((cell.y + cell.height * 0.5) * scale);
  const unsigned char* row = cairo_image_surface_get_data(png) + y * cairo_image_surface_get_stride(png);
  std::uint32_t pixel = 0;
  std::memcpy(&pixel, row + 4 * x, 4);
  return {static_cast<int>(pixel >> 16 & 0xFF), static_cast<int>(pixel >> 8 & 0xFF),
          static_cast<int>(pixel & 0xFF)};
}

// Weekends grey, holidays red, own days off blue, working days white, in
// pixels as an image viewer shows them.
TEST(YearPage, PngShadesWeekendsHolidaysAndOwnDaysOff) {
  const ScratchFolder scratch;
  const std::string path = scratch.Path("page.png");
  const Outcome run = RunProcess(kCli, {"--kalender", "2026", "--region", "bay", "--format", "png", "--frei",
                                        "07.01.2026", "--halb", "09.01.2026", "--ausgabe", path});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::unique_ptr<cairo_surface_t, SurfaceDeleter> png(
      cairo_image_surface_create_from_png(path.c_str()));
  ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png.get()), 1754);
  EXPECT_EQ(cairo_image_surface_get_height(png.get()), 1240);
  const Rgb white = CellColour(png.get(), 1, 2);           // Friday 02.01.2026
  const Rgb weekend = CellColour(png.get(), 1, 3);         // Saturday
  const Rgb sunday = CellColour(png.get(), 1, 4);          // Sunday
  const Rgb holiday = CellColour(png.get(), 1, 6);         // Heilige 3 Könige, a Tuesday
  const Rgb dayOff = CellColour(png.get(), 1, 7);          // the own day off
  const Rgb sundayHoliday = CellColour(png.get(), 11, 1);  // Allerheiligen on a Sunday
  EXPECT_EQ(white, (Rgb{255, 255, 255}));
  EXPECT_EQ(weekend, sunday);
  EXPECT_LT(weekend.red, 240);
  EXPECT_EQ(weekend.red, weekend.blue);  // grey
  EXPECT_GT(holiday.red, holiday.blue + 40);
  EXPECT_EQ(sundayHoliday, holiday);
  EXPECT_GT(dayOff.blue, dayOff.red + 20);
  EXPECT_EQ(CellColour(png.get(), 1, 8), white);
  const Rgb halfDay = CellColour(png.get(), 1, 9);
  EXPECT_GT(halfDay.green, halfDay.blue + 40);  // amber, neither red nor blue
  EXPECT_GT(halfDay.red, holiday.red - 20);
  EXPECT_GT(halfDay.green, holiday.green + 25);
}

// A half day is marked and counts one half in the footer, named as the text
// output names it; on a holiday it is off.
TEST(YearPage, HalfDaysInTheCellsTheKeyAndTheCount) {
  const std::string text = PdfText({"--kalender", "2026", "--region", "bay", "--halb", "24.12.,25.12."});
  EXPECT_NE(
      text.find("Arbeitstage 2026: 251,5 (Feiertage und halbe Tage in der Woche: 9,5; Arbeitswoche Mo-Fr)"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("halber Tag"), std::string::npos);
  EXPECT_NE(text.find("halb\n"), std::string::npos);
}

TEST(YearPage, SvgIsWellFormedXml) {
  const ScratchFolder scratch;
  const std::string path = scratch.Path("page.svg");
  const Outcome run =
      RunProcess(kCli, {"--kalender", "2026", "--region", "genève", "--format", "svg", "--ausgabe", path});
  ASSERT_EQ(run.code, 0) << run.err;
  const Outcome parse = RunProcess(
      "/usr/bin/python3",
      {"-c", "import sys, xml.etree.ElementTree as E; print(E.parse(sys.argv[1]).getroot().tag)", path});
  EXPECT_EQ(parse.code, 0) << parse.err;
  EXPECT_EQ(parse.out, "{http://www.w3.org/2000/svg}svg\n");
}

// The same command gives the same bytes, the PDF stamped with
// SOURCE_DATE_EPOCH; stdout and --ausgabe agree.
TEST(YearPage, SameBytesWithSourceDateEpoch) {
  setenv("SOURCE_DATE_EPOCH", "1767225600", 1);  // 2026-01-01 00:00:00 UTC
  const ScratchFolder scratch;
  for (const char* format : {"pdf", "svg", "png"}) {
    const std::vector<std::string> args = {"--kalender", "2026", "--region", "zürich", "--format", format};
    const std::string first = Page(args);
    ASSERT_FALSE(first.empty()) << format;
    EXPECT_EQ(Page(args), first) << format;
    const std::string path = scratch.Path(std::string("same.") + format);
    std::vector<std::string> toFile = args;
    toFile.insert(toFile.end(), {"--ausgabe", path});
    EXPECT_EQ(RunProcess(kCli, toFile).code, 0);
    EXPECT_EQ(Slurp(path), first) << format;
  }
  // Within one process too, as the window saves them.
  const YearPlan plan = YearPlanOf({Region(18)}, 2026);
  for (const PageFormat format : {PageFormat::pdf, PageFormat::svg, PageFormat::png})
    EXPECT_EQ(YearPageFile(plan, format, 0), YearPageFile(plan, format, 0)) << static_cast<int>(format);
  const std::string pdf = Page({"--kalender", "2026", "--region", "zürich"});
  EXPECT_NE(pdf.find("/CreationDate (20260101000000Z)"), std::string::npos);
  EXPECT_TRUE(pdf.starts_with("%PDF-"));
  unsetenv("SOURCE_DATE_EPOCH");
}

// What a point of the page shows: the day of the cell under it, named with
// its week, both holidays of 01.05.2008 and an own day off.
TEST(YearPage, DayUnderAPointAndItsText) {
  const YearPlan plan = YearPlanOf(
      {Region(2), {.daysOff = DaysOff({{DayNumberOf(2008, 5, 1), DayNumberOf(2008, 5, 2)}})}}, 2008);
  const auto at = [&](int month, int day) {
    const PageBox cell = DayCell(month, day);
    return DayAt(plan, cell.x + cell.width - 1, cell.y + 1);
  };
  ASSERT_NE(at(5, 1), nullptr);
  EXPECT_EQ(DayText(plan, *at(5, 1)), "Do 01.05.2008, KW 18: 1.Mai, Himmelfahrt, eigener freier Tag");
  EXPECT_EQ(DayText(plan, *at(5, 2)), "Fr 02.05.2008, KW 18: eigener freier Tag");
  EXPECT_EQ(DayText(plan, *at(12, 31)), "Mi 31.12.2008, KW 1");
  EXPECT_EQ(at(2, 29)->day, DayNumberOf(2008, 2, 29));
  EXPECT_EQ(at(2, 30), nullptr);
  EXPECT_EQ(at(4, 31), nullptr);
  EXPECT_EQ(DayAt(plan, 1, 100), nullptr);
  EXPECT_EQ(DayAt(plan, 100, 10), nullptr);
  EXPECT_EQ(DayAt(plan, 100, 580), nullptr);  // the footer
}

// Bad values of the page's own options; combinations that do not go with it
// are in the table of bad input.
TEST(YearPage, RefusesBadYearsFormatsAndAMissingRegion) {
  const struct {
    std::vector<std::string> args;
    std::string named;
  } cases[] = {
      {{"--kalender", "0", "--region", "bay"}, "Ungültiges Jahr „0“: erwartet eine Zahl von 1 bis 9999"},
      {{"--kalender", "10000", "--region", "bay"}, "Ungültiges Jahr „10000“"},
      {{"--kalender", "99999999999", "--region", "bay"}, "Ungültiges Jahr „99999999999“"},
      {{"--kalender", "02026", "--region", "bay"}, "Ungültiges Jahr „02026“"},
      {{"--kalender", "20x6", "--region", "bay"}, "Ungültiges Jahr „20x6“"},
      {{"--kalender", "-1", "--region", "bay"}, "Ungültiges Jahr „-1“"},
      {{"--kalender", "2026"}, "Der Jahreskalender braucht eine Region (--region R)"},
      {{"--kalender", "2026", "--region", "sachsen-x"}, "„sachsen-x“"},
      {{"--kalender", "2026", "--region", "bay", "--format", "csv"},
       "Unbekanntes Format „csv“ für --kalender: erwartet pdf, svg, png oder json"},
      {{"--kalender", "2026", "--region", "bay", "--woche", "Mo-Xy"}, "„Mo-Xy“"},
  };
  for (const auto& c : cases) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunCli(c.args, in, out, err), 2) << testing::PrintToString(c.args);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find(c.named), std::string::npos) << err.str();
  }
}

// --ausgabe writes the whole file or none: into a missing folder nothing is
// written and the exit code is 1; an earlier file is replaced only once the
// new one is complete.
TEST(YearPage, OutputFileIsWrittenWholeOrNotAtAll) {
  const ScratchFolder scratch;
  const std::string missing = scratch.Path("no such folder/page.pdf");
  const Outcome failed = RunProcess(kCli, {"--kalender", "2026", "--region", "bay", "--ausgabe", missing});
  EXPECT_EQ(failed.code, 1);
  EXPECT_EQ(failed.out, "");
  EXPECT_NE(failed.err.find("„" + missing + "“ konnte nicht geschrieben werden"), std::string::npos)
      << failed.err;

  const std::string folder = scratch.Path("folder");
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/page.pdf";
  std::ofstream(path) << "old";
  const Outcome written = RunProcess(kCli, {"--kalender", "2026", "--region", "bay", "--ausgabe", path});
  EXPECT_EQ(written.code, 0) << written.err;
  EXPECT_EQ(written.out, "");
  EXPECT_TRUE(Slurp(path).starts_with("%PDF-"));
  // Nothing left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace datumwerk
