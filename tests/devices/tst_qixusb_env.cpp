// SPDX-License-Identifier: MIT
// The library's first call reads QIXUSB_SIM from the environment that CTest
// sets; EXPECTED_ERROR is the discovery result that scenario must give.
#include "qixusb.h"

#include <QTest>

#include <cerrno>

class TestQixusbEnvironment : public QObject
{
    Q_OBJECT
private slots:
    void scenarioFromEnvironment()
    {
        const uint expected = qEnvironmentVariable("EXPECTED_ERROR").toUInt();
        errno = 0;
        const uint32_t index = ResolveDeviceIndex(QIXUSB_SINGLE_DEVICE);
        if (expected == 0) {
            QCOMPARE(index, 0u);
        } else {
            QCOMPARE(index, QIXUSB_NO_DEVICE);
            QCOMPARE(uint(errno), expected);
        }
    }
};

QTEST_APPLESS_MAIN(TestQixusbEnvironment)
#include "tst_qixusb_env.moc"
