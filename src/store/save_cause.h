// Why a save of the settings or alarm file failed, as the failed-save
// message names it, and the platform-free rule that tells it from the step
// that failed and the platform's error code.
#pragma once
#include <cstdint>

enum class SaveCause {
    Unknown,            // told as a folder the user may not write, as ever
    Held,               // another program holds the file open
    DiskFull,           // no room for the new file
    ReadOnlyFile,       // the file carries the read-only mark
    FolderNotWritable,  // the folder refuses the temporary file
    TooLarge,           // the file is over what the reader reads: never written over
};

struct SaveFailure {
    SaveCause cause;
    unsigned long long size;  // the file's size in bytes, for TooLarge
};

// The steps of a save where the platform can refuse: the read of the file
// (the settings' other keys are kept), the making of the temporary file
// beside it, the writing of its bytes, and putting it in the file's place.
enum class FileStep { Read, MakeTemporary, WriteTemporary, Replace };

// The cause of a refused step: `error` is the platform's error code (the
// numbers of Windows' GetLastError; 0 when there is none), `readOnlyFile`
// whether the file carries the read-only mark.
SaveCause saveCauseOf(FileStep step, uint32_t error, bool readOnlyFile);

// The failure of the last file operation that failed, noted by the file
// operations as they fail (store/file_io.h); the failed-save message reads
// it. The clock's files are read and written on its one thread.
void noteSaveFailure(SaveFailure failure);
void noteSaveFailure(FileStep step, uint32_t error, bool readOnlyFile);
void forgetSaveFailure();
SaveFailure lastSaveFailure();
