#pragma once
// The PostgreSQL cluster of a test program, as a GoogleTest environment:
// started once before the first test and stopped after the last, so each
// test only takes a database of its own. Server() is null when PostgreSQL
// is not installed; Missing() then says why. The tests then skip on a
// developer's machine without PostgreSQL; under RequireVariable=1 (set by
// ./test) the program fails instead, so a suite that should have run them
// never passes without them.

#include "PostgresServer.h"

#include <gtest/gtest.h>

#include <memory>

namespace TestCluster {

constexpr const char* RequireVariable = "VELOTAR_REQUIRE_POSTGRES";

inline PostgresServer*& Server() {
    static PostgresServer* server = nullptr;
    return server;
}

inline QString& Missing() {
    static QString why;
    return why;
}

class Environment final : public ::testing::Environment {
public:
    void SetUp() override {
        auto cluster = std::make_unique<PostgresServer>();
        Missing() = cluster->Start();
        if (Missing().isEmpty())
            Server() = cluster.release();
        else if (qEnvironmentVariableIntValue(RequireVariable) == 1)
            ADD_FAILURE() << RequireVariable << "=1: no PostgreSQL server for the tests: "
                          << Missing().toStdString();
    }
    void TearDown() override {
        delete Server();
        Server() = nullptr;
    }
};

} // namespace TestCluster
