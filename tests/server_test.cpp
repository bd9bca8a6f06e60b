// datumwerk-server as a process on 127.0.0.1, asked over plain sockets: its
// answers against datumwerk-cli's, its limits, its feeds, slow clients and
// SIGTERM.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "routes.h"
#include "run_process.h"
#include "scratch_folder.h"

// Handed to the service at its start, so it sees what setenv changed in this process.
extern char** environ;

namespace datumwerk {
namespace {

// iCalendar stamps from here, in the service as in the command line.
constexpr const char* kStamp = "1767225600";

// The service on a port the system picks; SIGTERM ends it.
class Server {
 public:
  // Starts the service with its stderr on a pipe and returns once the first line there has named
  // the port. The service is therefore expected to be listening by the time a test connects.
  explicit Server(const std::vector<std::string>& options = {}) {
    // Set in the test process itself, so that the service and each later run of the command line
    // inherit the same stamp and their calendars can be compared byte for byte.
    setenv("SOURCE_DATE_EPOCH", kStamp, 1);
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    std::vector<std::string> argv = {DATUMWERK_SERVER, "--port", "0"};
    argv.insert(argv.end(), options.begin(), options.end());
    std::vector<char*> pointers;
    // The pointers lead into argv's strings, which must stay unchanged until the spawn; the null
    // pointer after them ends the list.
    for (std::string& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    EXPECT_EQ(posix_spawn(&pid_, DATUMWERK_SERVER, &actions, nullptr, pointers.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copy of the write end. Otherwise the pipe would never report its
    // end if the service died, and ReadLog would sit out its timeout.
    close(pipeEnds[1]);
    log_ = pipeEnds[0];
    const std::string line = ReadLog();
    // The port is taken from behind the last colon, so a line ending in ":54321" gives 54321.
    // Without a colon it becomes 0 and the check below shows the line.
    const std::size_t colon = line.rfind(':');
    port = colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1);
    EXPECT_GT(port, 0) << line;
  }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;
  ~Server() {
    // Skipped after an explicit Stop, which sets pid_ to 0: kill with process 0 would signal the
    // test's own process group.
    if (pid_ > 0) Stop();
    close(log_);
  }

  // SIGTERM, then the exit code.
  int Stop() {
    // Also works after Terminate: until waitpid collects the process its number stays taken, so a
    // second SIGTERM cannot reach a stranger.
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  // Signals without waiting, for a test that still has something to send while the service shuts
  // down. Stop must still follow to collect the process.
  void Terminate() const { kill(pid_, SIGTERM); }

  // What the service wrote to stderr, up to its next line feed (10 s at most).
  std::string ReadLog() const {
    // Reads one byte at a time so that nothing after the line feed is taken from the pipe; the
    // next call then starts at the next line. The end of the pipe also ends the line.
    std::string line;
    char c = 0;
    pollfd wait{log_, POLLIN, 0};
    while (poll(&wait, 1, 10000) == 1 && read(log_, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }

  // Set by the constructor from the first log line.
  int port = 0;

 private:
  pid_t pid_ = 0;
  // The read end of the service's stderr pipe, open until the destructor.
  int log_ = -1;
};

// A connection with 20 s for every read and write.
int Connect(int port) {
  // The caller owns the returned socket and closes it, either directly or by passing it to
  // Receive.
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  timeval limit{20, 0};
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  return socket;
}

// Repeats because send may take only part of the bytes. It gives up quietly on an error, since the
// service may refuse and close before it has read everything; tests judge the answer instead.
// MSG_NOSIGNAL keeps such a close from killing the test with SIGPIPE.
void SendAll(int socket, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
}

// A status of 0 means that no complete header block arrived.
struct Response {
  int status = 0;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

// Everything up to the server's close, read as one response.
Response Receive(int socket) {
  std::string bytes;
  char buffer[65536];
  // Ends when the service closes, or on an error or timeout. Content-Length is not looked at, so
  // the request must make the service close: by "Connection: close" or by HTTP/1.0.
  for (ssize_t got = 0; (got = recv(socket, buffer, sizeof buffer, 0)) > 0;) bytes.append(buffer, got);
  close(socket);
  Response response;
  const std::size_t end = bytes.find("\r\n\r\n");
  if (end == std::string::npos) return response;
  // The status follows the first space: in "HTTP/1.1 200 OK" atoi starts at "200 OK" and stops
  // after 200.
  response.status = std::atoi(bytes.c_str() + bytes.find(' ') + 1);
  std::size_t at = bytes.find("\r\n") + 2;
  while (at < end) {
    // The last header's line break is the first half of the blank-line marker, so next equals end
    // there and the loop stops after that header.
    const std::size_t next = bytes.find("\r\n", at);
    const std::string line = bytes.substr(at, next - at);
    std::string name = line.substr(0, line.find(':'));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Skips the colon and the one space expected after it. A repeated header keeps its last value.
    response.headers[name] = line.substr(line.find(':') + 2);
    at = next + 2;
  }
  response.body = bytes.substr(end + 4);
  return response;
}

Response Ask(int port, const std::string& request) {
  const int socket = Connect(port);
  SendAll(socket, request);
  return Receive(socket);
}

// Each line in headers must bring its own CRLF, because the blank line that ends the block follows
// directly.
Response Get(int port, const std::string& target, const std::string& headers = "") {
  return Ask(port,
             "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + headers + "\r\n");
}

Response Post(int port, const std::string& target, const std::string& body) {
  return Ask(port, "POST " + target +
                       " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Length: " +
                       std::to_string(body.size()) + "\r\n\r\n" + body);
}

// For runs that must succeed: any exit code but 0 fails the test and shows stderr.
std::string CliOutput(const std::vector<std::string>& args) {
  const Outcome run = RunProcess(DATUMWERK_CLI, args);
  EXPECT_EQ(run.code, 0) << run.err;
  return run.out;
}

// Writes bytes to path, its folders made first.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A request and the command line arguments that must print the same bytes.
struct Question {
  std::string target;
  std::vector<std::string> cli;
};

TEST(Server, EveryRouteAnswersAsTheCommandLine) {
  const Server server;
  // The targets are percent-encoded and the arguments plain, so %2C must arrive as a comma and
  // Z%C3%BCrich as Zürich. Where a target names no format, the pair also checks the service's
  // default.
  const std::vector<Question> questions = {
      {"/v1/arbeitstage?von=2027-01-01&bis=2027-12-31", {"--format", "json", "2027-01-01", "2027-12-31"}},
      {"/v1/arbeitstage?von=01.01.2027&bis=31.12.2027&regeln=gesetzlich&woche=Mo-Sa&frei=24.12.%2C31.12."
       "&halb=Rosenmontag&format=csv",
       {"--format", "csv", "--regeln", "gesetzlich", "--woche", "Mo-Sa", "--frei", "24.12.,31.12.", "--halb",
        "Rosenmontag", "01.01.2027", "31.12.2027"}},
      {"/v1/arbeitstage?von=9999-01-01&bis=9999-12-31", {"--format", "json", "9999-01-01", "9999-12-31"}},
      {"/v1/frist?von=2026-12-15&n=10&region=bay",
       {"--format", "json", "--frist", "10", "--region", "bay", "2026-12-15"}},
      {"/v1/frist?von=2026-12-15&n=-10", {"--format", "json", "--frist=-10", "2026-12-15"}},
      {"/v1/feiertage?region=DE-BY&von=2027-01-01&bis=2027-12-31&format=csv",
       {"--format", "csv", "--region", "DE-BY", "2027-01-01", "2027-12-31"}},
      {"/v1/feiertage?region=Augsburg&von=2027-01-01&bis=2028-12-31&format=ics",
       {"--format", "ics", "--region", "Augsburg", "2027-01-01", "2028-12-31"}},
      {"/v1/feiertage?region=Z%C3%BCrich&von=0001-01-01&bis=0001-12-31",
       {"--format", "json", "--region", "Zürich", "0001-01-01", "0001-12-31"}},
      {"/v1/regionen", {"--format", "json", "--regions"}},
      {"/v1/kalender?jahr=2027&region=bay&format=svg&frei=24.12.",
       {"--kalender", "2027", "--region", "bay", "--format", "svg", "--frei", "24.12."}},
      {"/v1/kalender?jahr=9999&region=CH-ZH", {"--kalender", "9999", "--region", "CH-ZH"}},
  };
  // Asked twice: the second answer comes from the service's cache.
  for (const Question& question : questions) {
    const std::string expected = CliOutput(question.cli);
    for (int asked = 0; asked < 2; ++asked) {
      const Response response = Get(server.port, question.target);
      EXPECT_EQ(response.status, 200) << question.target << ": " << response.body;
      EXPECT_EQ(response.body, expected) << question.target;
    }
  }
}

TEST(Server, BatchAnswersAsTheCommandLine) {
  const ScratchFolder folder;
  std::string csv = "von;bis;region\n";
  // A hundred years in a row with year % 43 + 1 reach each region number from 1 to 43; 2000 gives
  // 23.
  for (int year = 2000; year < 2100; ++year)
    csv += std::to_string(year) + "-01-01;" + std::to_string(year) + "-12-31;" +
           std::to_string(year % 43 + 1) + "\n";
  // A date that does not exist: the batch as a whole must still be answered with 200, and this row
  // must read as it does from the command line.
  csv += "2027-02-30;2027-12-31;bay\n";
  WriteFile(folder.Path("rows.csv"), csv);
  const Server server;
  const Response response = Post(server.port, "/v1/batch?regeln=gesetzlich", csv);
  EXPECT_EQ(response.status, 200) << response.body;
  // Uses RunProcess directly, as only the output is compared here and not the exit code.
  const Outcome cli =
      RunProcess(DATUMWERK_CLI, {"--batch", folder.Path("rows.csv"), "--regeln", "gesetzlich"});
  EXPECT_EQ(response.body, cli.out);
}

// Each refused request: its status and a German line naming what was wrong.
TEST(Server, ErrorsAndLimitsAreGermanJson) {
  const Server server;
  struct Refusal {
    std::string request;
    int status;
    std::string words;
  };
  // Left without the closing blank line so that rows below can add headers.
  const std::string get =
      "GET /v1/arbeitstage?von=2027-01-01&bis=2027-12-31 HTTP/1.1\r\nConnection: close\r\n";
  std::string manyHeaders = get;
  // With Connection this makes 101 headers in about a kilobyte, so the limit on their number is
  // met and not the one on their size.
  for (int n = 0; n < 100; ++n) manyHeaders += "X-" + std::to_string(n) + ": 1\r\n";
  // Each request is meant to break one limit. The two headers of 5000 bytes pass 8192 only
  // together, the 17000000 bytes are announced but not sent, and %30001-01-01 decodes to
  // 0001-01-01, so the span must be measured after decoding.
  const std::vector<Refusal> refusals = {
      {"GET /v1/feiertage?region=" + std::string(10000, 'x') +
           "&von=2027-01-01&bis=2027-12-31 HTTP/1.1\r\n\r\n",
       414, "8192"},
      {manyHeaders + "\r\n", 431, "64"},
      {get + "X-A: " + std::string(5000, 'a') + "\r\nX-B: " + std::string(5000, 'b') + "\r\n\r\n", 431,
       "8192"},
      {"POST /v1/batch HTTP/1.1\r\nContent-Length: 17000000\r\n\r\nvon,bis,region\n", 413, "16777216"},
      {"GET /v1/feiertage?region=bay&von=0001-01-01&bis=9999-12-31 HTTP/1.1\r\n\r\n", 400,
       "100 Kalenderjahre"},
      {"GET /v1/feiertage?region=bay&von=%30001-01-01&bis=2200-01-01 HTTP/1.1\r\n\r\n", 400,
       "100 Kalenderjahre"},
      {"GET /v1/feiertage/DE-BY.ics?von=1900-01-01 HTTP/1.1\r\n\r\n", 400, "100 Kalenderjahre"},
      {"GET /v1/arbeitstage?von=2027-02-30&bis=2027-12-31 HTTP/1.1\r\n\r\n", 400, "2027-02-30"},
      {"GET /v1/arbeitstage?von=2027-01-01&bis=10000-01-01 HTTP/1.1\r\n\r\n", 400, "10000-01-01"},
      {"GET /v1/feiertage/Nirgendwo.ics HTTP/1.1\r\n\r\n", 400, "Nirgendwo"},
      {"GET /v1/kalender?jahr=2027&region=bay&format=gif HTTP/1.1\r\n\r\n", 400, "gif"},
      {"GET /v1/kalender?jahr=10000&region=bay HTTP/1.1\r\n\r\n", 400, "10000"},
      {"GET /v1/gibtsnicht HTTP/1.1\r\n\r\n", 404, "/v1/gibtsnicht"},
      {"DELETE /v1/regionen HTTP/1.1\r\n\r\n", 405, "DELETE"},
      {"GET /v1/batch HTTP/1.1\r\n\r\n", 405, "POST"},
  };
  for (const Refusal& refusal : refusals) {
    const auto asked = std::chrono::steady_clock::now();
    // Asked as HTTP/1.0, so that the service closes the connection after its answer.
    std::string request = refusal.request;
    // Receive reads until the close, and most of these requests do not ask for one. Both version
    // texts are 9 characters long, counting the space.
    request.replace(request.find(" HTTP/1.1"), 9, " HTTP/1.0");
    Response response = Ask(server.port, request);
    const std::string what = refusal.request.substr(0, 60);
    EXPECT_EQ(response.status, refusal.status) << what << ": " << response.body;
    // The index operator yields an empty string for a missing header, so the check fails with a
    // message instead of throwing.
    EXPECT_EQ(response.headers["content-type"], "application/json; charset=utf-8") << what;
    // With exceptions off, a body that is not JSON becomes a discarded value, which the next check
    // catches before "fehler" is read.
    const auto json = nlohmann::json::parse(response.body, nullptr, false);
    ASSERT_TRUE(json.is_object() && json.contains("fehler")) << what << ": " << response.body;
    EXPECT_NE(json["fehler"].get<std::string>().find(refusal.words), std::string::npos) << response.body;
    // A long name is refused before the search for similar names.
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2)) << what;
  }
}

TEST(Server, FeedHasTheHolidaysFromLastYearWithCachingHeaders) {
  const Server server;
  // tm_year counts from 1900, so 127 means 2027. The feed is then expected from 2026-01-01 to
  // 2032-12-31, last year through five years ahead.
  const int year = 1900 + [] {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    return utc.tm_year;
  }();
  const Response feed = Get(server.port, "/v1/feiertage/DE-BY-A.ics?regeln=gesetzlich");
  EXPECT_EQ(feed.status, 200) << feed.body;
  EXPECT_EQ(feed.body, CliOutput({"--format", "ics", "--region", "DE-BY-A", "--regeln", "gesetzlich",
                                  std::to_string(year - 1) + "-01-01", std::to_string(year + 5) + "-12-31"}));
  EXPECT_EQ(feed.headers.at("content-type"), "text/calendar; charset=utf-8");
  EXPECT_EQ(feed.headers.at("cache-control"), "public, max-age=86400");
  const std::string tag = feed.headers.at("etag");
  // Sending the tag back must give 304 with the same tag and no body.
  const Response again =
      Get(server.port, "/v1/feiertage/DE-BY-A.ics?regeln=gesetzlich", "If-None-Match: " + tag + "\r\n");
  EXPECT_EQ(again.status, 304);
  EXPECT_EQ(again.headers.at("etag"), tag);
  EXPECT_TRUE(again.body.empty());
  // Another rule set is another calendar; the classic rules drop the local holiday.
  const Response other = Get(server.port, "/v1/feiertage/DE-BY-A.ics", "If-None-Match: " + tag + "\r\n");
  EXPECT_EQ(other.status, 200);
  EXPECT_NE(other.headers.at("etag"), tag);
}

TEST(Server, OpenApiDocumentNamesEveryRoute) {
  const Server server;
  const Response response = Get(server.port, "/v1/openapi.json");
  EXPECT_EQ(response.status, 200);
  const auto document = nlohmann::json::parse(response.body);
  EXPECT_EQ(document["openapi"], "3.1.0");
  for (const std::string_view route : ServiceRoutes())
    EXPECT_TRUE(document["paths"].contains(std::string(route))) << route;
  // With each route found above and the numbers equal, the document has no path beyond the listed
  // ones, provided those are distinct.
  EXPECT_EQ(document["paths"].size(), ServiceRoutes().size());
}

TEST(Server, ServesThePageFromItsFolder) {
  const ScratchFolder folder;
  WriteFile(folder.Path("site/index.html"), "<!doctype html><title>Datumwerk</title>\n");
  // The length is given because the text begins with a NUL byte, at which a plain C string would
  // end.
  WriteFile(folder.Path("site/datumwerk.wasm"), std::string("\0asm", 4));
  // Lies beside the served folder, so only a path that climbs out of it could reach this file.
  WriteFile(folder.Path("geheim.txt"), "nicht ausliefern\n");
  const Server server({"--seite", folder.Path("site")});
  Response page = Get(server.port, "/");
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.headers["content-type"], "text/html; charset=utf-8");
  EXPECT_EQ(page.body, "<!doctype html><title>Datumwerk</title>\n");
  EXPECT_EQ(Get(server.port, "/datumwerk.wasm").headers["content-type"], "application/wasm");
  // Get sends the target exactly as written, so the dots reach the service both plain and
  // percent-encoded.
  EXPECT_EQ(Get(server.port, "/../geheim.txt").status, 404);
  EXPECT_EQ(Get(server.port, "/%2E%2E/geheim.txt").status, 404);
}

// Twenty clients that trickle their headers hold no thread: others are answered.
TEST(Server, AnswersWhileSlowClientsTrickle) {
  const Server server;
  std::vector<int> slow;
  for (int n = 0; n < 20; ++n) {
    slow.push_back(Connect(server.port));
    // Only the request line, with no blank line, so the service has to go on waiting for headers.
    SendAll(slow.back(), "GET /v1/regionen HTTP/1.1\r\n");
  }
  const std::string expected = CliOutput({"--format", "json", "--regions"});
  for (int round = 0; round < 10; ++round) {
    // One more byte per client and round keeps the unfinished requests active without completing a
    // header.
    for (const int socket : slow) SendAll(socket, "X");
    const auto asked = std::chrono::steady_clock::now();
    const Response response = Get(server.port, "/v1/regionen");
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, expected);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  for (const int socket : slow) close(socket);
}

// Four batches are counted at once; a fifth is asked to come again.
TEST(Server, CountsFourBatchesAtOnce) {
  const Server server;
  // Ends just before the number, so that each request can append its own length.
  const std::string head = "POST /v1/batch HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: ";
  const std::string csv = "von,bis,region\n2027-01-01,2027-12-31,bay\n";
  std::vector<int> open;
  for (int n = 0; n < 4; ++n) {
    open.push_back(Connect(server.port));
    // The full length is announced but only 20 bytes follow, the column line (15) and "2027-", so
    // each batch stays open.
    SendAll(open.back(), head + std::to_string(csv.size()) + "\r\n\r\n" + csv.substr(0, 20));
  }
  // Gives the service time to take up all four before the fifth asks.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // Its head alone: the refusal comes before the body is read.
  Response busy = Ask(server.port, head + std::to_string(csv.size()) + "\r\n\r\n");
  EXPECT_EQ(busy.status, 503) << busy.body;
  EXPECT_EQ(busy.headers["retry-after"], "5");
  EXPECT_NE(busy.body.find("4 Stapel"), std::string::npos) << busy.body;
  for (const int socket : open) {
    // The held batches must still complete after the refusal; the last request then shows that a
    // place is free again.
    SendAll(socket, csv.substr(20));
    EXPECT_EQ(Receive(socket).status, 200);
  }
  EXPECT_EQ(Post(server.port, "/v1/batch", csv).status, 200);
}

// SIGTERM while a batch is still being sent: it is answered whole, then the service ends.
TEST(Server, SigtermFinishesTheBatchUnderWay) {
  std::string csv = "von,bis,region\n";
  for (int row = 0; row < 20000; ++row) csv += "2027-01-01,2027-12-31," + std::to_string(row % 43 + 1) + "\n";
  const ScratchFolder folder;
  WriteFile(folder.Path("rows.csv"), csv);
  Server server;
  const int socket = Connect(server.port);
  SendAll(socket, "POST /v1/batch HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: " +
                      std::to_string(csv.size()) + "\r\n\r\n" + csv.substr(0, csv.size() / 2));
  // Lets the service begin the batch, so that the signal meets it half received.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // Stop would not do here: it waits for the exit, while the service waits for the second half.
  server.Terminate();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  SendAll(socket, csv.substr(csv.size() / 2));
  const Response response = Receive(socket);
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, CliOutput({"--batch", folder.Path("rows.csv")}));
  // The constructor has read the first line, so this is the second; anything logged in between
  // would fail the check.
  EXPECT_EQ(server.ReadLog(), "datumwerk-server: beendet");
  EXPECT_EQ(server.Stop(), 0);
}

}  // namespace
}  // namespace datumwerk
