/*
 * Draws a year plan as a one-page calendar of twelve month columns and delivers it as PDF, SVG or
 * PNG bytes or paints it into a caller's pixels. Both ways meet in DrawOn, which sets scale and
 * offset and lets DrawPage work in points through a Painter, so one layout serves every output.
 * DayCell places the cells and DayAt finds a day again from the same constants, so the two must
 * change together. Failures reported by cairo or FreeType end as exceptions. Title and contents
 * are also available as plain text.
 */
#include "year_page.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "formats.h"
#include "version.h"

namespace datumwerk {

namespace {

// --- Fonts ----------------------------------------------------------------------

// The fonts are read from their files, never looked up by name, so that the
// page is the same on every machine that has them.
class Fonts {
 public:
  Fonts() {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType lässt sich nicht starten");
    regular_ = Load("DejaVuSans.ttf");
    bold_ = Load("DejaVuSans-Bold.ttf");
  }
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;
  // Kept for the life of the program: cairo caches what it made of them.
  ~Fonts() = default;

  cairo_font_face_t* regular() const { return regular_; }
  cairo_font_face_t* bold() const { return bold_; }

 private:
  cairo_font_face_t* Load(const std::string& file) {
    const std::string path = std::string(DATUMWERK_FONT_DIR) + "/" + file;
    FT_Face face = nullptr;
    if (FT_New_Face(library_, path.c_str(), 0, &face) != 0)
      throw std::runtime_error("Die Schrift „" + path + "“ fehlt (Paket fonts-dejavu-core)");
    // The cairo font face goes on using the FT_Face, so the face must not be released here. Index
    // 0 above takes the first face in the file.
    return cairo_ft_font_face_create_for_ft_face(face, 0);
  }

  FT_Library library_ = nullptr;
  cairo_font_face_t* regular_ = nullptr;
  cairo_font_face_t* bold_ = nullptr;
};

// Loaded once; a failed load is tried again next time.
const Fonts& TheFonts() {
  static const Fonts fonts;
  return fonts;
}

// --- Layout, in points ------------------------------------------------------------

struct Colour {
  double red;
  double green;
  double blue;
};

constexpr Colour kInk = {0.10, 0.10, 0.12};
constexpr Colour kQuiet = {0.40, 0.40, 0.44};
constexpr Colour kRule = {0.62, 0.62, 0.66};
constexpr Colour kBand = {0.22, 0.29, 0.36};
constexpr Colour kWhite = {1.0, 1.0, 1.0};
constexpr Colour kOffWeek = {0.86, 0.86, 0.86};
constexpr Colour kHoliday = {0.97, 0.76, 0.73};
constexpr Colour kHolidayInk = {0.70, 0.08, 0.05};
constexpr Colour kOwnDayOff = {0.78, 0.87, 0.97};
constexpr Colour kOwnDayOffInk = {0.10, 0.30, 0.62};
constexpr Colour kHalfDay = {0.99, 0.91, 0.70};
constexpr Colour kHalfDayInk = {0.50, 0.33, 0.00};

constexpr double kMargin = 24.0;
constexpr double kTitleBaseline = 40.0;
constexpr double kBandTop = 50.0;
constexpr double kBandHeight = 15.0;
constexpr double kGridTop = kBandTop + kBandHeight;
constexpr double kRowHeight = 14.0;
constexpr double kColumnWidth = (kPageWidth - 2 * kMargin) / 12;
// Room for 31 rows is kept whatever the months need: 65 + 31 * 14 + 13 = 512.
constexpr double kLegendTop = kGridTop + 31 * kRowHeight + 13.0;
constexpr double kLegendLine = 10.0;
constexpr int kLegendColumns = 4;
constexpr double kFooterBaseline = kPageHeight - 16.0;

// Meant for 0 to 99: 7 gives "07", while 100 would yield a character that is no digit.
std::string TwoDigits(int n) {
  return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

// Draws on a cairo context it does not own; context and fonts must outlive it. The font last set
// stays in the context, and Width and Text both go by it, so a caller sets the font before
// measuring or writing, and again after Badge or FittedText, which set their own.
class Painter {
 public:
  Painter(cairo_t* cr, const Fonts& fonts) : cr_(cr), fonts_(fonts) {}

  void Fill(Colour colour, double x, double y, double width, double height) {
    cairo_set_source_rgb(cr_, colour.red, colour.green, colour.blue);
    cairo_rectangle(cr_, x, y, width, height);
    cairo_fill(cr_);
  }

  void Line(Colour colour, double width, double x0, double y0, double x1, double y1) {
    cairo_set_source_rgb(cr_, colour.red, colour.green, colour.blue);
    cairo_set_line_width(cr_, width);
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    cairo_stroke(cr_);
  }

  void Font(bool bold, double size) {
    cairo_set_font_face(cr_, bold ? fonts_.bold() : fonts_.regular());
    cairo_set_font_size(cr_, size);
  }

  double Width(const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, text.c_str(), &extents);
    return extents.x_advance;
  }

  // Text whose left end, centre or right end lies at x.
  enum class Align { left, centre, right };
  void Text(Colour colour, double x, double baseline, const std::string& text, Align align = Align::left) {
    const double width = align == Align::left ? 0 : Width(text);
    cairo_set_source_rgb(cr_, colour.red, colour.green, colour.blue);
    cairo_move_to(cr_,
                  align == Align::left     ? x
                  : align == Align::centre ? x - width / 2
                                           : x - width,
                  baseline);
    cairo_show_text(cr_, text.c_str());
  }

  // A holiday's number, white in a red disc centred at (x, y).
  void Badge(double x, double y, int number) {
    const std::string text = std::to_string(number);
    Font(true, 6);
    // Narrow numbers share the radius 4.3, so their discs look alike; a wider one gets half its
    // width plus 1.6. The font is set before, as Width depends on it.
    const double radius = std::max(4.3, Width(text) / 2 + 1.6);
    cairo_set_source_rgb(cr_, kHolidayInk.red, kHolidayInk.green, kHolidayInk.blue);
    // Earlier text leaves a current point behind, and cairo_arc would join it to the circle with a
    // line. The new sub-path prevents that.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x, y, radius, 0, 2 * 3.14159265358979323846);
    cairo_fill(cr_);
    Text(kWhite, x, y + 2.2, text, Align::centre);
  }

  // Text made smaller, when it would run past width, until it fits.
  void FittedText(Colour colour, double x, double baseline, double width, bool bold, double size,
                  const std::string& text) {
    Font(bold, size);
    const double natural = Width(text);
    // Width grows in proportion to size, so one step is enough: text 200 wide at size 17 with room
    // for 100 is set at 8.5.
    if (natural > width) Font(bold, size * width / natural);
    Text(colour, x, baseline, text);
  }

 private:
  cairo_t* cr_;
  const Fonts& fonts_;
};

// The days of the plan that have holidays, numbered for the legend from 1.
std::vector<int> LegendNumbers(const YearPlan& plan) {
  // Runs parallel to plan.days, with 0 for a day without a holiday; several holidays on one day
  // share a number. DrawGrid and DrawLegend each build the list, and the same plan gives both the
  // same numbers.
  std::vector<int> numbers(plan.days.size(), 0);
  int next = 0;
  for (std::size_t i = 0; i < plan.days.size(); ++i)
    if (plan.days[i].holidayCount > 0) numbers[i] = ++next;
  return numbers;
}

bool DefaultWeek(const YearPlan& plan) { return plan.settings.week == kMondayToFriday; }

void DrawTitle(Painter& page, const YearPlan& plan) {
  page.FittedText(kInk, kMargin, kTitleBaseline, kPageWidth / 2, true, 17, YearPageTitle(plan));
  std::string rules = "Feiertagsregeln: " + std::string(RuleSetName(plan.settings.rules));
  if (!DefaultWeek(plan)) rules += " · Arbeitswoche: " + WorkWeekText(plan.settings.week);
  page.Font(false, 9.5);
  page.Text(kQuiet, kPageWidth - kMargin, kTitleBaseline, rules, Painter::Align::right);
}

void DrawMonthBand(Painter& page) {
  page.Fill(kBand, kMargin, kBandTop, kPageWidth - 2 * kMargin, kBandHeight);
  page.Font(true, 8.5);
  for (int month = 1; month <= 12; ++month)
    page.Text(kWhite, kMargin + (month - 0.5) * kColumnWidth, kBandTop + 10.8, std::string(MonthName(month)),
              Painter::Align::centre);
}

// The first match wins: a holiday hides an own day off, that hides a half day, and that a day
// outside the work week. DrawDay picks its mark in the same order, so colour and mark agree.
Colour CellColour(const PlanDay& day) {
  if (day.holidayCount > 0) return kHoliday;
  if (day.ownDayOff) return kOwnDayOff;
  if (day.halfDay) return kHalfDay;
  if (!day.workWeekDay) return kOffWeek;
  return kWhite;
}

void DrawDay(Painter& page, const PlanDay& day, int legendNumber, bool firstOfYear) {
  const auto [x, y, width, height] = DayCell(day.date.month, day.date.day);
  const double baseline = y + kRowHeight - 4.2;
  page.Fill(CellColour(day), x, y, width, height);
  page.Font(true, 7.5);
  page.Text(kInk, x + 12.5, baseline, std::to_string(day.date.day), Painter::Align::right);
  page.Font(false, 7.5);
  page.Text(kInk, x + 15, baseline, std::string(WeekdayAbbreviation(day.weekday)));
  if (legendNumber > 0) {
    page.Badge(x + 34.5, y + kRowHeight / 2, legendNumber);
  } else if (day.ownDayOff) {
    page.Font(false, 6.5);
    page.Text(kOwnDayOffInk, x + 30, baseline, "frei");
  } else if (day.halfDay) {
    page.Font(false, 6.5);
    page.Text(kHalfDayInk, x + 30, baseline, "halb");
  }
  // The week number stands where a week begins, and also on the year's first day, whose week may
  // have begun in the old year.
  if (day.weekday == Weekday::monday || firstOfYear) {
    page.Font(false, 6);
    page.Text(kQuiet, x + kColumnWidth - 2.5, baseline, "KW " + std::to_string(day.isoWeek),
              Painter::Align::right);
  }
}

void DrawGrid(Painter& page, const YearPlan& plan) {
  const std::vector<int> numbers = LegendNumbers(plan);
  // The cells come before the rules, since a fill drawn later would cover the half of each line
  // that lies inside the cell.
  for (std::size_t i = 0; i < plan.days.size(); ++i) DrawDay(page, plan.days[i], numbers[i], i == 0);
  // Rules under every day and between the months; a month's column ends with its last day.
  for (int month = 1; month <= 12; ++month) {
    const double x = kMargin + (month - 1) * kColumnWidth;
    const double bottom = kGridTop + DaysInMonth(plan.year, month) * kRowHeight;
    for (int day = 1; day <= DaysInMonth(plan.year, month); ++day)
      page.Line(kRule, 0.35, x, kGridTop + day * kRowHeight, x + kColumnWidth, kGridTop + day * kRowHeight);
    // Each month draws both its sides because neighbours differ in length: March's left side runs
    // down 31 rows, February's right side only 28 or 29.
    page.Line(kRule, 0.6, x, kGridTop, x, bottom);
    page.Line(kRule, 0.6, x + kColumnWidth, kGridTop, x + kColumnWidth, bottom);
  }
}

// Every holiday, by the number its day carries: "3  Fr 06.01.  Heilige 3 Könige".
void DrawLegend(Painter& page, const YearPlan& plan) {
  const std::vector<int> numbers = LegendNumbers(plan);
  // The highest number is also the number of entries. The plan must have at least one day, as the
  // result for an empty list may not be dereferenced.
  const int count = *std::max_element(numbers.begin(), numbers.end());
  // Rounded up, so 11 entries give (11 + 3) / 4 = 3 rows. The minimum of 1 keeps the divisions by
  // rows valid in a year without holidays.
  const int rows = std::max(1, (count + kLegendColumns - 1) / kLegendColumns);
  const double columnWidth = (kPageWidth - 2 * kMargin) / kLegendColumns;
  // Closer lines when a year has more holidays than five rows hold.
  const double line = std::min(kLegendLine, (kFooterBaseline - 14 - kLegendTop) / rows);
  page.Font(true, 8);
  page.Text(kInk, kMargin, kLegendTop, "Feiertage");
  for (std::size_t i = 0; i < plan.days.size(); ++i) {
    if (numbers[i] == 0) continue;
    const PlanDay& day = plan.days[i];
    const int index = numbers[i] - 1;
    // Entries fill a column downwards before the next begins: with 3 rows, number 8 has index 7
    // and lands in column 2, row 1, both counted from 0. Rounding rows up keeps the column below
    // kLegendColumns.
    const int column = index / rows;
    const double x = kMargin + column * columnWidth;
    const double baseline = kLegendTop + (index % rows + 1) * line + 2;
    std::string names;
    for (int k = day.firstHoliday; k < day.firstHoliday + day.holidayCount; ++k)
      names += (names.empty() ? "" : " / ") +
               std::string(HolidayName(plan.holidays[static_cast<std::size_t>(k)].kind));
    page.Badge(x + 6, baseline - 2.7, numbers[i]);
    // Badge leaves its bold font behind, so this is set anew for each entry; the sample width
    // below is measured with it too.
    page.Font(false, 7.5);
    const std::string date = std::string(WeekdayAbbreviation(day.weekday)) + " " + TwoDigits(day.date.day) +
                             "." + TwoDigits(day.date.month) + ".";
    page.Text(kInk, x + 14, baseline, date);
    // Measures a sample date instead of the real one, so that the names start at the same distance
    // in each entry. A long name shrinks to what is left of the column.
    const double nameAt = 14 + page.Width("Mo 00.00.") + 6;
    page.FittedText(kInk, x + nameAt, baseline, columnWidth - nameAt - 6, false, 7.5, names);
  }
}

// "Arbeitstage 2026: 250 (Feiertage in der Woche: 11; Arbeitswoche Mo-Fr)".
std::string CountText(const YearPlan& plan) {
  const bool daysOff = !plan.settings.daysOff.empty();
  const bool halfDays = !plan.settings.halfDays.empty();
  // Named as the text output's heading names what its bracket holds.
  const char* takenOut = daysOff && halfDays ? "Feiertage, eigene freie Tage und halbe Tage"
                         : daysOff           ? "Feiertage und eigene freie Tage"
                         : halfDays          ? "Feiertage und halbe Tage"
                                             : "Feiertage";
  return "Arbeitstage " + NumberText(plan.year) + ": " + HalvesText(WorkedHalves(plan.count), ',') + " (" +
         takenOut + " in der Woche: " + HalvesText(TakenOutHalves(plan.count), ',') + "; Arbeitswoche " +
         WorkWeekText(plan.settings.week) + ")";
}

// The colours' meanings on the right, the year's working days on the left.
void DrawFooter(Painter& page, const YearPlan& plan) {
  const bool daysOff = !plan.settings.daysOff.empty();
  const bool halfDays = !plan.settings.halfDays.empty();
  const std::string count = CountText(plan);
  struct Key {
    Colour colour;
    std::string text;
  };
  // With any other week the days off need not be the weekend, so the key for the grey cells is
  // worded more generally.
  std::vector<Key> keys = {{kOffWeek, DefaultWeek(plan) ? "Wochenende" : "nicht in der Arbeitswoche"},
                           {kHoliday, "Feiertag"}};
  if (daysOff) keys.push_back({kOwnDayOff, "eigener freier Tag"});
  if (halfDays) keys.push_back({kHalfDay, "halber Tag"});
  // A long count gives way to the keys rather than run under them.
  page.Font(false, 7.5);
  double keysWidth = 0;
  // The 26 is the sum of the two steps in the drawing loop, 14 for the swatch and 12 between keys,
  // so these numbers must change together.
  for (const Key& key : keys) keysWidth += page.Width(key.text) + 26;
  page.FittedText(kInk, kMargin, kFooterBaseline, kPageWidth - 2 * kMargin - keysWidth - 12, true, 8.5,
                  count);
  page.Font(false, 7.5);
  double x = kPageWidth - kMargin;
  // Works from the right margin to the left, hence backwards through the list, so that the keys
  // read in list order.
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
    x -= page.Width(key->text);
    page.Text(kInk, x, kFooterBaseline, key->text);
    x -= 14;
    page.Fill(key->colour, x, kFooterBaseline - 7, 10, 8);
    x -= 12;
  }
}

void DrawPage(cairo_t* cr, const YearPlan& plan) {
  Painter page(cr, TheFonts());
  // Has to come first, because the parts draw on top of it and a new image surface starts out
  // black.
  page.Fill(kWhite, 0, 0, kPageWidth, kPageHeight);
  DrawTitle(page, plan);
  DrawMonthBand(page);
  DrawGrid(page, plan);
  DrawLegend(page, plan);
  DrawFooter(page, plan);
}

// --- Surfaces ---------------------------------------------------------------------

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// Cairo calls this for each piece of output. The closure is the string handed over with the
// surface, which must live as long as the surface does.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// An error sticks to a cairo object, which then ignores further drawing. One check after many
// calls therefore still finds an early failure, even a failed creation.
void Check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(std::string("Der Jahreskalender ließ sich nicht zeichnen: ") +
                             cairo_status_to_string(status));
}

// Draws onto surface, scaled by scale and moved by (dx, dy).
void DrawOn(cairo_surface_t* surface, const YearPlan& plan, double scale = 1, double dx = 0, double dy = 0) {
  {
    const Context cr(cairo_create(surface));
    // Moving before scaling keeps dx and dy in surface units: with scale 2 and dx 10, x = 24 lands
    // at 58.
    cairo_translate(cr.get(), dx, dy);
    cairo_scale(cr.get(), scale, scale);
    DrawPage(cr.get(), plan);
    Check(cairo_status(cr.get()));
  }
  cairo_surface_flush(surface);
  Check(cairo_surface_status(surface));
}

// A document's surface writes its last bytes when finished.
void Finish(cairo_surface_t* surface) {
  cairo_surface_finish(surface);
  Check(cairo_surface_status(surface));
}

// yyyy-mm-ddThh:mm:ssZ, as cairo takes a PDF's dates.
std::string IsoMoment(std::int64_t seconds) {
  constexpr std::int64_t kDay = 86400;
  constexpr DayNumber kUnixEpochDay = 25569;  // 01.01.1970
  // Whole days are added to the day number of 01.01.1970, and the remainder is the time of day:
  // 90061 seconds give day 25570 and 3661, so 1970-01-02T01:01:01Z. The seconds must not be
  // negative, or the remainder would be too.
  const CalendarDate date = DecodeDayNumber(static_cast<DayNumber>(kUnixEpochDay + seconds / kDay));
  const auto time = static_cast<int>(seconds % kDay);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", date.year, date.month, date.day,
                time / 3600, time / 60 % 60, time % 60);
  return text;
}

// cairo names the page's group after a count of every surface the process
// has made; the first page of a fresh process is "surface1", and so is every page.
void SameSurfaceId(std::string& svg) {
  constexpr std::string_view kGroup = "<g id=\"surface";
  const std::size_t at = svg.find(kGroup);
  if (at == std::string::npos) return;
  const std::size_t digits = at + kGroup.size();
  // Whatever stands before the closing quote gives way to a single 1: surface17 becomes surface1.
  // Only the first such group is changed.
  svg.erase(digits, svg.find('"', digits) - digits);
  svg.insert(digits, 1, '1');
}

}  // namespace

// Month and day count from 1, and the box is in page points: 5 March lies two columns right of the
// margin at y = 65 + 4 * 14 = 121.
PageBox DayCell(int month, int day) {
  return {kMargin + (month - 1) * kColumnWidth, kGridTop + (day - 1) * kRowHeight, kColumnWidth, kRowHeight};
}

// The reverse of DayCell, taking page points; for a page painted by PaintYearPage, offset and
// scale have to be undone first. The pointer leads into plan.days and is good only while that list
// stays unchanged.
const PlanDay* DayAt(const YearPlan& plan, double x, double y) {
  // Tested before the casts, which cut towards zero and would turn a point just outside the grid
  // into month 1 or day 1.
  if (x < kMargin || y < kGridTop) return nullptr;
  const int month = static_cast<int>((x - kMargin) / kColumnWidth) + 1;
  const int day = static_cast<int>((y - kGridTop) / kRowHeight) + 1;
  if (month > 12 || day > DaysInMonth(plan.year, month)) return nullptr;
  // Relies on the plan holding consecutive days, so that the distance from the first is the index:
  // 1 February is 31 in a plan starting on 1 January.
  return &plan.days[static_cast<std::size_t>(DayNumberOf(plan.year, month, day) - plan.days.front().day)];
}

std::string DayText(const YearPlan& plan, const PlanDay& day) {
  std::string text = std::string(WeekdayAbbreviation(day.weekday)) + " " + DateText(day.day) + ", KW " +
                     std::to_string(day.isoWeek);
  const char* separator = ": ";
  for (int k = day.firstHoliday; k < day.firstHoliday + day.holidayCount; ++k, separator = ", ")
    text += separator + std::string(HolidayName(plan.holidays[static_cast<std::size_t>(k)].kind));
  if (day.ownDayOff) text += separator + std::string("eigener freier Tag");
  if (day.halfDay) text += separator + std::string("halber Tag");
  return text;
}

// Goes through plan.holidays directly, so two holidays on one day get a line each, where the
// legend joins them under one number.
std::string YearPageSpoken(const YearPlan& plan) {
  std::string text = YearPageTitle(plan) + ". " + CountText(plan) + ".";
  for (const HolidayOccurrence& holiday : plan.holidays) {
    text += '\n';
    text += ListingEntrySpoken(holiday);
  }
  return text;
}

std::string YearPageTitle(const YearPlan& plan) {
  return "Jahreskalender " + NumberText(plan.year) + " " + std::string(AreaName(plan.area));
}

std::string YearPageFile(const YearPlan& plan, PageFormat format, std::int64_t stampSeconds) {
  TheFonts();  // a missing font is reported before anything is made
  // Declared ahead of the surfaces and so destroyed after them: one given up through an exception
  // may still write its end into this string.
  std::string bytes;
  switch (format) {
    case PageFormat::pdf: {
      const Surface surface(cairo_pdf_surface_create_for_stream(Append, &bytes, kPageWidth, kPageHeight));
      cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, YearPageTitle(plan).c_str());
      cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR,
                                     "Datumwerk " DATUMWERK_VERSION);
      // Comes from the caller and not from the clock, so the date does not depend on when the file
      // is made.
      cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE,
                                     IsoMoment(stampSeconds).c_str());
      DrawOn(surface.get(), plan);
      Finish(surface.get());
      break;
    }
    case PageFormat::svg: {
      const Surface surface(cairo_svg_surface_create_for_stream(Append, &bytes, kPageWidth, kPageHeight));
      DrawOn(surface.get(), plan);
      Finish(surface.get());
      // The SVG text is complete only after Finish, so the name is changed last.
      SameSurfaceId(bytes);
      break;
    }
    case PageFormat::png: {
      // A point is 1/72 inch, so this is pixels per point: 144 dots per inch would give 2.
      const double scale = kPngDotsPerInch / 72.0;
      const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                                       static_cast<int>(std::lround(kPageWidth * scale)),
                                                       static_cast<int>(std::lround(kPageHeight * scale))));
      DrawOn(surface.get(), plan, scale);
      Check(cairo_surface_write_to_png_stream(surface.get(), Append, &bytes));
      break;
    }
  }
  return bytes;
}

void PaintYearPage(const YearPlan& plan, unsigned char* pixels, int width, int height, int stride) {
  const Surface surface(
      cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride));
  // The smaller ratio lets the whole page fit. A buffer two page widths wide and three page
  // heights high gets scale 2, with half a page height left above and below.
  const double scale = std::min(width / kPageWidth, height / kPageHeight);
  {
    const Context cr(cairo_create(surface.get()));
    // DrawPage fills only the page itself, so without this the strips beside it would keep the
    // buffer's old pixels.
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
  }
  DrawOn(surface.get(), plan, scale, (width - kPageWidth * scale) / 2, (height - kPageHeight * scale) / 2);
}

}  // namespace datumwerk
