// Which face the program's dialogs are made in. Their templates name
// "ＭＳ Ｐゴシック" at 9 points; where that face is not installed (a Windows
// without the Japanese fonts, a bare Wine), the platform makes them in what it
// substitutes, which may be too wide for the labels or have no Japanese
// glyphs at all. The dialogs then take the first installed of the Japanese
// user-interface faces, at the template's point size, else the system's
// default GUI font.
#pragma once
#include "dialogs/dialog_template.h"

enum { FallbackFaceCount = 3 };
// In the order they are taken.
extern const char16_t* const FallbackDialogFaces[FallbackFaceCount];

// Whether the platform has a face installed.
using FaceInstalled = bool (*)(const char16_t* face, void* context);

// The face a dialog whose template names `templateFace` is made in, into
// `face`; `defaultGuiFace` is the system's default GUI font's. False when the
// template's face stands: it is installed, or nothing can be taken in its
// place (a face that does not fit a template, or the template's own).
bool fallbackDialogFace(const char16_t* templateFace, FaceInstalled installed, void* context,
                        const char16_t* defaultGuiFace, char16_t (&face)[TemplateFaceCapacity]);
