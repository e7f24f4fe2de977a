// Why a save failed, from the step that was refused and Windows' error code.
#include <gtest/gtest.h>

#include "store/save_cause.h"

namespace {

TEST(SaveCause, EachRefusalIsToldByItsStepAndError) {
    const struct {
        FileStep step;
        uint32_t error;
        bool readOnlyFile;
        SaveCause cause;
    } cases[] = {
        {FileStep::Read, 32, false, SaveCause::Held},  // ERROR_SHARING_VIOLATION
        {FileStep::Replace, 32, false, SaveCause::Held},
        {FileStep::Read, 33, false, SaveCause::Held},  // ERROR_LOCK_VIOLATION
        {FileStep::Replace, 1175, false, SaveCause::Held},  // ERROR_UNABLE_TO_REMOVE_REPLACED
        {FileStep::WriteTemporary, 112, false, SaveCause::DiskFull},  // ERROR_DISK_FULL
        {FileStep::WriteTemporary, 39, false, SaveCause::DiskFull},   // ERROR_HANDLE_DISK_FULL
        {FileStep::MakeTemporary, 112, false, SaveCause::DiskFull},
        {FileStep::Replace, 0, true, SaveCause::ReadOnlyFile},
        {FileStep::Replace, 5, false, SaveCause::ReadOnlyFile},  // ERROR_ACCESS_DENIED on the file
        {FileStep::MakeTemporary, 5, false, SaveCause::FolderNotWritable},
        {FileStep::MakeTemporary, 19, false, SaveCause::FolderNotWritable},  // ERROR_WRITE_PROTECT
        {FileStep::Replace, 19, false, SaveCause::Unknown},
        // A read-only file in a folder that takes no new file: the mark is
        // what the user can see and clear.
        {FileStep::MakeTemporary, 5, true, SaveCause::ReadOnlyFile},
        // Access refused to a read says nothing of the mark or the folder.
        {FileStep::Read, 5, false, SaveCause::Unknown},
        {FileStep::Read, 0, true, SaveCause::Unknown},
        {FileStep::WriteTemporary, 23, false, SaveCause::Unknown},  // ERROR_CRC
        {FileStep::Replace, 0, false, SaveCause::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(saveCauseOf(c.step, c.error, c.readOnlyFile), c.cause)
            << "step " << static_cast<int>(c.step) << ", error " << c.error << ", read-only " << c.readOnlyFile;
}

}  // namespace
