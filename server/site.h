// The browser page's files, read into memory once when the service starts:
// nothing on disk is opened while requests are answered.
#pragma once

#include <string>

#include "routes.h"

namespace datumwerk {

// Where the datumwerk-web package installs the page.
inline constexpr std::string_view kInstalledSite = "/usr/share/datumwerk/web/site";

// Every regular file below folder, by its path from there ("/index.html"),
// with the content type of its extension; nothing when the folder is missing.
// Throws std::runtime_error with a German message when a file cannot be read.
[[nodiscard]] Site LoadSite(const std::string& folder);

}  // namespace datumwerk
