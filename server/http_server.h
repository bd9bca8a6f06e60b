// The service on the network: libmicrohttpd's epoll thread pool, the limits
// of limits.h, and an orderly end on SIGTERM. What a request is answered
// with comes from Respond (routes.h).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "routes.h"

namespace datumwerk {

struct ServerSettings {
  std::string address = "127.0.0.1";
  std::uint16_t port = 8080;  // 0: one the system picks
  Site site;                  // empty: no page at /
};

// Serves until SIGTERM or SIGINT, then finishes the requests under way and
// returns 0; 1 when the address cannot be bound. Says where it listens, and
// that it ends, in a line each to log.
int Serve(const ServerSettings& settings, std::ostream& log);

}  // namespace datumwerk
