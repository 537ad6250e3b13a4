// The port box with a list that keeps up with adapters plugged in while the
// program runs.

#include "TPortBox.h"

#include <QHelpEvent>
#include <QToolTip>

TPortBox::TPortBox(QWidget* parent) : QComboBox(parent), m_lister(ListSerialPorts) {}

void TPortBox::RefreshPorts() {
    const QString shown = currentText();
    const QList<SerialPortInfo> ports = m_lister ? m_lister() : QList<SerialPortInfo>{};
    const QSignalBlocker quiet(this);
    clear();
    for (const SerialPortInfo& port : ports) {
        addItem(port.path);
        setItemData(count() - 1, PortToolTip(port), Qt::ToolTipRole);
    }
    // A listed name is chosen again; any other text (a path typed by hand,
    // an adapter now gone) stays in the box as typed.
    const int listed = findText(shown, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    setCurrentIndex(listed);
    if (listed < 0)
        setEditText(shown);
}

void TPortBox::showPopup() {
    RefreshPorts();
    QComboBox::showPopup();
}

// The closed box tells of the port it names, looked up when asked.
bool TPortBox::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && !currentText().isEmpty()) {
        const QString text = currentText();
        QString tip = text + QStringLiteral("\nTego portu nie ma teraz na liście portów systemu.");
        if (m_lister)
            for (const SerialPortInfo& port : m_lister())
                if (port.path == text)
                    tip = PortToolTip(port);
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this);
        return true;
    }
    return QComboBox::event(event);
}

QString PortToolTip(const SerialPortInfo& port) {
    return (QStringList{port.path} + PortDetails(port)).join(u'\n');
}
