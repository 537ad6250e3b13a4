// Taking ".zmk" files dropped anywhere on the main window.

#include "FileDrop.h"

#include "WindowHost.h"

#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

TFileDrop::TFileDrop(TWindowHost& host)
    : QObject(&host), m_host(host), m_window(*host.DialogParent()) {
    setObjectName(QStringLiteral("FileDrop"));
    m_window.setAcceptDrops(true);
    // One filter on the application sees a drag over any of the window's
    // widgets before the widget itself does.
    qApp->installEventFilter(this);
}

TFileDrop::~TFileDrop() {
    if (qApp)
        qApp->removeEventFilter(this);
}

QString TFileDrop::SettingsFileIn(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() &&
            url.toLocalFile().endsWith(QStringLiteral(".zmk"), Qt::CaseInsensitive))
            return url.toLocalFile();
    return {};
}

bool TFileDrop::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &m_window)
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    const QString fileName = SettingsFileIn(drop->mimeData());
    if (fileName.isEmpty())
        return false;
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop) {
        // Opened once the drag has ended, so the file manager is not kept
        // waiting by an error box.
        QTimer::singleShot(0, this, [this, fileName] {
            m_host.OpenFile(fileName,
                            QStringLiteral("upuszczenie pliku ") + QFileInfo(fileName).fileName());
        });
    }
    return true;
}
