// datumwerk-server: the answers of datumwerk-cli over HTTP.
#include <charconv>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "http_server.h"
#include "input.h"
#include "site.h"
#include "version.h"

namespace {

constexpr std::string_view kHelp = R"(Aufruf: datumwerk-server [--adresse IP] [--port N] [--seite ORDNER]

Beantwortet die Fragen von datumwerk-cli über HTTP mit denselben Bytes
(/v1/arbeitstage, /v1/frist, /v1/feiertage, /v1/regionen, /v1/jahresplan,
/v1/kalender, /v1/zahl, POST /v1/batch), dazu Kalender-Feeds zum Abonnieren
(/v1/feiertage/DE-BY.ics) und die Browser-Seite unter /. Alle Pfade
beschreibt /v1/openapi.json. SIGTERM oder Strg+C beenden den Dienst, nachdem
begonnene Anfragen beantwortet sind.

Optionen:
  --adresse IP    die Adresse, auf der der Dienst lauscht (Vorgabe 127.0.0.1,
                  nur dieser Rechner; 0.0.0.0 oder :: für alle)
  --port N        der Port (Vorgabe 8080; 0 wählt einen freien)
  --seite ORDNER  die Dateien der Browser-Seite (Vorgabe
                  /usr/share/datumwerk/web/site, wenn vorhanden)
  -h, --help      diese Hilfe zeigen
  --version       die Version zeigen
)";

// Returns 2, the exit status for a mistake on the command line; a failure while loading the page
// or serving ends with 1 instead.
int Refuse(const std::string& message) {
  std::cerr << "datumwerk-server: " << message << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using datumwerk::Quoted;
  datumwerk::ServerSettings settings;
  std::string site(datumwerk::kInstalledSite);
  // Tells a folder named with --seite from the built-in one: only the named one must exist, while
  // a missing default leaves the site empty.
  bool siteGiven = false;
  for (int at = 1; at < argc; ++at) {
    const std::string_view option = argv[at];
    if (option == "-h" || option == "--help") {
      std::cout << kHelp;
      return 0;
    }
    if (option == "--version") {
      std::cout << "datumwerk-server " DATUMWERK_VERSION "\n";
      return 0;
    }
    if (option != "--adresse" && option != "--port" && option != "--seite")
      return Refuse("Unbekannte Option " + Quoted(option) + " (siehe datumwerk-server --help)");
    // Has to come before ++at below, which would otherwise step onto argv[argc], a null pointer.
    if (at + 1 == argc) return Refuse("Der Option " + std::string(option) + " fehlt ihr Wert");
    const std::string_view value = argv[++at];
    if (option == "--adresse") {
      settings.address = value;
    } else if (option == "--seite") {
      site = value;
      siteGiven = true;
    } else {
      unsigned port = 0;
      // from_chars stops at the first character that is no digit, so "80x" leaves end short of the
      // value's end and is refused. An empty value or "-1" sets fault. The range is tested before
      // the cast, which would turn 65536 into 0.
      const auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), port);
      if (fault != std::errc() || end != value.data() + value.size() || port > 65535)
        return Refuse("Ungültiger Port " + Quoted(value) + ": erwartet eine Zahl von 0 bis 65535");
      settings.port = static_cast<std::uint16_t>(port);
    }
  }
  // With an error_code is_directory reports a failure as false instead of throwing, which matters
  // here outside the try block.
  std::error_code missing;
  if (siteGiven && !std::filesystem::is_directory(site, missing))
    return Refuse("Der Ordner " + Quoted(site) + " der Seite (--seite) fehlt");
  // Covers both reading the page's files and serving, so an exception from either ends in one line
  // on stderr and status 1.
  try {
    settings.site = datumwerk::LoadSite(site);
    return datumwerk::Serve(settings, std::cerr);
  } catch (const std::exception& error) {
    std::cerr << "datumwerk-server: " << error.what() << "\n";
    return 1;
  }
}
