// The Japanese texts that more than one dialog shows: the sound-file chooser,
// the message boxes' caption, the fields' names and the refusal notices.
#pragma once

// Title of the sound-file chooser.
extern const char SoundFileDialogTitle[];

// The program's message-box caption.
extern const char MessageBoxCaption[];

// The names of the fields whose texts are checked, as their labels and group
// boxes show them, for the notice that names the field.
extern const char MessageFieldName[];
extern const char AlarmFileFieldName[];
extern const char ChimeFileFieldName[];

// The notices when what the user typed or chose cannot be kept in code page
// 932: a typed text and a typed sound path, with "%s" for the field's name,
// and a file chosen in the sound-file chooser.
extern const char TypedTextRefusalFormat[];
extern const char TypedPathRefusalFormat[];
extern const char ChosenPathNotHeldText[];
extern const char ChosenPathTooLongText[];
