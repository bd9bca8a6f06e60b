// The OpenAPI 3.1 document of the service (openapi.json), built into the program.
#pragma once

#include <string_view>

namespace datumwerk {

[[nodiscard]] std::string_view OpenApiDocument();

}  // namespace datumwerk
