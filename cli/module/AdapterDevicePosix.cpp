// A port's device as its device file.

#include "AdapterDevice.h"

#include "LocalPath.h"

#include <QFileInfo>

#include <sys/stat.h>

// stat follows links, so the text is the device number and inode of the file the path names now: a
// re-pointed link or a recreated device file gives another text, and a failed stat gives empty.
QByteArray DeviceOnPort(const QString& portPath) {
    struct stat st {};
    if (::stat(LocalPath(portPath).c_str(), &st) != 0)
        return {};
    return QByteArray::number(qulonglong(st.st_rdev)) + ':' +
           QByteArray::number(qulonglong(st.st_ino));
}

QStringList FoldersOfPort(const QString& portPath) {
    return {QFileInfo(portPath).absolutePath(),
            QFileInfo(QFileInfo(portPath).canonicalFilePath()).absolutePath()};
}

// Folders are watched here, so the port list is never polled.
int PortListCheckMs() {
    return 0;
}
