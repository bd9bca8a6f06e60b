/*
 * Walks a folder once and builds the map from request path to content type and bytes that Respond
 * searches. The type comes from a fixed table by extension. A missing folder gives an empty map,
 * while an unreadable file stops the load with an exception.
 */
#include "site.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace datumwerk {

namespace {

struct MediaType {
  std::string_view extension;
  std::string_view type;
};

constexpr std::array kMediaTypes{
    MediaType{".html", "text/html; charset=utf-8"},
    MediaType{".js", "text/javascript; charset=utf-8"},
    MediaType{".mjs", "text/javascript; charset=utf-8"},
    MediaType{".css", "text/css; charset=utf-8"},
    MediaType{".json", "application/json"},
    MediaType{".wasm", "application/wasm"},
    MediaType{".svg", "image/svg+xml"},
    MediaType{".png", "image/png"},
    MediaType{".ico", "image/vnd.microsoft.icon"},
    MediaType{".txt", "text/plain; charset=utf-8"},
    MediaType{".webmanifest", "application/manifest+json"},
};

// The match is exact, case included: "A.HTML" falls through to the general binary type.
std::string_view MediaTypeOf(const std::filesystem::path& file) {
  const std::string extension = file.extension().string();
  for (const MediaType& media : kMediaTypes)
    if (media.extension == extension) return media.type;
  return "application/octet-stream";
}

}  // namespace

Site LoadSite(const std::string& folder) {
  Site site;
  std::error_code missing;
  if (!std::filesystem::is_directory(folder, missing)) return site;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that failed to open has its fail bit set without end-of-file, and so is caught here.
    if (!file && !file.eof())
      throw std::runtime_error("Die Datei " + entry.path().string() + " der Seite kann nicht gelesen werden");
    std::string path = "/";
    // generic_string writes forward slashes on every platform, so js/app.js becomes "/js/app.js"
    // as a URL has it.
    path += std::filesystem::relative(entry.path(), folder).generic_string();
    site.emplace(path, SiteFile{std::string(MediaTypeOf(entry.path())), std::move(bytes)});
  }
  return site;
}

}  // namespace datumwerk
