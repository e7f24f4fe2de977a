// Reading and changing a dialog template in memory (the DLGTEMPLATE and
// DLGTEMPLATEEX layouts): its font, so that a property sheet's frame can take
// its pages' font, and its style, so that a dialog can be made hidden.
#pragma once
#include <cstddef>
#include <cstdint>

enum { TemplateFaceCapacity = 32 };  // UTF-16 units, terminator included

struct TemplateFont {
    uint16_t pointSize;
    char16_t face[TemplateFaceCapacity];
};

// The length in bytes of the template at `bytes`, read no further than
// `size` bytes; 0 when it does not fit in them or is not a template.
size_t dialogTemplateLength(const uint8_t* bytes, size_t size);

// The font the template names (DS_SETFONT set, face shorter than
// TemplateFaceCapacity); false when it names none.
bool readTemplateFont(const uint8_t* bytes, size_t size, TemplateFont& font);

// Rewrites the template in place to name `font`: the point size and face
// (a DLGTEMPLATEEX also gets the weight, italic flag and character set a
// DLGTEMPLATE's font is made with), the item templates after it moved to
// their new places, each on a 4-byte boundary as the system reads them.
// Only where DS_SETFONT is set, and only when the result is no longer than
// the template was (the buffer is known to hold that much). Returns whether
// it rewrote the template; otherwise the bytes stay as they are.
bool setTemplateFont(uint8_t* bytes, size_t size, const TemplateFont& font);

// The template at `bytes` (read no further than `size` bytes) rewritten as
// setTemplateFont does, into `out` of `outSize` bytes on a 4-byte boundary,
// where the face may also be longer than the template's: the items after it
// move on to their new boundaries. Returns the length written; with `out`
// null, the length it needs. 0 where the template names no font, is not
// whole, or does not fit in `out`; `out` is then not written.
size_t copyTemplateWithFont(const uint8_t* bytes, size_t size, const TemplateFont& font, uint8_t* out,
                            size_t outSize);

// Clears `bits` in the dialog's own style (not its items'), in place. Only
// in a whole template; otherwise false and the bytes stay as they are.
bool clearTemplateStyle(uint8_t* bytes, size_t size, uint32_t bits);
