#include "service/ServiceProcess.h"

#include "service/PostgresCluster.h"
#include "storage/PostgresDatabase.h"
#include "storage/SqliteDatabase.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <httplib.h>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace wb::service::test {
namespace {

std::filesystem::path makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wobbleball-service-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

// Reads the service's first line ("wobbleball-service listening on HOST:PORT") within a few seconds.
std::string readFirstLine(int fd) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (line.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd watch{fd, POLLIN, 0};
        if (poll(&watch, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[256];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        line.append(buffer, static_cast<std::size_t>(got));
    }
    return line;
}

} // namespace

ServiceProcess::ServiceProcess(const std::string& config, std::int64_t startTime)
    : folder_(makeFolder()), backend_(currentBackend()), configText_(config), time_(startTime) {
    if (backend_ == Backend::Postgresql) postgresDatabase_ = PostgresCluster::shared().createDatabase();
    if (!configText_.empty()) std::ofstream(folder_ / "service.toml") << configText_;
    setTime(startTime);
    start();
}

ServiceProcess::ServiceProcess(const ServiceProcess& first, SideBySide)
    : folder_(makeFolder()), first_(&first), backend_(first.backend_), configText_(first.configText_),
      time_(first.time_) {
    if (!configText_.empty()) std::ofstream(folder_ / "service.toml") << configText_;
    start();
}

std::filesystem::path ServiceProcess::clockFile() const {
    return first_ != nullptr ? first_->clockFile() : folder_ / "clock";
}

ServiceProcess::~ServiceProcess() {
    stop();
    if (!postgresDatabase_.empty()) PostgresCluster::shared().dropDatabase(postgresDatabase_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void ServiceProcess::start() {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    const std::string db = database();
    const std::string clock = clockFile().string();
    const std::string logFile = (folder_ / "service.log").string();
    const std::string configFile = (folder_ / "service.toml").string();
    std::vector<std::string> args = {WB_SERVICE_BINARY, "--listen", "127.0.0.1:0", "--db", db,
                                     "--clock-file",    clock};
    if (!configText_.empty()) {
        args.push_back("--config");
        args.push_back(configFile);
    }
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {                      // only calls that are safe between fork and exec
        prctl(PR_SET_PDEATHSIG, SIGTERM); // a test that crashes takes its service with it
        dup2(out[1], STDOUT_FILENO);
        const int err = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (err >= 0) dup2(err, STDERR_FILENO);
        close(out[0]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    const std::string line = readFirstLine(out[0]);
    close(out[0]);
    const auto colon = line.rfind(':');
    if (line.find("listening on") == std::string::npos || colon == std::string::npos) {
        stop();
        throw std::runtime_error("the service did not start: " + line + log());
    }
    port_ = std::stoi(line.substr(colon + 1));
}

int ServiceProcess::stop() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            pid_ = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ServiceProcess::setTime(std::int64_t unixSeconds) {
    if (first_ != nullptr) throw std::logic_error("the first of processes side by side keeps their clock");
    time_ = unixSeconds;
    // written aside and renamed, so the service never reads half a number
    const auto next = folder_ / "clock.next";
    std::ofstream(next) << unixSeconds << "\n";
    std::filesystem::rename(next, folder_ / "clock");
}

std::string ServiceProcess::log() const {
    std::ifstream file(folder_ / "service.log");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string ServiceProcess::database() const {
    if (first_ != nullptr) return first_->database();
    if (backend_ == Backend::Postgresql) return PostgresCluster::shared().uri(postgresDatabase_);
    return (folder_ / "service.db").string();
}

std::unique_ptr<Database> ServiceProcess::openDatabase() const {
    if (backend_ == Backend::Postgresql) return std::make_unique<PostgresDatabase>(database(), 1);
    return std::make_unique<SqliteDatabase>(database(), 1);
}

std::string ServiceProcess::queryDatabase(const std::string& sql) const {
    std::string result;
    openDatabase()->read([&](Transaction& tx) {
        const auto row = tx.queryOne(sql);
        if (row && !row->empty()) result = asText(row->front());
    });
    return result;
}

std::string ServiceProcess::integrityCheck() const {
    return openDatabase()->integrityCheck();
}

nlohmann::json ServiceProcess::Reply::json() const {
    return nlohmann::json::parse(body);
}

ServiceProcess::Reply ServiceProcess::get(const std::string& target) const {
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    const auto result = client.Get(target);
    if (!result) return {};
    return {result->status, result->body};
}

ServiceProcess::Reply ServiceProcess::post(const std::string& target,
                                           const std::map<std::string, std::string>& form) const {
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    httplib::Params params;
    for (const auto& [key, value] : form)
        params.emplace(key, value);
    const auto result = client.Post(target, params);
    if (!result) return {};
    return {result->status, result->body};
}

nlohmann::json ServiceProcess::call(const std::string& target) const {
    const Reply reply = get(target);
    if (reply.status != 200)
        throw std::runtime_error("HTTP " + std::to_string(reply.status) + " for " + target);
    return reply.json();
}

std::string escape(const std::string& value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

} // namespace wb::service::test
