// The HTTP side's stop: a SIGTERM can come at any moment of the start, also before the server listens.
#include "Clock.h"
#include "ServiceConfig.h"
#include "game/GameService.h"
#include "http/HttpFrontend.h"
#include "storage/Migrations.h"
#include "storage/SqliteDatabase.h"
#include "worldcup/WorldCupService.h"

#include <chrono>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace wb::service {
namespace {

using namespace std::chrono_literals;

std::filesystem::path freshDatabasePath() {
    const auto path =
        std::filesystem::temp_directory_path() / ("wb-frontend-" + std::to_string(getpid()) + ".db");
    std::filesystem::remove(path);
    return path;
}

class HttpFrontendStop : public ::testing::Test {
protected:
    HttpFrontendStop()
        : path_(freshDatabasePath()), database_(path_), clock_(Clock::system()),
          game_(database_, *clock_, config_), worldCup_(database_, *clock_, config_) {
        migrate(database_);
        game_.prepare();
        worldCup_.prepare();
    }
    ~HttpFrontendStop() override {
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(path_.string() + suffix);
    }

    // Runs the frontend and says whether it returned within two seconds; one that serves on is stopped
    // again once it listens, so a failing test still ends.
    bool runReturns(HttpFrontend& frontend, const std::function<void()>& meanwhile) {
        auto running = std::async(std::launch::async, [&] { frontend.run(); });
        meanwhile();
        const bool returned = running.wait_for(2s) == std::future_status::ready;
        if (!returned) frontend.stop();
        running.get();
        return returned;
    }

    std::filesystem::path path_;
    ServiceConfig config_;
    SqliteDatabase database_;
    std::unique_ptr<Clock> clock_;
    GameService game_;
    WorldCupService worldCup_;
};

TEST_F(HttpFrontendStop, aStopBeforeTheServerRunsEndsItsRunAtOnce) {
    HttpFrontend frontend(game_, worldCup_, database_);
    ASSERT_GT(frontend.bind("127.0.0.1", 0), 0);
    frontend.stop();
    EXPECT_TRUE(runReturns(frontend, [] {}));
}

TEST_F(HttpFrontendStop, aStopAtAnyMomentOfTheStartIsNeverLost) {
    for (int round = 0; round < 50; ++round) {
        HttpFrontend frontend(game_, worldCup_, database_);
        ASSERT_GT(frontend.bind("127.0.0.1", 0), 0);
        // from no wait up to about as long as the server takes to begin listening
        EXPECT_TRUE(runReturns(frontend, [&] {
            std::this_thread::sleep_for(std::chrono::microseconds(round * 20));
            frontend.stop();
        })) << "round " << round;
    }
}

} // namespace
} // namespace wb::service
