#include "http/HttpFrontend.h"

#include "game/GameQuery.h"
#include "game/GameService.h"
#include "storage/Database.h"
#include "worldcup/WorldCupService.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <httplib.h>
#include <thread>
#include <unistd.h>

namespace wb::service {
namespace {

constexpr std::size_t kWorkerThreads = 64;

constexpr std::size_t kMaxBody = 16 * 1024; // the one form the game posts is under 100 bytes
constexpr const char* kJson = "application/json";

bool isWorldCupPath(const std::string& path) {
    return path == "/export.php" || path == "/import.php";
}

// The operation of a World Cup request: its first query key ("countries", "now_playing", …), read from the
// raw target because the library keeps the keys sorted.
std::string worldCupOperation(const std::string& target) {
    const auto question = target.find('?');
    if (question == std::string::npos) return {};
    const std::string query = target.substr(question + 1);
    return query.substr(0, query.find_first_of("&="));
}

std::map<std::string, std::string> firstValues(const httplib::Params& params) {
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : params)
        values.emplace(key, value);
    return values;
}

// The time of a log line, written once a second per thread.
const std::string& utcNow() {
    thread_local std::time_t written = -1;
    thread_local std::string text;
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    if (now != written) {
        std::tm utc{};
        gmtime_r(&now, &utc);
        char buffer[32];
        std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
        text = buffer;
        written = now;
    }
    return text;
}

void appendQuoted(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

// One line in one call, so the lines of threads side by side never mix (a pipe takes up to 4096 bytes
// whole, a file one write at a time) and no thread waits on another's line.
void writeLine(std::string line) {
    line += '\n';
    for (std::size_t written = 0; written < line.size();) {
        const ssize_t n = ::write(STDERR_FILENO, line.data() + written, line.size() - written);
        if (n <= 0) return;
        written += static_cast<std::size_t>(n);
    }
}

} // namespace

struct HttpFrontend::Impl {
    GameService& game;
    WorldCupService& worldCup;
    Database& database;
    Metrics metrics;
    httplib::Server server;
    // A stop that comes before the server is listening would be lost (the server's own stop does nothing
    // then) and the program would serve on after its SIGTERM: the flags let either side see the other.
    std::atomic<bool> runBegun{false};
    std::atomic<bool> stopping{false};
    std::atomic<bool> finished{false};

    Impl(GameService& g, WorldCupService& w, Database& d) : game(g), worldCup(w), database(d) {}

    // One JSON line a request, written by hand: it is on every request's path.
    void logRequest(const std::string& endpoint, const std::string& outcome, int status, double seconds) {
        metrics.record(endpoint, outcome, seconds);
        std::string line = "{\"time\":\"" + utcNow() + "\",\"endpoint\":";
        appendQuoted(line, endpoint);
        line += ",\"outcome\":";
        appendQuoted(line, outcome);
        char rest[64];
        std::snprintf(rest, sizeof rest, ",\"http\":%d,\"ms\":%.3f}", status, seconds * 1000.0);
        writeLine(line + rest);
    }

    // What went wrong inside a request, beside its own line (statements carry no values, so no hash shows).
    void logFault(const std::string& endpoint, const std::string& kind, const std::string& what) {
        const nlohmann::json line = {
            {"time", utcNow()}, {"endpoint", endpoint}, {"fault", kind}, {"detail", what}};
        writeLine(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }

    // Runs one request's work and answers it, whatever the work throws.
    template <typename Work>
    void answer(httplib::Response& res, std::string endpoint, bool forWorldCup, Work&& work) {
        const auto started = std::chrono::steady_clock::now();
        ServiceAnswer result;
        try {
            result = work(endpoint);
        } catch (const StorageError& error) {
            logFault(endpoint, "storage", error.what());
            result = forWorldCup ? WorldCupService::refusal("storage") : GameService::refusal("storage");
        } catch (const std::exception& error) {
            logFault(endpoint, "internal", error.what());
            result = forWorldCup ? WorldCupService::refusal("internal") : GameService::refusal("internal");
        }
        res.status = 200;
        res.set_content(result.body.dump(), kJson);
        logRequest(endpoint, result.outcome, res.status,
                   std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }

    void gameRequest(const httplib::Request& req, httplib::Response& res) {
        answer(res, "invalid", false, [&](std::string& endpoint) {
            const GameQueryParse parsed = parseGameQuery(req.target);
            if (!parsed.query) return GameService::refusal(parsed.error);
            endpoint = GameService::knows(parsed.query->endpoint) ? parsed.query->endpoint : "unknown";
            return game.handle(*parsed.query, req.remote_addr);
        });
    }

    void worldCupRequest(const httplib::Request& req, httplib::Response& res, bool post) {
        const std::string operation = worldCupOperation(req.target);
        static const char* const kOperations[] = {"countries",   "league",     "start_match",
                                                  "now_playing", "my_matches", "send_score"};
        bool known = false;
        for (const char* name : kOperations)
            known = known || operation == name;
        answer(res, known ? "worldcup_" + operation : "worldcup_unknown", true, [&](std::string&) {
            const auto params = firstValues(req.params);
            return post ? worldCup.importRequest(operation, params, req.remote_addr)
                        : worldCup.exportRequest(operation, params, req.remote_addr);
        });
    }

    void routes() {
        server.Get("/healthz", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("ok\n", "text/plain");
        });
        server.Get("/readyz", [this](const httplib::Request&, httplib::Response& res) {
            const bool ready = database.ping();
            res.status = ready ? 200 : 503;
            res.set_content(ready ? "ready\n" : "database not answering\n", "text/plain");
        });
        server.Get("/metrics", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(metrics.render(), "text/plain; version=0.0.4");
        });
        server.Get("/export.php", [this](const httplib::Request& req, httplib::Response& res) {
            worldCupRequest(req, res, false);
        });
        server.Post("/import.php", [this](const httplib::Request& req, httplib::Response& res) {
            worldCupRequest(req, res, true);
        });
        const auto everythingElse = [this](const httplib::Request& req, httplib::Response& res) {
            if (isWorldCupPath(req.path)) return worldCupRequest(req, res, req.method == "POST");
            gameRequest(req, res);
        };
        server.Get(".*", everythingElse);
        server.Post(".*", everythingElse);
        // What the library refuses itself (a request line too long, a body too large, a broken request):
        // still a JSON refusal with HTTP 200.
        server.set_error_handler(
            httplib::Server::HandlerWithResponse([this](const httplib::Request& req, httplib::Response& res) {
                if (req.path == "/readyz") return httplib::Server::HandlerResponse::Unhandled;
                const std::string code = res.status == 413   ? "too_large"
                                         : res.status == 414 ? "too_large"
                                                             : "malformed";
                const ServiceAnswer refused =
                    isWorldCupPath(req.path) ? WorldCupService::refusal(code) : GameService::refusal(code);
                logRequest("invalid", code, 200, 0.0);
                res.status = 200;
                res.set_content(refused.body.dump(), kJson);
                return httplib::Server::HandlerResponse::Handled;
            }));
        server.set_exception_handler(
            [this](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
                res.status = 200;
                res.set_content(GameService::refusal("internal").body.dump(), kJson);
            });
        server.set_payload_max_length(kMaxBody);
        server.set_read_timeout(5);
        server.set_write_timeout(5);
        server.set_keep_alive_timeout(2); // bounds how long a stop waits on an idle connection
        server.set_keep_alive_max_count(1000);
        server.set_tcp_nodelay(true); // an answer goes out at once, not after the client's delayed ack
        // a kept-alive connection holds its worker between requests: enough of them for many callers
        server.new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    }
};

HttpFrontend::HttpFrontend(GameService& game, WorldCupService& worldCup, Database& database)
    : impl_(std::make_unique<Impl>(game, worldCup, database)) {
    impl_->routes();
}

HttpFrontend::~HttpFrontend() = default;

int HttpFrontend::bind(const std::string& host, int port) {
    if (port == 0) return impl_->server.bind_to_any_port(host);
    return impl_->server.bind_to_port(host, port) ? port : -1;
}

void HttpFrontend::run() {
    impl_->runBegun = true;
    if (!impl_->stopping) impl_->server.listen_after_bind();
    impl_->finished = true;
}

void HttpFrontend::stop() {
    impl_->stopping = true;
    // a run() that has begun but is not yet listening is waited for, then stopped
    while (impl_->runBegun && !impl_->finished) {
        if (impl_->server.is_running()) {
            impl_->server.stop();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace wb::service
