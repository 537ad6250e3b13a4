// The list of files opened or saved last, kept in the program's store.

#include "RecentFiles.h"

#include "ProgramPlaces.h"

#include <QDir>
#include <QFileInfo>

namespace RecentFiles {

namespace {

const QString Key = QStringLiteral("RecentFiles");

QString Clean(const QString& fileName) {
    return fileName.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
}

} // namespace

QStringList With(QStringList list, const QString& fileName) {
    const QString path = Clean(fileName);
    list = Without(std::move(list), path);
    if (!path.isEmpty())
        list.prepend(path);
    return list.mid(0, Limit);
}

QStringList Without(QStringList list, const QString& fileName) {
    const QString path = Clean(fileName);
    list.removeIf([&](const QString& entry) { return entry.isEmpty() || Clean(entry) == path; });
    return list;
}

QStringList Remembered() {
    // Whatever the store holds: a list of texts, one text, or something
    // else that was never ours.
    const QStringList stored = ProgramPlaces::Remembered(Key).toStringList();
    QStringList list;
    for (const QString& entry : stored)
        if (QDir::isAbsolutePath(entry) && !list.contains(Clean(entry)) && list.size() < Limit)
            list << Clean(entry);
    return list;
}

void Add(const QString& fileName) { ProgramPlaces::Remember(Key, With(Remembered(), fileName)); }

void Remove(const QString& fileName) { ProgramPlaces::Remember(Key, Without(Remembered(), fileName)); }

} // namespace RecentFiles
