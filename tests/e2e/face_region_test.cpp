// The real window's shape for each look at each size: the region the running
// clock has is the one the face code gives for the time it shows.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/local_time_win32.h"
#include "desktop/layered_probe_win32.h"
#include "e2e/e2e_support.h"
#include "face/face_layout.h"
#include "face/face_win32.h"
#include "support/face_region_win32.h"

namespace {

using testsupport::sameMinute;

class FaceRegion : public e2e::ClockTest {};

TEST_F(FaceRegion, EveryLookAtEverySize) {
    const char* names[] = {"Opaque", "Hatched", "Transparent", "Alpha"};
    for (uint16_t faceMode = 0; faceMode <= 3; ++faceMode) {
        for (int size = 1; size <= 3; ++size) {
            SCOPED_TRACE(std::string(names[faceMode]) + " at size " + std::to_string(size));
            std::string dir = e2e::freshFolder("face_region");
            ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini",
                                       e2e::iniText({"X=100", "Y=100", "SIZE=" + std::to_string(size), "MODE=0",
                                                     "TRANSPARENT=" + std::to_string(faceMode)})));
            // The window shows the time it started at; a start that straddles
            // a minute change is tried again.
            bool compared = false;
            for (int attempt = 0; attempt < 3 && !compared; ++attempt) {
                ClockTime before = readLocalTime();
                ASSERT_TRUE(start(dir));
                HRGN actual = CreateRectRgn(0, 0, 0, 0);
                ASSERT_NE(GetWindowRgn(clock.window, actual), ERROR);
                HRGN expected = testsupport::faceRegionAt(size, faceMode, 0, before);
                ClockTime after = readLocalTime();
                if (sameMinute(before, after)) {
                    compared = true;
                    EXPECT_TRUE(e2e::sameRegion(actual, expected)) << "at " << before.hour << ":" << before.minute;
                    RECT box;
                    GetRgnBox(actual, &box);
                    EXPECT_LE(box.right, faceWidth(size));
                    EXPECT_LE(box.bottom, faceHeight(size));
                    EXPECT_EQ(testsupport::readLayeredAttributes(clock.window).alpha, faceMode == Alpha ? 160 : 255);
                }
                DeleteObject(actual);
                DeleteObject(expected);
                EXPECT_EQ(closeAndWait(), 0);
            }
            EXPECT_TRUE(compared);
        }
    }
}

}  // namespace
