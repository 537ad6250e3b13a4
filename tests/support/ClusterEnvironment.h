#pragma once
// The PostgreSQL cluster of a test program, as a GoogleTest environment:
// started once before the first test and stopped after the last, so each
// test only takes a database of its own. Server() is null when PostgreSQL
// is not installed; Missing() then says why (the tests skip).

#include "PostgresServer.h"

#include <gtest/gtest.h>

#include <memory>

namespace TestCluster {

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
    }
    void TearDown() override {
        delete Server();
        Server() = nullptr;
    }
};

} // namespace TestCluster
