/*
 * Runs the HTTP service on libmicrohttpd until SIGTERM or SIGINT, then gives open requests a
 * limited time to finish. For each request the library calls RequestStarts, then Answer for the
 * head, for the pieces of the body and for its end, then RequestEnds; the Exchange carries the
 * state between these calls. Batch rows pass through its BodyStream to a counting thread, whose
 * reply Answer collects at the end. Other requests are answered from the cache or by Respond. The
 * pool's threads share one Service, which lives in Serve.
 */
#include "http_server.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>
#include <unordered_map>
#include <utility>

#include "body_stream.h"
#include "input.h"
#include "service_limits.h"

namespace datumwerk {

namespace {

// How long SIGTERM waits for the requests under way.
constexpr std::chrono::seconds kFinishWithin{30};

// Lasting replies by the address asked, up to kBytes of bodies; full, it
// starts afresh. Spreadsheets and pages ask the same few questions often.
class ReplyCache {
 public:
  static constexpr std::size_t kBytes = std::size_t{8} << 20;

  // The caller shares ownership, so a reply still being sent survives when Keep empties the cache.
  std::shared_ptr<const Reply> Find(const std::string& uri) {
    const std::lock_guard lock(mutex_);
    const auto found = replies_.find(uri);
    return found == replies_.end() ? nullptr : found->second;
  }
  void Keep(const std::string& uri, std::shared_ptr<const Reply> reply) {
    const std::lock_guard lock(mutex_);
    if (bytes_ + reply->body.size() > kBytes) {
      replies_.clear();
      bytes_ = 0;
    }
    bytes_ += reply->body.size();
    replies_.emplace(uri, std::move(reply));
  }

 private:
  std::mutex mutex_;
  std::unordered_map<std::string, std::shared_ptr<const Reply>> replies_;
  std::size_t bytes_ = 0;
};

// Used by all pool threads, hence the atomics. Serve waits for underWay to reach 0; batches counts
// the slots that StartBatch takes and that Answer or the Exchange destructor gives back.
struct Service {
  const Site* site = nullptr;
  std::atomic<int> underWay{0};
  std::atomic<unsigned> batches{0};
  ReplyCache cache;
};

// One request, from its first line to its end.
struct Exchange {
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;
  explicit Exchange(Service& owner, const char* sent) : service(owner), uri(sent) {}
  // A counter still joinable was not collected by Answer, as when the body grew too long or the
  // connection ended early. Abandon must precede join, since the thread may be waiting for bytes
  // that will not come. The batch slot is given back here for the same reason.
  ~Exchange() {
    if (!counter.joinable()) return;
    body.Abandon();
    counter.join();
    service.batches.fetch_sub(1);
  }

  Service& service;
  std::string uri;  // as sent, with the query
  bool headRead = false;
  bool refused = false;  // a reply went out before the body was read
  // A batch: its body read by the counter's thread as it arrives.
  std::size_t bodyBytes = 0;
  BodyStream body;
  std::thread counter;
  Reply batch;
};

// The library passes the returned pointer on as the context of Answer and RequestEnds. `uri` still
// has its query here, which Answer's own url argument lacks.
void* RequestStarts(void* serviceArgument, const char* uri, MHD_Connection* /*connection*/) {
  auto* service = static_cast<Service*>(serviceArgument);
  service->underWay.fetch_add(1);
  return new Exchange(*service, uri);
}

void RequestEnds(void* serviceArgument, MHD_Connection* /*connection*/, void** context,
                 MHD_RequestTerminationCode /*code*/) {
  // Deleting joins a counter that still runs; only then does underWay fall, so Serve does not see
  // 0 while that thread is at work.
  delete static_cast<Exchange*>(*context);
  *context = nullptr;
  static_cast<Service*>(serviceArgument)->underWay.fetch_sub(1);
}

// The body is sent from the reply itself, which lives until it has gone.
MHD_Result Send(MHD_Connection* connection, std::shared_ptr<const Reply> reply) {
  const Reply& sent = *reply;
  // The response points straight at the body, so this shared_ptr on the heap keeps the reply alive
  // until the free callback runs. `sent` stays valid after the move because `held` owns the same
  // reply.
  auto* held = new std::shared_ptr<const Reply>(std::move(reply));
  MHD_Response* response = MHD_create_response_from_buffer_with_free_callback_cls(
      sent.body.size(), const_cast<char*>(sent.body.data()),
      [](void* reply) { delete static_cast<std::shared_ptr<const Reply>*>(reply); }, held);
  if (response == nullptr) {
    delete held;
    return MHD_NO;
  }
  if (!sent.contentType.empty())
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, sent.contentType.c_str());
  MHD_add_response_header(response, "X-Content-Type-Options", "nosniff");
  for (const auto& [name, value] : sent.headers)
    MHD_add_response_header(response, name.c_str(), value.c_str());
  const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(sent.status), response);
  // Gives up only this function's reference; a queued response keeps its own.
  MHD_destroy_response(response);
  return queued;
}

MHD_Result Send(MHD_Connection* connection, Reply reply) {
  return Send(connection, std::make_shared<const Reply>(std::move(reply)));
}

struct HeadSize {
  std::size_t count = 0;
  std::size_t bytes = 0;
};

MHD_Result CountHeader(void* sizeArgument, MHD_ValueKind /*kind*/, const char* /*key*/, std::size_t keySize,
                       const char* /*value*/, std::size_t valueSize) {
  auto* size = static_cast<HeadSize*>(sizeArgument);
  ++size->count;
  size->bytes += keySize + valueSize;
  return MHD_YES;
}

// The limits a request's head is held to, before anything is computed.
std::optional<Reply> HeadRefusal(MHD_Connection* connection, const Exchange& exchange,
                                 std::string_view method) {
  const auto limit = [](std::size_t value) { return std::to_string(value); };
  if (exchange.uri.size() > kLimits.urlBytes)
    return ErrorReply(414, "Die Adresse ist " + limit(exchange.uri.size()) +
                               " Bytes lang; der Dienst nimmt höchstens " + limit(kLimits.urlBytes));
  HeadSize size;
  MHD_get_connection_values_n(connection, MHD_HEADER_KIND, &CountHeader, &size);
  if (size.count > kLimits.headerCount)
    return ErrorReply(431, "Die Anfrage hat " + limit(size.count) +
                               " Kopfzeilen; der Dienst nimmt höchstens " + limit(kLimits.headerCount));
  if (size.bytes > kLimits.headerBytes)
    return ErrorReply(431, "Die Kopfzeilen der Anfrage sind " + limit(size.bytes) +
                               " Bytes lang; der Dienst nimmt höchstens " + limit(kLimits.headerBytes));
  if (method == "POST") {
    const char* length =
        MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
    // Judges the announced length only. A body sent without one passes here and is measured in
    // Answer as it arrives.
    if (length != nullptr && std::strtoull(length, nullptr, 10) > kLimits.batchBodyBytes)
      return ErrorReply(413, "Der Inhalt der Anfrage ist " + std::string(length) +
                                 " Bytes lang; der Dienst nimmt höchstens " + limit(kLimits.batchBodyBytes));
  }
  return std::nullopt;
}

std::int64_t SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::pair<std::string_view, std::string_view> PathAndQuery(std::string_view uri) {
  // Without a question mark, min turns npos into the size and the query is empty; "/a?b=1" gives
  // "/a" and "b=1". Both views point into the caller's string, which must outlive them.
  const std::size_t mark = std::min(uri.find('?'), uri.size());
  return {uri.substr(0, mark), uri.substr(std::min(mark + 1, uri.size()))};
}

// POST /v1/batch: a thread of its own counts the rows as they arrive.
std::optional<Reply> StartBatch(Exchange& exchange) {
  // Adding before comparing keeps two threads from both taking the last slot. With a limit of 4, a
  // fifth caller gets 4 back, is refused and returns its slot.
  if (exchange.service.batches.fetch_add(1) >= kLimits.batches) {
    exchange.service.batches.fetch_sub(1);
    Reply busy = ErrorReply(503, "Der Dienst zählt schon " + std::to_string(kLimits.batches) +
                                     " Stapel auf einmal, mehr nicht; bitte gleich noch einmal");
    busy.headers = {{"Retry-After", "5"}};
    return busy;
  }
  // The thread refers to the exchange, whose destructor joins it before the members go. The
  // closing Abandon matters when BatchReply returns before the end of the body: Push could
  // otherwise wait for room that nobody makes.
  exchange.counter = std::thread([&exchange] {
    std::istream rows(&exchange.body);
    exchange.batch = BatchReply(PathAndQuery(exchange.uri).second, rows);
    exchange.body.Abandon();
  });
  return std::nullopt;
}

MHD_Result Answer(void* serviceArgument, MHD_Connection* connection, const char* /*url*/, const char* method,
                  const char* /*version*/, const char* upload, std::size_t* uploadSize, void** context) {
  auto& service = *static_cast<Service*>(serviceArgument);
  auto& exchange = *static_cast<Exchange*>(*context);
  // Body may still arrive after an early reply; a size of 0 marks it as taken.
  if (exchange.refused) {
    *uploadSize = 0;
    return MHD_YES;
  }
  const auto [path, query] = PathAndQuery(exchange.uri);
  const bool batch = IsBatch(method, path);
  // The first call brings the head alone, so a refusal goes out before any body is taken. MHD_YES
  // without a reply asks for further calls.
  if (!exchange.headRead) {
    exchange.headRead = true;
    std::optional<Reply> refusal = HeadRefusal(connection, exchange, method);
    if (!refusal && batch) refusal = StartBatch(exchange);
    if (refusal) {
      exchange.refused = true;
      return Send(connection, std::move(*refusal));
    }
    return MHD_YES;
  }
  if (*uploadSize != 0) {
    // Counted as received, so the limit also holds without an announced length. For a batch, Push
    // may then hold this thread until the counter has read enough.
    exchange.bodyBytes += *uploadSize;
    if (exchange.bodyBytes > kLimits.batchBodyBytes) {
      exchange.refused = true;
      *uploadSize = 0;
      return Send(connection, ErrorReply(413, "Der Inhalt der Anfrage ist länger als " +
                                                  std::to_string(kLimits.batchBodyBytes) +
                                                  " Bytes; mehr nimmt der Dienst nicht"));
    }
    // Only a batch reads its body; any other is dropped unread.
    if (batch) exchange.body.Push({upload, *uploadSize});
    *uploadSize = 0;
    return MHD_YES;
  }
  // No upload after the head means the body is complete. End must come before join, or the counter
  // would wait for more rows. Once joined, the thread is no longer joinable, so the destructor
  // does not give the slot back again.
  if (batch) {
    exchange.body.End();
    exchange.counter.join();
    exchange.service.batches.fetch_sub(1);
    return Send(connection, std::move(exchange.batch));
  }
  // The cache is keyed by address alone, so GET and HEAD share an entry.
  const bool reads = std::string_view(method) == "GET" || std::string_view(method) == "HEAD";
  if (std::shared_ptr<const Reply> kept = reads ? service.cache.Find(exchange.uri) : nullptr)
    return Send(connection, std::move(kept));
  const char* match = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_IF_NONE_MATCH);
  const Request request{method, path, query, match == nullptr ? std::string_view() : match};
  auto reply = std::make_shared<const Reply>(Respond(request, *service.site, SecondsNow()));
  if (reads && reply->lasting) service.cache.Keep(exchange.uri, reply);
  return Send(connection, std::move(reply));
}

}  // namespace

int Serve(const ServerSettings& settings, std::ostream& log) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(settings.port);
  sockaddr_in6 address6{};
  address6.sin6_family = AF_INET6;
  address6.sin6_port = htons(settings.port);
  const bool v6 = inet_pton(AF_INET6, settings.address.c_str(), &address6.sin6_addr) == 1;
  if (!v6 && inet_pton(AF_INET, settings.address.c_str(), &address.sin_addr) != 1) {
    log << "datumwerk-server: Ungültige Adresse " << Quoted(settings.address)
        << ": erwartet eine IP-Adresse wie 127.0.0.1 oder ::1\n";
    return 2;
  }
  // The pool's threads inherit the mask, so that only sigwait below sees the signals.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTERM);
  sigaddset(&stop, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);

  Service service;
  service.site = &settings.site;
  const unsigned threads = std::max(1U, std::thread::hardware_concurrency());
  // The port argument is 0 because MHD_OPTION_SOCK_ADDR brings address and port.
  // MHD_quiesce_daemon below relies on MHD_USE_ITC.
  MHD_Daemon* daemon = MHD_start_daemon(
      MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_ITC | (v6 ? MHD_USE_IPv6 : 0), 0, nullptr, nullptr, &Answer,
      &service, MHD_OPTION_SOCK_ADDR,
      v6 ? reinterpret_cast<sockaddr*>(&address6) : reinterpret_cast<sockaddr*>(&address),
      MHD_OPTION_THREAD_POOL_SIZE, threads, MHD_OPTION_CONNECTION_LIMIT, kLimits.connections,
      MHD_OPTION_CONNECTION_TIMEOUT, kLimits.connectionSeconds, MHD_OPTION_CONNECTION_MEMORY_LIMIT,
      kLimits.connectionMemory, MHD_OPTION_URI_LOG_CALLBACK, &RequestStarts, &service,
      MHD_OPTION_NOTIFY_COMPLETED, &RequestEnds, &service, MHD_OPTION_END);
  if (daemon == nullptr) {
    log << "datumwerk-server: Die Adresse " << settings.address << " Port " << settings.port
        << " kann nicht belegt werden (belegt, oder keine Berechtigung)\n";
    return 1;
  }
  // Asked of the daemon, since with port 0 in the settings the system picks one.
  const MHD_DaemonInfo* bound = MHD_get_daemon_info(daemon, MHD_DAEMON_INFO_BIND_PORT);
  const std::string host = v6 ? "[" + settings.address + "]" : settings.address;
  log << "datumwerk-server: http://" << host << ':' << bound->port << "/\n" << std::flush;

  int signal = 0;
  sigwait(&stop, &signal);
  // No new connections; those under way are answered first.
  const MHD_socket listening = MHD_quiesce_daemon(daemon);
  // Quiescing hands the listening socket to the caller, who has to close it.
  if (listening != MHD_INVALID_SOCKET) close(listening);
  const auto deadline = std::chrono::steady_clock::now() + kFinishWithin;
  while (service.underWay.load() > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Ends what is still open at the deadline. It must return before `service` leaves scope, as the
  // callbacks use it.
  MHD_stop_daemon(daemon);
  log << "datumwerk-server: beendet\n";
  return 0;
}

}  // namespace datumwerk
