// service_load: seeds a service database with many players, starts service processes on loopback ports and
// drives them from our own keep-alive clients through three timed phases (the board and own info alone, a
// mix as the game's screens send it, registrations alone), then prints per endpoint its throughput and
// latency percentiles and every error by its code. Every loop is bounded by its phase's seconds.
// Beside each phase it prints the CPU time a request cost the service, the database server (given its
// postmaster's pid) and the client: a figure that stays fair on a machine shared with other work.
//   service_load --db FILE|postgresql://… --users 1000000 [--processes 1] [--seconds 20] [--threads 32]
#include "game/BoardRank.h"
#include "game/Nickname.h"
#include "platform/digest/RequestHash.h"
#include "storage/PostgresDatabase.h"
#include "storage/SqliteDatabase.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <httplib.h>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <pqxx/pqxx>
#include <random>
#include <sstream>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace wb::service;
using wb::requestHash;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kHashOffset = 7;
constexpr std::int64_t kDevices = 899'999; // the device numbers 100000…999998
constexpr std::int64_t kRowsPerInsert = 1000;
constexpr std::int64_t kRowsPerTransaction = 50'000;
constexpr const char* kConfig = "min_match_seconds = 0\n"
                                "[rate]\ndevice_per_minute = 1000000000\ndevice_burst = 1000000000\n"
                                "unknown_per_minute = 1000000000\nregistrations_per_hour = 1000000000\n";

struct Options {
    std::string db;
    std::string service = WB_SERVICE_BINARY;
    std::int64_t users = 10'000;
    int processes = 1;
    int seconds = 20;
    int threads = 32;
    int pool = 8;
    int registrationThreads = 0; // 0: as many as --threads
    std::string phases = "reads,mix,registrations";
    std::string serviceCpus;     // e.g. "0-5": the service processes run only there
    pid_t databaseServer = 0;    // PostgreSQL's postmaster, whose backends' CPU is counted too
    std::string workdir = "/var/tmp/wobbleball-load";
};

std::string phoneOf(std::int64_t i) {
    return std::to_string(100000 + i % kDevices);
}
std::string userOf(std::int64_t i) {
    char id[24];
    std::snprintf(id, sizeof id, "b%019lld", static_cast<long long>(i));
    return id;
}

std::unique_ptr<Database> openDatabase(const Options& options) {
    if (options.db.starts_with("postgresql://")) return std::make_unique<PostgresDatabase>(options.db, 1);
    return std::make_unique<SqliteDatabase>(options.db);
}

// Restricts this process to a CPU list such as "0-5,8" (nothing when empty).
void pinTo(const std::string& cpus) {
    if (cpus.empty()) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    std::size_t at = 0;
    while (at < cpus.size()) {
        const std::size_t end = std::min(cpus.find(',', at), cpus.size());
        const std::string range = cpus.substr(at, end - at);
        const auto dash = range.find('-');
        const int first = std::stoi(range.substr(0, dash));
        const int last = dash == std::string::npos ? first : std::stoi(range.substr(dash + 1));
        for (int cpu = first; cpu <= last; ++cpu)
            CPU_SET(cpu, &set);
        at = end + 1;
    }
    sched_setaffinity(0, sizeof set, &set);
}

// The fields of /proc/PID/stat after the command's name, from the third (the state) on; none once it is gone.
std::vector<std::string> statFields(const std::string& pid) {
    std::ifstream stat("/proc/" + pid + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    std::vector<std::string> fields;
    if (close == std::string::npos) return fields;
    std::istringstream rest(text.substr(close + 2));
    for (std::string field; rest >> field;)
        fields.push_back(field);
    return fields;
}

// CPU seconds (user and system, the 14th and 15th fields) a process has used so far; 0 once it is gone.
double cpuSeconds(pid_t pid) {
    const auto fields = statFields(std::to_string(pid));
    if (fields.size() < 13) return 0;
    return (std::stod(fields[11]) + std::stod(fields[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The CPU seconds of a process and of its children alive now, by pid (a database server's backends).
std::map<pid_t, double> familyCpu(pid_t parent) {
    std::map<pid_t, double> seconds;
    if (parent <= 0) return seconds;
    seconds[parent] = cpuSeconds(parent);
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const auto fields = statFields(name);
        if (fields.size() > 1 && fields[1] == std::to_string(parent))
            seconds[std::stoi(name)] = cpuSeconds(std::stoi(name));
    }
    return seconds;
}

// CPU used between two readings of one family (a process that started meanwhile counts from 0).
double cpuBetween(const std::map<pid_t, double>& before, const std::map<pid_t, double>& after) {
    double used = 0;
    for (const auto& [pid, seconds] : after) {
        const auto then = before.find(pid);
        used += seconds - (then == before.end() ? 0.0 : then->second);
    }
    return used;
}

double ownCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double loadAverage() {
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : 0;
}

// ---- the service processes ----------------------------------------------------------------------------

struct Service {
    pid_t pid = -1;
    int port = 0;
};

Service startService(const Options& options, int index, int port = 0) {
    const std::string listen = "127.0.0.1:" + std::to_string(port);
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    const std::string log = options.workdir + "/service" + std::to_string(index) + ".log";
    const int logFlags = port == 0 ? O_TRUNC : O_APPEND;
    const std::string config = options.workdir + "/service.toml";
    Service service;
    service.pid = fork();
    if (service.pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        const int err = open(log.c_str(), O_WRONLY | O_CREAT | logFlags, 0644);
        if (err >= 0) dup2(err, STDERR_FILENO);
        close(out[0]);
        pinTo(options.serviceCpus);
        execl(options.service.c_str(), options.service.c_str(), "--listen", listen.c_str(), "--db",
              options.db.c_str(), "--config", config.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string line;
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (line.find('\n') == std::string::npos && Clock::now() < deadline) {
        pollfd watch{out[0], POLLIN, 0};
        if (poll(&watch, 1, 1000) <= 0) continue;
        char buffer[256];
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0) break;
        line.append(buffer, static_cast<std::size_t>(got));
    }
    close(out[0]);
    const auto colon = line.rfind(':');
    if (line.find("listening on") == std::string::npos)
        throw std::runtime_error("service did not start: " + line);
    service.port = std::stoi(line.substr(colon + 1));
    return service;
}

void stopService(const Service& service) {
    kill(service.pid, SIGTERM);
    int status = 0;
    waitpid(service.pid, &status, 0);
}

// A line of /proc/PID/status in kB: "VmHWM" (the peak resident memory), "RssAnon" (the process's own
// memory now), "RssFile" (pages of mapped files, the database's among them, which the kernel's cache owns).
std::int64_t memoryKb(pid_t pid, const std::string& key) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(key + ":")) return std::stoll(line.substr(key.size() + 1));
    return 0;
}

// ---- seeding ------------------------------------------------------------------------------------------

// Points as a season's middle has them: a few hundred distinct scores around the start, most near it.
std::int64_t seededScore(std::mt19937_64& random) {
    std::binomial_distribution<int> steps(60, 0.5);
    return 1000 + 25 * (steps(random) - 30);
}

double seed(const Options& options) {
    const auto started = Clock::now();
    auto database = openDatabase(options);
    const bool postgres = database->dialect() == "postgresql";
    std::int64_t firstSeq = 0;
    database->read(
        [&](Transaction& tx) { firstSeq = asInt(tx.queryOne("SELECT MAX(seq) FROM users")->at(0)); });
    // the indexes of a million random keys want more pages in memory than SQLite keeps by default
    if (!postgres) database->write([](Transaction& tx) { tx.query("PRAGMA cache_size = -1000000"); });
    // PostgreSQL's row trigger would cost more than the insert: off for the seed, the counts rebuilt after
    if (postgres)
        database->write(
            [](Transaction& tx) { tx.query("ALTER TABLE users DISABLE TRIGGER users_board_insert"); });
    std::mt19937_64 random(2026);
    const std::int64_t devices = std::min(options.users, kDevices);
    for (std::int64_t from = 0; from < devices; from += kRowsPerTransaction) {
        database->write([&](Transaction& tx) {
            for (std::int64_t batch = from; batch < std::min(devices, from + kRowsPerTransaction);
                 batch += kRowsPerInsert) {
                std::string sql = "INSERT INTO devices (phone_id, phone_hash, created_at) VALUES ";
                std::vector<DbValue> params;
                for (std::int64_t i = batch; i < std::min(devices, batch + kRowsPerInsert); ++i) {
                    const auto n = static_cast<std::int64_t>(params.size());
                    sql +=
                        (n > 0 ? ",($" : "($") + std::to_string(n + 1) + ",$" + std::to_string(n + 2) + ",0)";
                    params.emplace_back(phoneOf(i));
                    params.emplace_back(requestHash(phoneOf(i), kHashOffset));
                }
                tx.query(sql, params);
            }
        });
    }
    for (std::int64_t from = 0; from < options.users; from += kRowsPerTransaction) {
        database->write([&](Transaction& tx) {
            for (std::int64_t batch = from; batch < std::min(options.users, from + kRowsPerTransaction);
                 batch += kRowsPerInsert) {
                std::string sql =
                    std::string("INSERT INTO users (user_id, name, name_key, phone_id, user_hash, "
                                "season_start_score, score, created_at, confirmed_at") +
                    (postgres ? "" : ", seq") + ") VALUES ";
                std::vector<DbValue> params;
                for (std::int64_t i = batch; i < std::min(options.users, batch + kRowsPerInsert); ++i) {
                    const std::string name = "Seed" + std::to_string(i);
                    const auto at = [&](std::size_t column) {
                        return "$" + std::to_string(params.size() + column);
                    };
                    sql += (params.empty() ? "(" : ",(") + at(1) + "," + at(2) + "," + at(3) + "," + at(4) +
                           "," + at(5) + "," + at(6) + "," + at(6) + ",0,0" +
                           (postgres ? ")" : "," + at(7) + ")");
                    params.emplace_back(userOf(i));
                    params.emplace_back(name);
                    params.emplace_back(*nicknameKey(name));
                    params.emplace_back(phoneOf(i));
                    params.emplace_back(requestHash(userOf(i) + "_" + phoneOf(i), kHashOffset));
                    params.emplace_back(seededScore(random));
                    if (!postgres) params.emplace_back(firstSeq + 1 + i);
                }
                tx.query(sql, params);
            }
        });
    }
    if (postgres) {
        database->write([](Transaction& tx) {
            tx.query("DELETE FROM board_pending");
            tx.query("DELETE FROM board_score_totals");
            tx.query("DELETE FROM board_block_totals");
            tx.query("DELETE FROM board_span_totals");
            tx.query("INSERT INTO board_score_totals (score, n) SELECT score, COUNT(*) FROM users GROUP BY score");
            const std::string block = "seq / " + std::to_string(BoardRank::kBlock);
            tx.query("INSERT INTO board_block_totals (score, block, n) SELECT score, " + block +
                     ", COUNT(*) FROM users GROUP BY score, " + block);
            tx.query("INSERT INTO board_span_totals (score, span, n) SELECT score, block / " +
                     std::to_string(BoardRank::kBlocksASpan) +
                     ", SUM(n) FROM board_block_totals GROUP BY score, block / " +
                     std::to_string(BoardRank::kBlocksASpan));
            tx.query("ALTER TABLE users ENABLE TRIGGER users_board_insert");
        });
        // as autovacuum leaves a table most of whose rows did not change lately: its pages marked all
        // visible, so that counting a range of the board's index needs no look into the table
        pqxx::connection link(options.db);
        pqxx::nontransaction outside(link);
        outside.exec("VACUUM ANALYZE");
    }
    return std::chrono::duration<double>(Clock::now() - started).count();
}

std::int64_t seededPlayers(const Options& options) {
    std::int64_t players = 0;
    openDatabase(options)->read([&](Transaction& tx) {
        players = asInt(tx.queryOne("SELECT COUNT(*) FROM users WHERE practice = 0")->at(0));
    });
    return players;
}

// ---- the load -----------------------------------------------------------------------------------------

struct Sample {
    std::string endpoint;
    float micros;
    std::string error; // "" when the answer had status 1
};

class Client {
public:
    Client(int port, std::uint64_t seed, std::int64_t users, int thread)
        : http_("127.0.0.1", port), random_(seed), users_(users), thread_(thread) {
        http_.set_keep_alive(true);
        http_.set_connection_timeout(5);
        http_.set_read_timeout(10);
    }

    // each picks a random seeded player first, whose identity the request carries
    void board() {
        me();
        call("getBoard", user_, "page=" + std::to_string(page()));
    }
    void info() {
        me();
        call("getMyInfo", user_, "phone_id=" + phone_);
    }
    void season() {
        me();
        call("getSeasonInfo", user_, "phone_id=" + phone_);
    }
    void online() {
        me();
        call("getOnlineCount", user_, "room_id=" + std::to_string(1 + pick(3)), true);
    }
    void match() {
        me();
        const nlohmann::json found = call("getUsers2", user_, "score_limit=200");
        if (!found.contains("users") || found["users"].empty()) return;
        const std::string token = found["users"][0][0].get<std::string>();
        if (call("startGame", user_, "phone_id=" + phone_ + "&other_user=" + token).value("status", 0) != 1)
            return;
        const nlohmann::json result =
            call("gameData", "",
                 "user_ids=" + user_ + "," + token + "&baskets=" + (pick(2) ? "3,1" : "2,3") +
                     "&phone_id=" + phone_);
        // what the soak checks against the database: results taken, and results whose answer never came
        if (result.value("status", 0) == 1)
            ++acknowledged[user_];
        else if (result.value("code", "") == "no_answer")
            ++unanswered[user_];
    }
    void registration() {
        const std::string phone = std::to_string(100000 + pick(kDevices));
        const auto started = Clock::now();
        const auto opened = get("openGame&phone_id=" + phone + "&hash=" + requestHash(phone, kHashOffset));
        std::string error = opened.value("status", 0) == 1 ? "" : "openGame " + opened.value("code", "http");
        if (error.empty()) {
            const std::string name = "R" + std::to_string(thread_) + "x" + std::to_string(++registered_) +
                                     "y" + std::to_string(seed_ % 1000);
            const auto saved = get("saveName&username=" + name + "&hash=" + requestHash(phone, kHashOffset));
            if (saved.value("status", 0) != 1) error = saved.value("code", "http");
        }
        record("registration", started, error);
    }

    std::vector<Sample> samples;
    std::map<std::string, int> acknowledged, unanswered;
    double pacing = 0; // seconds between this client's requests (0: as fast as answered)

private:
    void me() {
        const std::int64_t i = pick(users_);
        user_ = userOf(i);
        phone_ = phoneOf(i);
    }
    std::int64_t page() {
        // most look at the top pages, some at their own neighbourhood anywhere on the board
        if (pick(10) < 7) return 1 + pick(5);
        return 1 + pick(std::max<std::int64_t>(1, users_ / 10));
    }
    std::int64_t pick(std::int64_t n) {
        return std::uniform_int_distribution<std::int64_t>(0, n - 1)(random_);
    }

    nlohmann::json call(const std::string& endpoint, const std::string& user, const std::string& pairs,
                        bool phoneOnly = false) {
        std::string target = endpoint + "&";
        if (!user.empty() && !phoneOnly) target += "user_id=" + user + "&";
        target += pairs + "&hash=" + requestHash(user_ + "_" + phone_, kHashOffset);
        if (phoneOnly) target += "&phone_id=" + phone_;
        const auto started = Clock::now();
        nlohmann::json answer = get(target);
        record(endpoint, started, answer.value("status", 0) == 1 ? "" : answer.value("code", "http"));
        return answer;
    }
    // No answer at all reads {"code": "no_answer"}; an answer that is not a JSON object {"code": "not_json"}.
    nlohmann::json get(const std::string& target) {
        const auto result = http_.Get("/games/Tamblor/import/" + target);
        if (!result) return {{"code", "no_answer"}};
        auto body = nlohmann::json::parse(result->body, nullptr, false);
        if (result->status != 200 || !body.is_object() || !body.contains("status"))
            return {{"code", "not_json"}};
        return body;
    }
    void record(const std::string& endpoint, Clock::time_point started, const std::string& error) {
        samples.push_back(
            {endpoint, std::chrono::duration<float, std::micro>(Clock::now() - started).count(), error});
        if (pacing > 0) keepPace(started);
    }
    // Paced to a schedule of its own, not to each answer: a slow answer is made up for by sending the next
    // ones at once, so the rate asked for is the rate sent while the service keeps up (a client that
    // waited `pacing` after each answer sent less the slower the service answered). A client further
    // behind than a second (the database restarting) starts its schedule again from now instead of sending
    // the whole backlog at once.
    void keepPace(Clock::time_point started) {
        const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(pacing));
        due_ = due_ == Clock::time_point{} ? started + step : due_ + step;
        const auto now = Clock::now();
        if (now - due_ > std::chrono::seconds(1)) due_ = now;
        std::this_thread::sleep_until(due_);
    }

    httplib::Client http_;
    std::mt19937_64 random_;
    std::uint64_t seed_ = random_();
    std::int64_t users_;
    int thread_;
    std::int64_t registered_ = 0;
    std::string user_, phone_;
    Clock::time_point due_{}; // when the next request is due, when paced
};

enum class Phase { Reads, Mix, Registrations };

void step(Client& client, Phase phase, std::mt19937& random) {
    const int roll = std::uniform_int_distribution<int>(0, 99)(random);
    if (phase == Phase::Registrations) return client.registration();
    if (phase == Phase::Reads) return roll < 50 ? client.board() : client.info();
    // a player looks at the board and its own line far more often than it starts a match, and registers once
    if (roll < 40) return client.board();
    if (roll < 80) return client.info();
    if (roll < 86) return client.match();
    if (roll < 91) return client.season();
    if (roll < 96) return client.online();
    client.registration();
}

double percentile(std::vector<float>& values, double p) {
    if (values.empty()) return 0;
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at] / 1000.0;
}

struct Books {
    std::map<std::string, int> acknowledged, unanswered;
    int notJson = 0;
};

// Runs the phase's clients for its seconds (pacing each to its share of `rate` when given) while `during`
// runs beside them; returns what the soak checks.
Books runPhase(const Options& options, const std::vector<Service>& services, Phase phase, const char* name,
               double rate = 0, const std::function<void()>& during = {}) {
    const int clients = phase == Phase::Registrations && options.registrationThreads > 0
                            ? options.registrationThreads
                            : options.threads;
    std::vector<std::thread> threads;
    std::vector<std::vector<Sample>> results(static_cast<std::size_t>(clients));
    Books books;
    std::mutex booksMutex;
    std::map<pid_t, double> serviceBefore;
    for (const auto& service : services)
        serviceBefore[service.pid] = cpuSeconds(service.pid);
    const auto databaseBefore = familyCpu(options.databaseServer);
    const double clientBefore = ownCpuSeconds();
    const auto started = Clock::now();
    const auto deadline = started + std::chrono::seconds(options.seconds);
    for (int t = 0; t < clients; ++t) {
        threads.emplace_back([&, t] {
            Client client(services[static_cast<std::size_t>(t) % services.size()].port,
                          static_cast<std::uint64_t>(t) * 7919 + static_cast<std::uint64_t>(phase),
                          options.users, t);
            if (rate > 0) client.pacing = clients / rate;
            std::mt19937 random(static_cast<unsigned>(t));
            while (Clock::now() < deadline)
                step(client, phase, random);
            results[static_cast<std::size_t>(t)] = std::move(client.samples);
            const std::lock_guard lock(booksMutex);
            for (const auto& [user, n] : client.acknowledged)
                books.acknowledged[user] += n;
            for (const auto& [user, n] : client.unanswered)
                books.unanswered[user] += n;
        });
    }
    if (during) during();
    for (auto& thread : threads)
        thread.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    const double clientCpu = ownCpuSeconds() - clientBefore;
    double serviceCpu = 0;
    for (const auto& service : services)
        serviceCpu += cpuSeconds(service.pid) - serviceBefore[service.pid];
    const double databaseCpu = cpuBetween(databaseBefore, familyCpu(options.databaseServer));
    std::map<std::string, std::vector<float>> latencies;
    std::map<std::string, std::map<std::string, int>> errors;
    std::size_t total = 0;
    for (const auto& samples : results) {
        for (const auto& sample : samples) {
            latencies[sample.endpoint].push_back(sample.micros);
            if (!sample.error.empty()) ++errors[sample.endpoint][sample.error];
            if (sample.error == "not_json") ++books.notJson;
            ++total;
        }
    }
    std::printf("\n%s: %d threads, %zu service process(es), %.1f s, %.0f requests/s in all, load average "
                "%.0f\n",
                name, clients, services.size(), seconds, static_cast<double>(total) / seconds, loadAverage());
    // a registration (two requests) counts as one here, as it does in the table
    const double perRequest = 1e6 / std::max<double>(1, static_cast<double>(total));
    std::printf("CPU per request: service %.0f us, database server %.0f us, client %.0f us (service %.1f "
                "cores busy)\n",
                serviceCpu * perRequest, databaseCpu * perRequest, clientCpu * perRequest, serviceCpu / seconds);
    std::printf("| endpoint | requests/s | p50 ms | p95 ms | p99 ms | errors |\n|---|---|---|---|---|---|\n");
    double boardAndInfo = 0;
    for (auto& [endpoint, values] : latencies) {
        std::string errorText;
        for (const auto& [code, n] : errors[endpoint])
            errorText += (errorText.empty() ? "" : ", ") + code + " " + std::to_string(n);
        const double perSecond = static_cast<double>(values.size()) / seconds;
        if (endpoint == "getBoard" || endpoint == "getMyInfo") boardAndInfo += perSecond;
        std::printf("| %s | %.0f | %.2f | %.2f | %.2f | %s |\n", endpoint.c_str(), perSecond,
                    percentile(values, 0.5), percentile(values, 0.95), percentile(values, 0.99),
                    errorText.empty() ? "0" : errorText.c_str());
    }
    if (boardAndInfo > 0) std::printf("getBoard + getMyInfo: %.0f requests/s\n", boardAndInfo);
    std::fflush(stdout);
    return books;
}

// Seconds until every process answers /readyz with 200 (at most `limit`).
double secondsUntilReady(const std::vector<Service>& services, double limit) {
    const auto started = Clock::now();
    for (const auto& service : services) {
        httplib::Client client("127.0.0.1", service.port);
        client.set_connection_timeout(1);
        client.set_read_timeout(1);
        while (std::chrono::duration<double>(Clock::now() - started).count() < limit) {
            const auto answer = client.Get("/readyz");
            if (answer && answer->status == 200) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    return std::chrono::duration<double>(Clock::now() - started).count();
}

// The soak's faults, a third and two thirds into it: the first service process killed (SIGKILL) and started
// again on its port; then the database restarted by the given command.
void injectFaults(const Options& options, std::vector<Service>& services, const std::string& restartDb) {
    const auto third = std::chrono::duration<double>(options.seconds / 3.0);
    const auto started = Clock::now();
    std::this_thread::sleep_until(started + third);
    kill(services[0].pid, SIGKILL);
    waitpid(services[0].pid, nullptr, 0);
    services[0] = startService(options, 0, services[0].port);
    std::printf("fault: service process killed and started again, ready after %.2f s\n",
                secondsUntilReady({services[0]}, 30));
    if (restartDb.empty()) return;
    std::this_thread::sleep_until(started + 2 * third);
    const int status = std::system(restartDb.c_str());
    std::printf(
        "fault: database restarted (status %d), every service process ready %.2f s after it was back\n",
        status, secondsUntilReady(services, 30));
    std::fflush(stdout);
}

// No result lost, none doubled: each player's results in the database are the ones acknowledged, plus at
// most the ones whose answer never came.
void checkResults(const Options& options, const Books& books) {
    auto database = openDatabase(options);
    int lost = 0, doubled = 0, unsure = 0;
    database->read([&](Transaction& tx) {
        std::map<std::string, int> stored;
        for (const auto& row : tx.query("SELECT player, COUNT(*) FROM matches WHERE outcome IN ('win', 'loss') "
                                        "GROUP BY player"))
            stored[asText(row[0])] = static_cast<int>(asInt(row[1]));
        const auto count = [](const std::map<std::string, int>& counts, const std::string& user) {
            const auto found = counts.find(user);
            return found == counts.end() ? 0 : found->second;
        };
        std::map<std::string, int> everyone = stored;
        everyone.insert(books.acknowledged.begin(), books.acknowledged.end());
        for (const auto& [user, ignored] : everyone) {
            const int acknowledged = count(books.acknowledged, user), open = count(books.unanswered, user);
            const int inDatabase = count(stored, user);
            lost += std::max(0, acknowledged - inDatabase);
            doubled += std::max(0, inDatabase - acknowledged - open);
        }
        for (const auto& [user, n] : books.unanswered)
            unsure += n;
        const auto drift = tx.queryOne(
            "SELECT COUNT(*) FROM users u WHERE practice = 0 AND score <> season_start_score + (SELECT "
            "COALESCE(SUM(score_change), 0) FROM matches m WHERE m.player = u.user_id)");
        std::printf("soak check: %zu players with results, lost %d, doubled %d, answers never received %d, "
                    "players whose points disagree with their matches %lld, answers not JSON %d\n",
                    books.acknowledged.size(), lost, doubled, unsure,
                    static_cast<long long>(asInt(drift->at(0))), books.notJson);
    });
}

} // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    Options options;
    CLI::App app{"service_load: seeds players and drives wobbleball-service over loopback"};
    app.add_option("--db", options.db, "a SQLite file (replaced) or an empty PostgreSQL database")
        ->required();
    app.add_option("--users", options.users, "players to seed")->capture_default_str();
    app.add_option("--processes", options.processes, "service processes side by side")->capture_default_str();
    app.add_option("--seconds", options.seconds, "length of each phase")->capture_default_str();
    app.add_option("--threads", options.threads, "client connections")->capture_default_str();
    app.add_option("--pool", options.pool, "PostgreSQL connections per process")->capture_default_str();
    app.add_option("--registration-threads", options.registrationThreads,
                   "client connections of the registrations phase (default: --threads)");
    app.add_option("--phases", options.phases, "which phases run, of reads,mix,registrations")
        ->capture_default_str();
    app.add_option("--service-cpus", options.serviceCpus, "a CPU list (taskset's form) for the service");
    app.add_option("--database-pid", options.databaseServer,
                   "the database server's pid, whose CPU and its children's is counted");
    app.add_option("--service", options.service, "the service binary")->capture_default_str();
    app.add_option("--workdir", options.workdir, "for the config and the logs")->capture_default_str();
    double soakRate = 0;
    std::string restartDb;
    app.add_option("--soak-rate", soakRate,
                   "instead of the three phases: one mix of --seconds at this many requests/s, with faults");
    app.add_option("--restart-db", restartDb, "the soak's command that restarts the database");
    bool keepDatabase = false;
    app.add_flag("--keep-database", keepDatabase,
                 "a SQLite file that holds --users players already is used again, not seeded anew");
    CLI11_PARSE(app, argc, argv);
    options.seconds = std::clamp(options.seconds, 1, 1200);
    std::filesystem::create_directories(options.workdir);
    std::ofstream(options.workdir + "/service.toml")
        << kConfig << "[postgresql]\npool_size = " << options.pool << "\n";
    const bool sqlite = !options.db.starts_with("postgresql://");
    const bool seeded = keepDatabase && sqlite && std::filesystem::exists(options.db) &&
                        seededPlayers(options) >= options.users;
    if (sqlite && !seeded) {
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(options.db + suffix);
    }
    stopService(startService(options, 0)); // makes the schema and the practice profiles (or migrates)
    if (seeded) {
        std::printf("kept the %lld players seeded before\n", static_cast<long long>(seededPlayers(options)));
    } else {
        const double seedSeconds = seed(options);
        std::printf("seeded %lld players in %.1f s\n", static_cast<long long>(options.users), seedSeconds);
    }
    std::fflush(stdout);
    std::vector<Service> services;
    for (int i = 0; i < options.processes; ++i)
        services.push_back(startService(options, i));
    if (soakRate > 0) {
        const Books books = runPhase(options, services, Phase::Mix, "soak", soakRate,
                                     [&] { injectFaults(options, services, restartDb); });
        for (const auto& service : services)
            stopService(service);
        checkResults(options, books);
        return 0;
    }
    const auto wanted = [&](const char* phase) {
        return ("," + options.phases + ",").find(std::string(",") + phase + ",") != std::string::npos;
    };
    if (wanted("reads")) runPhase(options, services, Phase::Reads, "board and own info");
    if (wanted("mix")) runPhase(options, services, Phase::Mix, "mix");
    if (wanted("registrations"))
        runPhase(options, services, Phase::Registrations, "registrations (openGame + saveName)");
    for (const auto& service : services) {
        const auto mb = [&](const char* key) { return static_cast<double>(memoryKb(service.pid, key)) / 1024; };
        std::printf("service process %d: peak resident memory %.0f MB; now its own %.0f MB and %.0f MB of mapped "
                    "database pages\n",
                    service.pid, mb("VmHWM"), mb("RssAnon"), mb("RssFile"));
        stopService(service);
    }
    return 0;
}
