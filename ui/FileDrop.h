#pragma once
// Settings files dropped onto a window from the file manager. The drop is
// taken wherever it lands on the window, a text box included (which would
// otherwise paste the file's address into itself), and the file is handed
// on to be opened. Drags of anything else pass to the widgets as before.

#include <QObject>
#include <QString>

#include <functional>

class QMimeData;
class QWidget;

class TFileDrop final : public QObject {
    Q_OBJECT
public:
    using Opener = std::function<void(const QString& fileName)>;

    // Watches every widget of window's own window; open is called with the
    // dropped file's path.
    TFileDrop(QWidget& window, Opener open);
    ~TFileDrop() override;

    // The settings file a drag carries: the first local file named "*.zmk",
    // empty when there is none.
    static QString SettingsFileIn(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    Opener m_open;
};
