/*
 * Runs the whole life of the service process, from the command line to the exit status. Flags, the
 * listen address and the config file are checked first, so a mistake there ends with status 2
 * before a database is opened. Then serve opens and migrates the database, prepares both services
 * on it and binds the address. The main thread stays in the HTTP server's run call while a second
 * thread waits for a stop signal and tells the server to stop. Exceptions thrown during setup are
 * printed and give status 1.
 */
#include "ServiceProgram.h"

#include "Clock.h"
#include "ServiceConfig.h"
#include "game/GameService.h"
#include "http/HttpFrontend.h"
#include "storage/Migrations.h"
#include "storage/PostgresDatabase.h"
#include "storage/SqliteDatabase.h"
#include "worldcup/WorldCupService.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>
#include <pthread.h>
#include <thread>

namespace wb::service {
namespace {

struct Options {
    std::string listen = "127.0.0.1:8420";
    std::string db;
    std::string config;
    std::string clockFile;
};

// Whatever lacks one of these two prefixes is taken as a SQLite file path.
bool isPostgresUri(const std::string& db) {
    return db.starts_with("postgresql://") || db.starts_with("postgres://");
}

std::unique_ptr<Database> openDatabase(const std::string& db, const ServiceConfig& config) {
    if (isPostgresUri(db)) return std::make_unique<PostgresDatabase>(db, config.postgresPoolSize);
    return std::make_unique<SqliteDatabase>(db);
}

// Host and port are meaningful to the caller after a true result; a false one may leave them
// partly written.
bool splitAddress(const std::string& address, std::string& host, int& port) {
    // Splitting at the last colon leaves earlier ones in the host: "::1:8420" gives host "::1" and
    // port 8420.
    const auto colon = address.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = address.substr(0, colon);
    const std::string digits = address.substr(colon + 1);
    // Five digits at most keep stoi from overflowing; 99999 still converts and is then turned down
    // by the 65535 check. Signs and spaces are refused here too.
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    port = std::stoi(digits);
    return port <= 65535;
}

int serve(const Options& options, const ServiceConfig& config, const std::string& host, int port) {
    const std::unique_ptr<Clock> clock =
        options.clockFile.empty() ? Clock::system() : Clock::fromFile(options.clockFile);
    // The services and the frontend hold on to what is created before them, so the declaration
    // order matters: destruction runs backwards and the database and clock go last.
    const std::unique_ptr<Database> opened = openDatabase(options.db, config);
    Database& database = *opened;
    // The schema has to be current before either service prepares its data in it.
    migrate(database);
    GameService game(database, *clock, config);
    game.prepare();
    WorldCupService worldCup(database, *clock, config);
    worldCup.prepare();

    HttpFrontend frontend(game, worldCup, database);
    // Returns the port really bound, which differs from the requested one when that is 0; the line
    // printed below reports it, so a caller can learn the free port picked.
    const int bound = frontend.bind(host, port);
    if (bound < 0) {
        std::cerr << "wobbleball-service: cannot listen on " << options.listen << std::endl;
        return 1;
    }
    // The signals are taken by one thread of ours, so the server's threads never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // A new thread inherits its creator's signal mask, so this must come before the waiter and the
    // server's run. sigwait also needs the signals blocked, or their default action would end the
    // process.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        frontend.stop();
    });
    std::cout << "wobbleball-service listening on " << host << ":" << bound << std::endl;
    frontend.run();
    pthread_kill(waiter.native_handle(), SIGTERM); // wakes the waiter if the server stopped on its own
    // The waiter uses the signal set and the frontend by reference, so it must finish before they
    // go out of scope.
    waiter.join();
    std::cerr << "wobbleball-service: stopped" << std::endl;
    return 0;
}

} // namespace

int runService(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN); // a client that hangs up must not end the service
    Options options;
    CLI::App app{"wobbleball-service: the game service and the World Cup service over HTTP"};
    app.add_option("--listen", options.listen, "address and port to listen on (port 0 picks a free one)")
        ->capture_default_str();
    app.add_option(
           "--db", options.db,
           "the SQLite database file (created with its schema if missing), or postgresql://user@host:port/db")
        ->required();
    app.add_option("--config", options.config, "a TOML config file over the built-in values");
    app.add_option("--clock-file", options.clockFile,
                   "for tests only: read the time (Unix seconds) from this file on every request");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Asking for help also arrives as a ParseError, with exit code 0; CLI11's other codes are
        // folded into 2.
        return app.exit(error) == 0 ? 0 : 2;
    }
    std::string host;
    int port = 0;
    if (!splitAddress(options.listen, host, port)) {
        std::cerr << "wobbleball-service: --listen wants HOST:PORT, got \"" << options.listen << "\""
                  << std::endl;
        return 2;
    }
    ServiceConfig config;
    try {
        // Without --config the built-in values are used unchanged.
        if (!options.config.empty()) config = loadServiceConfig(options.config);
    } catch (const std::exception& error) {
        std::cerr << "wobbleball-service: " << error.what() << std::endl;
        return 2;
    }
    try {
        return serve(options, config, host, port);
    } catch (const std::exception& error) {
        std::cerr << "wobbleball-service: " << error.what() << std::endl;
        return 1;
    }
}

} // namespace wb::service
