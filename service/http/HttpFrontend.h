#pragma once
// The HTTP side of the service over cpp-httplib: the game service's requests, the World Cup's export and
// import pages, /healthz, /readyz and /metrics. Every game or World Cup request is answered with HTTP 200
// and JSON, a refusal included (the game retries HTTP errors silently and shows an error panel on anything
// that is not JSON); only /readyz answers 503, while the database does not answer. One log line per request
// goes to stderr: time, endpoint, outcome, status and duration, never the query (it carries the hash).
// Depends on the services, storage/Database and http/Metrics; only HttpFrontend.cpp sees cpp-httplib.

#include "http/Metrics.h"

#include <memory>
#include <string>

namespace wb::service {

class Database;
class GameService;
class WorldCupService;

class HttpFrontend {
public:
    HttpFrontend(GameService& game, WorldCupService& worldCup, Database& database);
    ~HttpFrontend();
    HttpFrontend(const HttpFrontend&) = delete;
    HttpFrontend& operator=(const HttpFrontend&) = delete;

    /// Binds the address (port 0 picks a free one); returns the port, or -1.
    int bind(const std::string& host, int port);
    /// Serves until stop(); requests in flight are finished before it returns.
    void run();
    /// Stops accepting; safe from another thread, and also before or while run() begins (it then returns
    /// at once).
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace wb::service
