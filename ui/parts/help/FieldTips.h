#pragma once
// Tooltips on every control of the five tabs and of the two reaction
// dialogs: what the field does, the range the window takes and the key the
// field has in documents and velotar-cli --set, all from the catalogue
// (FieldHelp). The dialogs serve every input and slot: their boxes are
// told which field they show when a button opening them is pressed.

#include <QObject>

class TWindowHost;
namespace Catalogue {
struct Field;
}

class TFieldTips final : public QObject {
    Q_OBJECT
public:
    explicit TFieldTips(TWindowHost& host);

    // How many controls got a tooltip.
    int Explained() const { return m_explained; }

private:
    void ExplainDialog(const Catalogue::Field& field);

    TWindowHost& m_host;
    int m_explained = 0;
};
