#pragma once
// The module emulator's memory kept in a file of the test's own folder
// (the emulator's --load and --save), and the part of an image that
// programming writes.

#include "Udecl.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class EmulatorMemory {
protected:
    static constexpr int SentBytes = 1195; // 25 + 26 * 45: what programming writes

    QTemporaryDir dir;

    QString MemoryFile() const { return dir.filePath(QStringLiteral("memory.bin")); }
    QByteArray Memory() const {
        QFile file(MemoryFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void SeedMemory(const TDeviceImage& image) const {
        QFile file(MemoryFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(image.Bytes), sizeof image.Bytes);
    }
    static QByteArray Bytes(const TDeviceImage& image, int count = SentBytes) {
        return QByteArray(reinterpret_cast<const char*>(image.Bytes), count);
    }
};
