// The rule that tells why a save failed, from Windows' error codes: the same
// numbers on every platform, so that the host tests can hold it.
#include "store/save_cause.h"

namespace {

// Windows' error codes, by number, so that this file needs no platform header.
enum : uint32_t {
    ErrorAccessDenied = 5,
    ErrorWriteProtect = 19,
    ErrorSharingViolation = 32,
    ErrorLockViolation = 33,
    ErrorHandleDiskFull = 39,
    ErrorDiskFull = 112,
    ErrorUnableToRemoveReplaced = 1175,
};

const struct {
    uint32_t error;
    bool anyStep;  // otherwise only at `step`
    FileStep step;
    SaveCause cause;
} Causes[] = {
    {ErrorSharingViolation, true, FileStep::Read, SaveCause::Held},
    {ErrorLockViolation, true, FileStep::Read, SaveCause::Held},
    {ErrorUnableToRemoveReplaced, false, FileStep::Replace, SaveCause::Held},
    {ErrorDiskFull, true, FileStep::Read, SaveCause::DiskFull},
    {ErrorHandleDiskFull, true, FileStep::Read, SaveCause::DiskFull},
    // Refused on the temporary file: the folder takes no new file. Refused
    // on the file itself: its access is closed to the user.
    {ErrorAccessDenied, false, FileStep::MakeTemporary, SaveCause::FolderNotWritable},
    // A write-protected disk (a locked card, a read-only volume) takes no new file either.
    {ErrorWriteProtect, false, FileStep::MakeTemporary, SaveCause::FolderNotWritable},
    {ErrorAccessDenied, false, FileStep::Replace, SaveCause::ReadOnlyFile},
};

SaveFailure last = {SaveCause::Unknown, 0};

}  // namespace

SaveCause saveCauseOf(FileStep step, uint32_t error, bool readOnlyFile) {
    if (readOnlyFile && step != FileStep::Read) return SaveCause::ReadOnlyFile;
    for (const auto& c : Causes)
        if (c.error == error && (c.anyStep || c.step == step)) return c.cause;
    return SaveCause::Unknown;
}

void noteSaveFailure(SaveFailure failure) { last = failure; }

void noteSaveFailure(FileStep step, uint32_t error, bool readOnlyFile) {
    noteSaveFailure(SaveFailure{saveCauseOf(step, error, readOnlyFile), 0});
}

void forgetSaveFailure() { last = SaveFailure{SaveCause::Unknown, 0}; }

SaveFailure lastSaveFailure() { return last; }
