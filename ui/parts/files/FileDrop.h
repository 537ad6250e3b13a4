#pragma once
// Settings files dropped onto a window from the file manager. The drop is
// taken wherever it lands on the window, a text box included (which would
// otherwise paste the file's address into itself), and the file is handed
// on to be opened. Drags of anything else pass on to the widgets.

#include <QObject>
#include <QString>

class QMimeData;
class QWidget;
class TWindowHost;

class TFileDrop final : public QObject {
    Q_OBJECT
public:
    // Watches every widget of the host's window; a dropped file is opened
    // as "Odczytaj ..." opens it.
    explicit TFileDrop(TWindowHost& host);
    ~TFileDrop() override;

    // The settings file a drag carries: the first local file named "*.zmk",
    // empty when there is none.
    static QString SettingsFileIn(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TWindowHost& m_host;
    QWidget& m_window;
};
