// What a screen reader reads of a window: the name of its client or window
// object, through the platform's accessibility interface (oleacc).
#pragma once
#include <windows.h>
#include <oleacc.h>

#include <string>

namespace testsupport {

// The name of `window`'s object `objectId` (OBJID_CLIENT, OBJID_WINDOW) as
// get_accName(CHILDID_SELF) gives it; "<no object>" or "<no name>" when
// the platform gives none.
inline std::wstring accessibleName(HWND window, LONG objectId) {
    const bool comStarted = SUCCEEDED(CoInitialize(nullptr));
    std::wstring name = L"<no object>";
    IAccessible* object = nullptr;
    if (SUCCEEDED(AccessibleObjectFromWindow(window, static_cast<DWORD>(objectId), IID_IAccessible,
                                             reinterpret_cast<void**>(&object))) &&
        object) {
        VARIANT self;
        VariantInit(&self);
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR text = nullptr;
        const HRESULT hr = object->get_accName(self, &text);
        name = SUCCEEDED(hr) && text ? std::wstring(text, SysStringLen(text)) : L"<no name>";
        SysFreeString(text);
        object->Release();
    }
    if (comStarted) CoUninitialize();
    return name;
}

}  // namespace testsupport
