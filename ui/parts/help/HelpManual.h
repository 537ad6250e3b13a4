#pragma once
// "Pomoc" → "Instrukcja": the installer's manual in a window of its own,
// from the document installed with the program (share/velotar) or written
// beside it by the build. Its chapter on the tabs comes from the settings
// catalogue, as the tooltips do. F1 opens it, as help opens on every
// desktop; "O programie" has Shift+F1.

#include <QObject>
#include <QString>

class QAction;
class QDialog;
class QTextBrowser;
class TWindowHost;

class THelpManual final : public QObject {
    Q_OBJECT
public:
    static const QString FileName; // "instrukcja.html"

    explicit THelpManual(TWindowHost& host);

    // The manual's file as found from the program's folder: beside the
    // program (a build), then in the installed shared data; empty when
    // neither holds it.
    static QString ManualFile(const QString& programFolder);
    // Where this part looks (the running program's folder unless a test says).
    void SetProgramFolder(const QString& folder) { m_programFolder = folder; }

    void InstrukcjaClick();

    QAction* Manual = nullptr;
    QDialog* Window = nullptr; // made on first use
    QTextBrowser* Browser = nullptr;

private:
    TWindowHost& m_host;
    QString m_programFolder;
};
