/*
 * Finds or starts the PostgreSQL cluster in one folder and makes and drops databases in it over
 * its unix socket. The first call of shared() settles for the whole process whether the cluster
 * can be used: the socket file means yes, otherwise the text of the `unavailable` file is kept as
 * the reason. createDatabase() does not look at that reason, so without a cluster its connection
 * throws.
 */
#include "service/PostgresCluster.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pqxx/pqxx>
#include <sstream>
#include <unistd.h>

namespace wb::service::test {
namespace {

const std::filesystem::path kFolder = WB_PG_TEST_DIR;

std::string clusterScript(const char* action) {
    return std::string("'") + WB_PG_CLUSTER_SCRIPT + "' " + action + " '" + kFolder.string() + "'";
}

bool running() {
    return std::filesystem::exists(kFolder / ".s.PGSQL.5432");
}

void stopOurCluster() {
    [[maybe_unused]] const int ignored = std::system(clusterScript("stop").c_str());
}

// Only the slashes change, so that the folder can stand as the host of a URI: /tmp/pg becomes
// %2Ftmp%2Fpg, which libpq decodes and takes for a socket folder.
std::string percentEncoded(const std::string& path) {
    std::string out;
    for (const char c : path)
        out += c == '/' ? std::string("%2F") : std::string(1, c);
    return out;
}

} // namespace

PostgresCluster& PostgresCluster::shared() {
    static PostgresCluster cluster;
    return cluster;
}

PostgresCluster::PostgresCluster() {
    if (!running() && !std::filesystem::exists(kFolder / "unavailable")) {
        // not started by ctest: this binary starts it and stops it when it ends
        if (std::system(clusterScript("start").c_str()) == 0 && running()) std::atexit(stopOurCluster);
    }
    if (running()) return;
    std::ifstream reason(kFolder / "unavailable");
    std::stringstream text;
    text << reason.rdbuf();
    unavailable_ =
        text.str().empty() ? "the test PostgreSQL cluster did not start in " + kFolder.string() : text.str();
}

std::string PostgresCluster::uri(const std::string& database) const {
    return "postgresql://wobbleball@" + percentEncoded(kFolder.string()) + "/" + database;
}

std::string PostgresCluster::createDatabase() {
    const std::string name = "wb_" + std::to_string(getpid()) + "_" + std::to_string(++made_);
    pqxx::connection admin(uri("postgres"));
    // PostgreSQL refuses CREATE DATABASE inside a transaction block, hence the nontransaction.
    pqxx::nontransaction(admin).exec("CREATE DATABASE " + name);
    return name;
}

void PostgresCluster::dropDatabase(const std::string& name) {
    try {
        pqxx::connection admin(uri("postgres"));
        // FORCE ends connections that are still open, which would otherwise make the drop fail.
        pqxx::nontransaction(admin).exec("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
    } catch (const std::exception&) {
        // the cluster goes away with its folder at the end anyway
    }
}

} // namespace wb::service::test
