#pragma once
// Whether the adapter behind a port was unplugged and plugged back in while
// its port waits for the next module: the port's device gone and back, or
// another device under the port's name (a /dev/serial/by-id link pointing
// elsewhere). Watches the port's own folder and the folder of the device it
// names, or where the system has no such folders (Windows) its port list,
// from the event loop (AdapterDevice).

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

class AdapterWatch final : public QObject {
    Q_OBJECT
public:
    explicit AdapterWatch(const QString& portPath, QObject* parent = nullptr);

    // What the installer is told, once each time it happens.
    static QString GoneLine();
    static QString PluggedLine();

    // Starts a wait from the device on the port now; false when there is
    // none (the adapter is out already: Back follows its return).
    bool Begin();
    // Ends the wait: nothing seen afterwards counts, a settling device included.
    void End();

signals:
    void Gone();    // the port's device disappeared during the wait
    void Plugged(); // a device is on the port again: settling
    void Back();    // it is still there after settling: the next module may start

private:
    void PortsChanged();
    void Settled();
    void WatchFolders();

    QString m_portPath;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QTimer m_listCheck; // where the port list is looked at instead of folders
    bool m_waiting = false;
    bool m_gone = false; // the port's device disappeared during this wait
    QByteArray m_device; // the device that was on the port when the wait began
};
