/*
 * Keeps the backend of the running test in one file-wide variable, which the fixture sets from the
 * test parameter before the body and puts back to SQLite afterwards.
 */
#include "service/StorageBackend.h"

#include "service/PostgresCluster.h"

namespace wb::service::test {
namespace {

Backend running = Backend::Sqlite;

} // namespace

Backend currentBackend() {
    return running;
}

void OnEachBackend::SetUp() {
    running = GetParam();
    if (running == Backend::Postgresql && !PostgresCluster::shared().unavailable().empty())
        GTEST_SKIP() << "no PostgreSQL for this test: " << PostgresCluster::shared().unavailable();
}

// GoogleTest calls this after a skip in SetUp too, so PostgreSQL does not linger for later tests.
void OnEachBackend::TearDown() {
    running = Backend::Sqlite;
}

std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "sqlite" : "postgresql";
}

void PrintTo(Backend backend, std::ostream* out) {
    *out << (backend == Backend::Sqlite ? "sqlite" : "postgresql");
}

} // namespace wb::service::test
