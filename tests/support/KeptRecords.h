#pragma once
// The program's one Settings, UserNotes and DeviceImage as a test found
// them, put back when the guard ends: a test that fills the global records
// for its own case hands the tests after it what it found.

#include "Udecl.h"

class KeptRecords {
public:
    KeptRecords() : m_settings(Settings), m_notes(UserNotes), m_image(DeviceImage) {}
    ~KeptRecords() {
        Settings = m_settings;
        UserNotes = m_notes;
        DeviceImage = m_image;
    }
    KeptRecords(const KeptRecords&) = delete;
    KeptRecords& operator=(const KeptRecords&) = delete;

private:
    TSettings m_settings;
    TUserNotes m_notes;
    TDeviceImage m_image;
};
