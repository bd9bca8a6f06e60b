// The drawing loaded from its module, found from the running program as it
// is installed: bin/datumwerk-cli and lib/…/datumwerk/year_page.so (in the
// build tree likewise, one folder up from the program's).
#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "year_page_drawing.h"

namespace datumwerk {

Parsed<YearPageDrawing> FindYearPageDrawing() {
  std::error_code failed;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed)
    return {std::nullopt, "Der Jahreskalender ist nicht zu finden: /proc/self/exe nennt kein Programm"};
  const std::string path = (program.parent_path() / DATUMWERK_YEAR_PAGE_MODULE).lexically_normal().string();
  if (!std::filesystem::exists(path, failed)) {
    std::string error = "Der Jahreskalender ist nicht installiert: ";
    error += Quoted(path);
    error += " fehlt";
    return {std::nullopt, std::move(error)};
  }
  // Kept open for the rest of the process, as a linked library would be.
  void* const handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* const entry = handle ? dlsym(handle, "datumwerk_year_page_drawing") : nullptr;
  if (!entry) {
    std::string error = "Der Jahreskalender ";
    error += Quoted(path);
    error += " lässt sich nicht laden: ";
    error += dlerror();
    return {std::nullopt, std::move(error)};
  }
  return {reinterpret_cast<decltype(&datumwerk_year_page_drawing)>(entry)(), {}};
}

}  // namespace datumwerk
