#pragma once
// Service visits in the window: "Przeglądy…" (the sites by their next
// service date, overdue first) and "Nowy przegląd…" (the current site's
// checklist as a form, the module checked, the visit recorded and its
// protocol) in "Obiekty", and the sites due told in the status bar once the
// window is up ("Przeglądy: 2 po terminie, 3 w ciągu 30 dni"; nothing when
// none is due).
//
// The count at start runs on a thread of its own over a connection of its
// own to the register, so a large register never holds the window up; a
// window with no register file says nothing and makes none.

#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class QAction;
class QLabel;
class QThread;
class TRegisterPart;
class TServiceListDialog;
class TVisitForm;
struct ServiceDue;

class TServicePart final : public QObject {
    Q_OBJECT
public:
    explicit TServicePart(TRegisterPart& part);
    ~TServicePart() override;

    TRegisterPart& Register() const { return m_part; }

    void ServiceListClick(); // "Przeglądy…"
    void NewVisitClick();    // "Nowy przegląd…"

    TServiceListDialog* ServiceList() const;
    TVisitForm* VisitForm() const;
    // The status bar's sentence on the sites due; nullptr until one was said.
    QLabel* DueLabel() const { return m_dueLabel; }

    // Counts the sites due again, off the window's thread.
    void CountDue();
    // True while a count runs; how many counts have ended.
    bool Counting() const;
    int Counted() const { return m_counted; }

    QAction* ServiceListItem = nullptr; // "Przeglądy…"
    QAction* NewVisitItem = nullptr;    // "Nowy przegląd…"

signals:
    // A count ended (shown or not).
    void DueCounted();

private:
    void ShowDue(const std::vector<ServiceDue>& calendar);

    TRegisterPart& m_part;
    QPointer<TServiceListDialog> m_list;
    QPointer<TVisitForm> m_form;
    QLabel* m_dueLabel = nullptr;
    QThread* m_counting = nullptr;
    bool m_countAgain = false; // the register changed while it counted
    int m_counted = 0;
};
