#pragma once
// The port box: a combo box of the machine's serial ports that takes a typed
// name too. Its list is made at start-up; opening the drop-down lists the
// ports again, so an adapter plugged in later shows up, and keeps the text
// typed or chosen. Each entry's tooltip says what the system knows of the
// device behind it, so two adapters can be told apart.

#include "PortTools.h"

#include <QComboBox>

#include <functional>

class TPortBox final : public QComboBox {
    Q_OBJECT
public:
    using PortLister = std::function<QList<SerialPortInfo>()>;

    explicit TPortBox(QWidget* parent = nullptr);

    // Where the ports come from (the machine's own list unless replaced, as
    // the tests do).
    void SetPortLister(PortLister lister) { m_lister = std::move(lister); }

    // Lists the ports again; the box keeps showing the text it showed.
    void RefreshPorts();

    void showPopup() override;

protected:
    bool event(QEvent* event) override;

private:
    PortLister m_lister;
};

// The tooltip of a port entry: its path, then what is known of the device.
QString PortToolTip(const SerialPortInfo& port);
