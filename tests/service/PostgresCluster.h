#pragma once
// The tests' PostgreSQL: one throwaway cluster on a unix socket, started by ctest before the tests that need
// it (the pg_cluster script, a ctest fixture) and stopped after them. A test binary run on its own starts it
// itself and stops it when it ends. Each ServiceProcess takes a fresh database of its own in it.

#include <string>

namespace wb::service::test {

class PostgresCluster {
public:
    static PostgresCluster& shared();

    /// Why the cluster cannot be used ("" when it can).
    const std::string& unavailable() const { return unavailable_; }
    /// postgresql://wobbleball@<socket folder>/<database>
    std::string uri(const std::string& database) const;
    /// A new empty database; its name.
    std::string createDatabase();
    void dropDatabase(const std::string& name);

private:
    PostgresCluster();
    std::string unavailable_;
    int made_ = 0;
};

} // namespace wb::service::test
