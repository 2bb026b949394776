// The program around the services: how it starts and refuses to start, its health, readiness and metrics
// pages, its request log, and a clean stop.
#include "service/GameDevice.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace wb::service::test {
namespace {

int exitStatusOf(const std::string& arguments) {
    // a start that should have failed but did not ends after 10 s instead of holding the test
    const int status = std::system(
        ("timeout 10 " + std::string(WB_SERVICE_BINARY) + " " + arguments + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ServiceProgram : public OnEachBackend {};
INSTANTIATE_WB_BACKENDS(ServiceProgram);

TEST_P(ServiceProgram, answersHealthReadinessAndMetricsAndLogsEveryRequestWithoutItsHash) {
    ServiceProcess service;
    EXPECT_EQ(service.get("/healthz").status, 200);
    EXPECT_EQ(service.get("/readyz").status, 200);
    GameDevice phone(service, "123456");
    ASSERT_EQ(phone.registerAs("Wobbler").value("status", 0), 1);
    phone.getMyInfo();
    GameDevice forger(service, "654321");
    forger.claimUserId(phone.userId());
    forger.getMyInfo();

    const auto metrics = service.get("/metrics");
    ASSERT_EQ(metrics.status, 200);
    EXPECT_NE(metrics.body.find("wobbleball_requests_total{endpoint=\"getMyInfo\",outcome=\"ok\"} 1"),
              std::string::npos)
        << metrics.body;
    EXPECT_NE(metrics.body.find("wobbleball_request_errors_total{endpoint=\"getMyInfo\"} 1"),
              std::string::npos);
    EXPECT_NE(metrics.body.find("wobbleball_request_duration_seconds_count{endpoint=\"saveName\"} 1"),
              std::string::npos);

    const std::string log = service.log();
    std::istringstream lines(log);
    int requests = 0;
    for (std::string line; std::getline(lines, line); ++requests) {
        const auto entry = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(entry.is_discarded()) << line;
        for (const char* field : {"time", "endpoint", "outcome", "http", "ms"})
            EXPECT_TRUE(entry.contains(field)) << line;
    }
    EXPECT_EQ(requests, 5); // the handshake, the registration, the second handshake, two infos
    EXPECT_NE(log.find("\"endpoint\":\"getMyInfo\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"outcome\":\"bad_hash\""), std::string::npos);
    EXPECT_EQ(log.find(phone.hash()), std::string::npos);
    EXPECT_EQ(log.find(forger.hash()), std::string::npos);
}

TEST_P(ServiceProgram, stopsCleanlyOnSigterm) {
    ServiceProcess service;
    GameDevice phone(service, "123456");
    ASSERT_EQ(phone.openGame().value("status", 0), 1);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(service.stop(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_EQ(service.get("/healthz").status, 0);
}

TEST_P(ServiceProgram, aStopAnswersTheRequestsItHasTaken) {
    ServiceProcess service(kGenerousLimits);
    GameDevice phone(service, "123456");
    ASSERT_EQ(phone.registerAs("Wobbler").value("status", 0), 1);
    std::atomic<int> answered = 0;
    std::atomic<int> faulty = 0;
    std::vector<std::thread> callers;
    for (int c = 0; c < 4; ++c)
        callers.emplace_back([&] {
            for (int i = 0; i < 200; ++i) { // bounded: the loop ends soon after the stop in any case
                const auto reply = service.get("/games/Tamblor/import/getMyInfo&user_id=" + phone.userId() +
                                               "&phone_id=123456&hash=" + phone.hash());
                if (reply.status == 0) return; // not taken: the service has stopped listening
                if (reply.status == 200 && reply.json().value("status", 0) == 1)
                    ++answered;
                else
                    ++faulty;
            }
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(service.stop(), 0);
    for (auto& caller : callers)
        caller.join();
    EXPECT_GT(answered.load(), 0);
    EXPECT_EQ(faulty.load(), 0);
}

TEST_P(ServiceProgram, refusesToStartOnABadFlagOrSetting) {
    ServiceProcess service; // a database made with the built-in hash offset
    EXPECT_EQ(service.stop(), 0);
    const std::string db = "--listen 127.0.0.1:0 --db " + service.database();
    const auto config = [&](const std::string& text) {
        const auto path = service.folder() / "other.toml";
        std::ofstream(path) << text;
        return db + " --config " + path.string();
    };
    EXPECT_EQ(exitStatusOf("--bogus"), 2);
    EXPECT_EQ(exitStatusOf("--listen 127.0.0.1:0"), 2); // no database
    // a PostgreSQL that is not there: nothing listens on port 1
    EXPECT_EQ(exitStatusOf("--listen 127.0.0.1:0 --db postgresql://wobbleball@127.0.0.1:1/wobbleball"), 1);
    EXPECT_EQ(exitStatusOf("--listen nowhere --db " + service.database()), 2);
    EXPECT_EQ(exitStatusOf(config("no_such_key = 1\n")), 2);
    EXPECT_EQ(exitStatusOf(config("hash_offset = 33\n")), 2);
    EXPECT_EQ(exitStatusOf(config("season_days = \"30\"\n")), 2);
    EXPECT_EQ(exitStatusOf(config("season_days = \n")), 2);
    // the stored hashes were made with offset 7: another offset would lock every player out
    EXPECT_EQ(exitStatusOf(config("hash_offset = 8\n")), 1);
}

} // namespace
} // namespace wb::service::test
