// Datumwerk answers: one question as a path and a URL query, answered with a
// status, a content type and the body, byte for byte what datumwerk-cli
// prints for the same question. For front ends that are not C++: the page in
// the browser (WebAssembly) and the HTTP service.
//
// Routes, their parameters named as the command line's options:
//   /v1/arbeitstage  von bis [nur]            the count of every region (or of those of --nur)
//   /v1/frist        von n [region | nur]     the deadline (--frist N VON)
//   /v1/feiertage    region von bis           the holidays of one region or place
// where von and bis stand, jahr (--jahr) or monat (--monat) may name the span;
//   /v1/regionen                              the regions and places (--regions)
//   /v1/jahresplan   jahr region              the year plan (--kalender JAHR --format json)
//   /v1/batch        the CSV in the body      as --batch - answers it
//   /v1/zahl         von (bis | n) region     one number as a cell of --batch holds it
//   /v1/fristweg     von n region             the line on the days the deadline stepped over
// Every route but /v1/regionen also takes regeln, woche, frei, halb, and
// frei-datei and halb-datei with the text a file of own days would hold;
// the tables take format (json unless given: text, csv, ics), trennzeichen
// and bom, the batch trennzeichen, bom and formelschutz. An empty value
// counts as not given; bom and formelschutz need none (ja, 1 or true; nein,
// 0 or false turn them off).
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "input.h"

namespace datumwerk {

struct Answer {
  int status = 200;  // 200, 400 ({"fehler": "..."} with the German line), 404 unknown route
  std::string contentType;
  std::string body;
};

// query: the URL's query without '?', percent-encoded (+ as space); body: the
// request's body, the CSV of /v1/batch, empty otherwise. Never throws.
[[nodiscard]] Answer AnswerQuestion(std::string_view path, std::string_view query,
                                    std::string_view body = {});

// /v1/batch for a body too large to hold: the CSV read from in and its rows
// written to out as they are counted, in bounded memory. The query and the
// CSV's header are checked before anything goes to out: when either is bad,
// the answer is 400 with its message and out stays untouched. Otherwise the
// rows went to out, the answer's body stays empty and its status is 200 (rows
// with errors carry them in the column fehler), or 400 with the message when
// in could not be read to its end, or 500 when out could not be written.
// Never throws.
[[nodiscard]] Answer AnswerBatch(std::string_view query, std::istream& in, std::ostream& out);

// /v1/kalender for the service, which draws the page (the answers draw
// none): the year plan of jahr and region with the settings of the query,
// checked as /v1/jahresplan checks them, and the page's format as given, pdf
// unless given.
struct YearPageQuestion {
  YearPlan plan;
  std::string format;
};
[[nodiscard]] Parsed<YearPageQuestion> AskYearPage(std::string_view query);

}  // namespace datumwerk
