#pragma once
// The team's server tests: one PostgreSQL cluster for the whole program
// (PostgresServer.h), a database of its own for each test with the schema
// made by `server init`, the installers jan and ewa, and laptops, each a
// register in a temporary folder.

#include "LocalRegister.h"
#include "PostgresServer.h"
#include "SampleConfigurations.h"
#include "TeamServer.h"
#include "TeamSync.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#define ASSERT_DONE(result) ASSERT_TRUE((result).ok()) << (result).error()

// The cluster of the test program; null when PostgreSQL is not installed.
PostgresServer* Cluster();
// Why there is no cluster.
const QString& ClusterMissing();

struct Laptop {
    QTemporaryDir dir;
    std::unique_ptr<LocalRegister> reg;

    explicit Laptop(const QString& installer) {
        // Not durable: these tests kill the server, never the laptop.
        auto opened = LocalRegister::Open(dir.filePath(QStringLiteral("rejestr.sqlite")),
                                          RegisterOptions{.durable = false});
        EXPECT_TRUE(opened.ok()) << opened.error();
        reg = std::move(opened).value();
        reg->SetInstaller(installer);
    }
    QString Path() const { return dir.filePath(QStringLiteral("rejestr.sqlite")); }

    int AddSite(const QString& name, const QString& address = {}) {
        auto site = reg->AddSite({name, address, {}, {}});
        EXPECT_TRUE(site.ok()) << site.error();
        return site ? site->number : 0;
    }
    void Record(int site, const std::string& assignment) {
        VersionInput input;
        input.event = VersionEvent::SavedFromScreen;
        input.configuration = Samples::FullConfiguration();
        Samples::Set(input.configuration, assignment);
        auto recorded = reg->RecordVersion(site, input);
        EXPECT_TRUE(recorded.ok()) << recorded.error();
    }
    ServerResult<SyncReport> Sync(const QString& server = {}, int batchRows = 500) {
        SyncOptions options;
        options.server = server;
        options.batchRows = batchRows;
        return SyncWithServer(*reg, options);
    }
    // Each site's UUID with its details and its versions (UUID and
    // number), as text that two registers holding the same agree on.
    QStringList Contents() const;
    int Waiting() const {
        auto link = reg->Link();
        return link ? link->waiting : -1;
    }
};

class TeamTest : public ::testing::Test {
protected:
    void SetUp() override;

    // As the administrator, or as an installer.
    QString AdminServer() const { return Cluster()->Socket(m_database); }
    QString InstallerServer(const QString& login = QStringLiteral("jan")) const {
        return Cluster()->Socket(m_database, login);
    }
    QString Count(const QString& table) const {
        return Cluster()->AdminValue(m_database,
                                     QStringLiteral("SELECT COUNT(*) FROM velotar.") + table);
    }

    QString m_database;
};
