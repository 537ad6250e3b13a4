#pragma once
// The program's window with a register that already holds sites when the
// window starts, as an installer's register does: what the service part
// says at start and shows in its windows is read from it.

#include "RegisterFixture.h"
#include "ServiceListDialog.h"
#include "ServicePart.h"
#include "VisitForm.h"

#include <QDate>

class ServiceTest : public RegisterTest {
protected:
    void SetUp() override {
        qputenv("VELOTAR_REGISTER", QFile::encodeName(RegisterFile()));
        AddSites();
        if (HasFatalFailure())
            return;
        RegisterTest::SetUp();
    }
    // The sites the register holds before the window starts.
    virtual void AddSites() {}

    TServicePart& Service() const { return PartOf<TServicePart>(*window); }

    // A periodic visit on that date, with nothing checked.
    void VisitOn(int site, const QDate& date) {
        VisitInput visit;
        visit.date = date;
        visit.kind = VisitKind::Periodic;
        auto recorded = Reg().RecordVisit(site, visit);
        ASSERT_TRUE(recorded) << recorded.error();
    }
    void SetServiceMonths(int site, int months) {
        SiteChange change;
        change.serviceMonths = months;
        auto edited = Reg().EditSite(site, change);
        ASSERT_TRUE(edited) << edited.error();
    }
    // Every count of the sites due that the window started has ended.
    bool WaitForCount() {
        return QTest::qWaitFor([&] { return Service().Counted() > 0 && !Service().Counting(); },
                               10000);
    }

    static QDate Today() { return QDate::currentDate(); }
};
