// The file a read from one of several ports is saved in: the same name from
// every way of writing the port, on Linux and on Windows, and never a folder
// or a hidden stream of another file.

#include "PortChoice.h"

#include <gtest/gtest.h>

namespace {

TEST(PortFileName, OneNameForEveryWayOfWritingThePort) {
    const struct {
        const char* port;
        const char* file;
    } cases[] = {
        {"/dev/pts/3", "pts_3.zmk"},
        {"ttyUSB0", "ttyUSB0.zmk"},
        {"/dev/serial/by-id/usb-FTDI-port0", "serial_by-id_usb-FTDI-port0.zmk"},
        {"COM5", "COM5.zmk"},
        {R"(\\.\COM5)", "COM5.zmk"},
        {"COM5:", "COM5.zmk"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PortFileName(QString::fromUtf8(c.port)), QString::fromUtf8(c.file)) << c.port;
}

} // namespace
