#pragma once
// An engine on the real serial port, wired as the window wires it, with
// what the window would show recorded: the base of the tests that run
// transfers through a line (a pseudo-terminal here, a COM port on Windows).

#include "TComPort.h"
#include "TransferFixture.h"
#include "TransferWiring.h"

#include <QTest>

#include <gtest/gtest.h>

class TransferOnLine : public ::testing::Test, protected TransferParts<TComPort> {
protected:
    void SetUp() override {
        engine.SetCallbacks(shown.Callbacks());
        WireTransfer(engine, port, packet);
    }
    // A bound for a machine busy with other work, not an expected time.
    bool WaitForLog(const QString& line, int ms = 20000) {
        return QTest::qWaitFor([&] { return shown.log.contains(line); }, ms);
    }
};
