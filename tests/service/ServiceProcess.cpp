/*
 * Runs the service binary as a child process in a temporary folder that holds its config, log,
 * clock file and, on SQLite, its database. Construction writes what the process reads and then
 * starts it; get(), post() and call() talk to its port, while queryDatabase() and integrityCheck()
 * open the database directly. A process made side by side resolves its database and clock through
 * the first one, so both see the same data and time.
 */
#include "service/ServiceProcess.h"

#include "service/PostgresCluster.h"
#include "storage/PostgresDatabase.h"
#include "storage/SqliteDatabase.h"

#include <cstdlib>
#include <fstream>
#include <httplib.h>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace wb::service::test {
namespace {

// mkdtemp creates the folder itself and writes the chosen name over the X's, so the string must be
// modifiable and parallel tests cannot get the same folder.
std::filesystem::path makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wobbleball-service-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

} // namespace

ServiceProcess::ServiceProcess(const std::string& config, std::int64_t startTime)
    : folder_(makeFolder()), backend_(currentBackend()), configText_(config), time_(startTime) {
    if (backend_ == Backend::Postgresql) postgresDatabase_ = PostgresCluster::shared().createDatabase();
    if (!configText_.empty()) std::ofstream(folder_ / "service.toml") << configText_;
    // The clock file has to exist before start(), which passes its path to the service.
    setTime(startTime);
    start();
}

// postgresDatabase_ stays empty here, so the destructor does not drop the database that the first
// process still uses.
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
    // The service goes first, since it works on the database and the folder removed next. The
    // error code keeps remove_all from throwing out of the destructor.
    stop();
    if (!postgresDatabase_.empty()) PostgresCluster::shared().dropDatabase(postgresDatabase_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void ServiceProcess::start() {
    process_.start(WB_SERVICE_BINARY,
                   wb::testing::ServiceLauncher::arguments(database(), clockFile(),
                                                           configText_.empty() ? std::filesystem::path()
                                                                               : folder_ / "service.toml"),
                   folder_ / "service.log");
}

int ServiceProcess::stop() {
    return process_.stop();
}

void ServiceProcess::setTime(std::int64_t unixSeconds) {
    // This also holds for advance(), which goes through here. Move the time on the first process
    // and both follow.
    if (first_ != nullptr) throw std::logic_error("the first of processes side by side keeps their clock");
    time_ = unixSeconds;
    wb::testing::writeClockFile(folder_ / "clock", unixSeconds);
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
    // The opened database is a temporary that lives until read() returns, so the value is copied
    // out as text inside the callback.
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
    // A new client for each request reads the port afresh and shares no connection between calling
    // threads. The timeouts turn a hung service into a reply with status 0.
    httplib::Client client("127.0.0.1", port());
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    const auto result = client.Get(target);
    if (!result) return {};
    return {result->status, result->body};
}

ServiceProcess::Reply ServiceProcess::post(const std::string& target,
                                           const std::map<std::string, std::string>& form) const {
    httplib::Client client("127.0.0.1", port());
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    httplib::Params params;
    // The values go in unescaped; httplib encodes the form itself.
    for (const auto& [key, value] : form)
        params.emplace(key, value);
    const auto result = client.Post(target, params);
    if (!result) return {};
    return {result->status, result->body};
}

nlohmann::json ServiceProcess::call(const std::string& target) const {
    const Reply reply = get(target);
    // A request that got no answer ends here too, as "HTTP 0".
    if (reply.status != 200)
        throw std::runtime_error("HTTP " + std::to_string(reply.status) + " for " + target);
    return reply.json();
}

std::string escape(const std::string& value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned: as a negative char, anything from 0x80 up would index before
    // kHex. A comma, 0x2C, gives 2 and 12, thus %2C; the two bytes of "ş" become %C5%9F.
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
