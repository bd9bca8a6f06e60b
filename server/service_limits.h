// What one request may cost the service: every limit in one table, named in
// the German messages that refuse a request beyond it and in docs/server.md.
#pragma once

#include <cstddef>

namespace datumwerk {

struct ServiceLimits {
  std::size_t urlBytes;          // path and query as sent
  std::size_t headerCount;       // header lines of one request
  std::size_t headerBytes;       // their names and values together
  std::size_t batchBodyBytes;    // the CSV of POST /v1/batch
  unsigned batches;              // batches counted at once, each on a thread of its own
  int listingYears;              // calendar years of a listing or feed
  unsigned connections;          // open at once, over all clients
  unsigned connectionSeconds;    // idle or trickling before a connection is closed
  std::size_t connectionMemory;  // a connection's buffer for the request head
};

inline constexpr ServiceLimits kLimits{
    .urlBytes = 8192,
    .headerCount = 64,
    .headerBytes = 8192,
    .batchBodyBytes = std::size_t{16} << 20,
    .batches = 4,
    .listingYears = 100,
    .connections = 1000,
    .connectionSeconds = 10,
    // Above the URL and header limits together, so that those are refused
    // with a German message; only a head larger still gets the library's own
    // 431. Cleared for every request: larger costs time.
    .connectionMemory = 32768,
};

}  // namespace datumwerk
