#pragma once
// The end-to-end tests run once on each storage backend: a test suite derives from OnEachBackend, its
// tests are TEST_P and one INSTANTIATE_WB_BACKENDS(Suite) runs them on SQLite and on PostgreSQL. Every
// ServiceProcess made inside such a test uses that test's backend; on PostgreSQL the test is skipped, with
// the reason, when the test cluster cannot start.

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace wb::service::test {

enum class Backend { Sqlite, Postgresql };

/// The backend of the running test (SQLite outside the parameterised suites).
Backend currentBackend();

class OnEachBackend : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    void TearDown() override;
};

std::string backendName(const ::testing::TestParamInfo<Backend>& info);
void PrintTo(Backend backend, std::ostream* out); // names it in test listings

#define INSTANTIATE_WB_BACKENDS(Suite)                                                                       \
    INSTANTIATE_TEST_SUITE_P(Storage, Suite, ::testing::Values(Backend::Sqlite, Backend::Postgresql),        \
                             backendName)

} // namespace wb::service::test
