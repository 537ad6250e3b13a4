#pragma once
// The window for the keyboard and for screen readers: every control of the
// five tabs named from the catalogue (its label with the group and the row
// it stands in, so that no two on a tab read the same), each label joined
// to its control as its buddy, Alt+letter on labels and check boxes where
// a letter is free on that tab and the caption is the only one of its kind
// there, and the tab order in reading order on every tab: group by group,
// row by row, as the catalogue lists them. The visible texts stay as they
// are; a mnemonic only underlines a letter.

#include <QObject>

class TWindowHost;

class TKeyboardAccess final : public QObject {
    Q_OBJECT
public:
    explicit TKeyboardAccess(TWindowHost& host);

    int Named() const { return m_named; }
    int Buddies() const { return m_buddies; }
    int Mnemonics() const { return m_mnemonics; }

private:
    TWindowHost& m_host;
    int m_named = 0;
    int m_buddies = 0;
    int m_mnemonics = 0;
};
