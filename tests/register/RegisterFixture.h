#pragma once
// A register in a fresh temporary folder, opened as the program opens it,
// and what the tests need around it: configurations that differ, a look at
// the file through a connection of the test's own, and the file's bytes.

#include "LocalRegister.h"
#include "SampleConfigurations.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

// Unwraps a result a test relies on, or ends the test with its message.
#define ASSERT_DONE(result) ASSERT_TRUE((result).ok()) << (result).error()

class RegisterTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return m_dir.filePath(name); }
    QString RegisterPath() const { return PathOf(QStringLiteral("rejestr.sqlite")); }

    // Opens (creating on first use) the register of the test.
    LocalRegister& Reg() {
        if (!m_reg) {
            RegisterResult<std::unique_ptr<LocalRegister>> opened =
                LocalRegister::Open(RegisterPath());
            EXPECT_TRUE(opened.ok()) << opened.error();
            if (opened)
                m_reg = std::move(opened).value();
        }
        return *m_reg;
    }
    void Close() { m_reg.reset(); }

    int AddSite(const QString& name, const QString& address = {}, const QString& sim = {},
                const QString& notes = {}) {
        RegisterResult<SiteSummary> site = Reg().AddSite({name, address, sim, notes});
        EXPECT_TRUE(site.ok()) << site.error();
        return site ? site->number : 0;
    }

    static VersionInput Saved(const Configuration& config) {
        VersionInput input;
        input.event = VersionEvent::SavedFromScreen;
        input.configuration = config;
        return input;
    }

    // The full sample with one field set otherwise ("siren_time=7").
    static Configuration Changed(const std::string& assignment) {
        Configuration c = Samples::FullConfiguration();
        Samples::Set(c, assignment);
        return c;
    }

    QByteArray FileBytes(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Runs SQL on the register through a connection of the test's own, as
    // another program would; the first column of each row, as text.
    QStringList Query(const QString& sql) const {
        const QString name = QUuid::createUuid().toString();
        QStringList rows;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(RegisterPath());
            if (db.open()) {
                QSqlQuery query(db);
                if (query.exec(sql))
                    while (query.next())
                        rows << query.value(0).toString();
                else
                    rows << QStringLiteral("error: ") + query.lastError().text();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return rows;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<LocalRegister> m_reg;
};
