// The waiting snoozes without the platform: what a choice keeps, the limit of
// sixteen, the next one due, and a tick's look at them (due, put off, late
// after a sleep, dropped), across the millisecond counter's wrap.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "alerts/snooze.h"
#include "res/resource.h"

namespace {

// The tests pass in the counter's value themselves, so no timer runs and each moment is exact to
// the millisecond. addSnooze takes minutes and stores them as milliseconds after the start value;
// nextSnoozeDue tells how long until the soonest entry is due, and takeDueSnooze changes the list
// in place and hands out at most one snooze a call.
const uint32_t Minute = 60000;

TEST(Snooze, MenuCommandsGiveTheirMinutes) {
    // Zero minutes is the answer for a command that is no snooze, so a caller can tell the two
    // apart by the result alone.
    const struct {
        unsigned command, minutes;
    } cases[] = {{IDC_SNOOZE_5, 5}, {IDC_SNOOZE_10, 10}, {IDC_SNOOZE_30, 30}, {1, 0}, {2, 0}, {40104, 0}};
    for (const auto& c : cases) EXPECT_EQ(snoozeMinutesOf(c.command), c.minutes) << c.command;
}

TEST(Snooze, AddKeepsTerminatedCopiesOfItsFields) {
    SnoozeList list{};
    // Fields as the alarm file may hold them: full, with no terminator.
    char path[260], message[64];
    // With all 260 and 64 bytes filled, the entry needs room for one byte more than each field to
    // keep the whole text and still end it.
    std::memset(path, 'p', sizeof path);
    std::memset(message, 'm', sizeof message);
    ASSERT_TRUE(addSnooze(list, 1234, 10, path, sizeof path, message, sizeof message));
    // A null sound with size 0 is stored as an empty string. The 64 is the field's width, not the
    // text's length: the copy ends at the terminator after "short".
    ASSERT_TRUE(addSnooze(list, 99, 5, nullptr, 0, "short", 64));
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list.entries[0].since, 1234u);
    EXPECT_EQ(list.entries[0].waitMs, 10 * Minute);
    EXPECT_EQ(std::string(list.entries[0].sound), std::string(260, 'p'));
    EXPECT_EQ(std::string(list.entries[0].message), std::string(64, 'm'));
    EXPECT_STREQ(list.entries[1].sound, "") << "an alarm without a sound";
    EXPECT_STREQ(list.entries[1].message, "short");
}

TEST(Snooze, ASeventeenthIsRefusedWithNothingLost) {
    SnoozeList list{};
    // The start values run from 0 up by one millisecond, so at exactly five minutes only the first
    // entry is due and the take below frees a single place.
    for (int i = 0; i < SnoozeCapacity; ++i) {
        EXPECT_FALSE(snoozesFull(list));
        ASSERT_TRUE(addSnooze(list, uint32_t(i), 5, "a.wav", 6, "m", 2));
    }
    EXPECT_TRUE(snoozesFull(list));
    const SnoozeList before = list;
    // A refused add must leave the list as it was, so the whole struct is compared and not just
    // its count.
    EXPECT_FALSE(addSnooze(list, 77, 30, "b.wav", 6, "n", 2));
    EXPECT_EQ(std::memcmp(&before, &list, sizeof list), 0);
    // One gone off makes room again.
    Snooze fired;
    ASSERT_TRUE(takeDueSnooze(list, 5 * Minute, Minute, 0, &fired));
    EXPECT_EQ(fired.since, 0u);
    EXPECT_TRUE(addSnooze(list, 77, 30, "b.wav", 6, "n", 2));
}

TEST(Snooze, NextDueIsTheSoonestAcrossTheWrap) {
    const struct {
        const char* what;
        std::vector<std::pair<uint32_t, unsigned>> waiting;  // since, minutes
        uint32_t now;
        bool any;
        uint32_t due;
    } cases[] = {
        {"none waits", {}, 5000, false, 0},
        {"one, just chosen", {{1000, 5}}, 1000, true, 5 * Minute},
        {"the soonest of three", {{0, 30}, {60000, 5}, {120000, 10}}, 180000, true, 3 * Minute},
        {"chosen before the wrap, looked at after", {{0xFFFFF000u, 5}, {0, 30}}, 0x1000, true, 5 * Minute - 0x2000},
        {"one due already", {{0, 30}, {0, 5}}, 6 * Minute, true, 0},
    };
    // Time left is the wait less the time elapsed, taken in unsigned 32-bit arithmetic. From
    // 0xFFFFF000 to 0x1000 is 0x2000 ms across the wrap, which leaves 300000 - 8192 = 291808. A
    // wait already over gives 0, not a huge wrapped number.
    for (const auto& c : cases) {
        SnoozeList list{};
        for (const auto& w : c.waiting) ASSERT_TRUE(addSnooze(list, w.first, w.second, "", 1, "", 1));
        // A start value that no case expects, so a result left unwritten shows up. With no snooze
        // waiting only the return value is checked.
        uint32_t due = 12345;
        EXPECT_EQ(nextSnoozeDue(list, c.now, &due), c.any) << c.what;
        if (c.any) {
            EXPECT_EQ(due, c.due) << c.what;
        }
    }
}

// One tick over a list of snoozes chosen 1, 2, 3 ... in that order, each given
// as (since, wait in ms); what goes off, and what is left as (since, wait).
struct TakeCase {
    const char* what;
    std::vector<std::pair<uint32_t, uint32_t>> waiting;
    uint32_t now;
    uint32_t wait;  // until another alert is out of the way: 0 none is in it
    int fired;  // 1-based number of the one that went off, 0 none
    std::vector<std::pair<int, std::pair<uint32_t, uint32_t>>> left;  // number, (since, wait)
};

// A snooze put off is restarted: its start becomes the tick's time and its wait the delay still to
// come. Delays grow by 3000 ms in the order chosen, so with 1200 ms to wait for another alert the
// two due ones get 1200 and 4200. Entries not yet due keep their values.
TEST(Snooze, ATickTakesTheFirstDueAndPutsOffTheRest) {
    // The limit counts from the due time, not from the choice, and is inclusive. Chosen at 0 for
    // five minutes, a snooze still goes off at 65 minutes and is dropped one millisecond later.
    const uint32_t Late = 60 * Minute;
    const TakeCase cases[] = {
        {"not yet due", {{1000, 5 * Minute}}, 1000 + 5 * Minute - 1, 0, 0, {{1, {1000, 5 * Minute}}}},
        {"due to the millisecond", {{1000, 5 * Minute}}, 1000 + 5 * Minute, 0, 1, {}},
        {"due across the counter's wrap", {{0xFFFF0000u, 5 * Minute}}, 5 * Minute - 0x10000, 0, 1, {}},
        {"two due: the first chosen now, the second 3 s later",
         {{0, 10 * Minute}, {5 * Minute, 5 * Minute}, {0, 30 * Minute}},
         10 * Minute, 0, 1,
         {{2, {10 * Minute, 3000}}, {3, {0, 30 * Minute}}}},
        {"another alert goes off now: every due one waits its turn",
         {{0, 5 * Minute}, {0, 5 * Minute}}, 5 * Minute, 3000, 0,
         {{1, {5 * Minute, 3000}}, {2, {5 * Minute, 6000}}}},
        {"an alert 1.8 s ago: the first waits the rest of its spacing",
         {{0, 5 * Minute}, {0, 5 * Minute}}, 5 * Minute, 1200, 0,
         {{1, {5 * Minute, 1200}}, {2, {5 * Minute, 4200}}}},
        {"after the quick alarm put off in the same tick",
         {{0, 5 * Minute}, {0, 5 * Minute}}, 5 * Minute, 6000, 0,
         {{1, {5 * Minute, 6000}}, {2, {5 * Minute, 9000}}}},
        {"due during a sleep, back within the hour", {{0, 5 * Minute}}, 65 * Minute, 0, 1, {}},
        {"back after more than an hour: dropped, the next due goes off",
         {{0, 5 * Minute}, {10 * Minute, 10 * Minute}}, 65 * Minute + 1, 0, 2, {}},
        {"dropped while another alert takes the tick", {{0, 5 * Minute}}, 66 * Minute, 3000, 0, {}},
    };
    for (const TakeCase& c : cases) {
        SnoozeList list{};
        for (size_t i = 0; i < c.waiting.size(); ++i) {
            char message[8];
            snprintf(message, sizeof message, "%d", int(i + 1));
            // The number goes in as the message, the one field a tick leaves alone, so an entry
            // can be recognised after others before it are gone.
            ASSERT_TRUE(addSnooze(list, c.waiting[i].first, 0, "", 1, message, sizeof message));
            // addSnooze takes whole minutes but the cases give milliseconds, so the wait is set
            // directly. Entries are appended, so index i is the one just added.
            list.entries[i].waitMs = c.waiting[i].second;
        }
        Snooze fired{};
        const bool took = takeDueSnooze(list, c.now, Late, c.wait, &fired);
        EXPECT_EQ(took, c.fired != 0) << c.what;
        if (took) {
            EXPECT_EQ(std::atoi(fired.message), c.fired) << c.what;
        }
        // This has to stop the test on a mismatch, since the loop below indexes the entries by the
        // expected count.
        ASSERT_EQ(list.count, int(c.left.size())) << c.what;
        for (size_t i = 0; i < c.left.size(); ++i) {
            EXPECT_EQ(std::atoi(list.entries[i].message), c.left[i].first) << c.what << ": in the order chosen";
            EXPECT_EQ(list.entries[i].since, c.left[i].second.first) << c.what;
            EXPECT_EQ(list.entries[i].waitMs, c.left[i].second.second) << c.what;
        }
    }
}

}  // namespace
