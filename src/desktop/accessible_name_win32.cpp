// The standard accessible object of a window with a name of the program's:
// a small object in front of it that answers the name itself and hands every
// other call on.
#include "desktop/accessible_name_win32.h"

#include <oleacc.h>

#include <cstdlib>
#include <new>

#include "common/system_dlls_win32.h"

namespace {

using CreateStdCall = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
using LresultCall = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
using AllocStringCall = BSTR(WINAPI*)(const OLECHAR*);

// oleacc and oleaut32 from the system folder, looked up at the first request:
// a clock nobody reads with a screen reader never loads them.
struct AccessibilityCalls {
    bool tried;
    CreateStdCall createStdAccessibleObject;
    LresultCall lresultFromObject;
    AllocStringCall sysAllocString;
};
AccessibilityCalls calls = {};

bool haveCalls() {
    AccessibilityCalls& c = calls;
    if (!c.tried) {
        c.tried = true;
        HMODULE oleacc = loadSystemLibrary(L"oleacc.dll");
        c.createStdAccessibleObject = systemFunction<CreateStdCall>(oleacc, "CreateStdAccessibleObject");
        c.lresultFromObject = systemFunction<LresultCall>(oleacc, "LresultFromObject");
        c.sysAllocString = systemFunction<AllocStringCall>(loadSystemLibrary(L"oleaut32.dll"), "SysAllocString");
    }
    return c.createStdAccessibleObject && c.lresultFromObject && c.sysAllocString;
}

long alive = 0;

// The name asked of CHILDID_SELF is ours; children (the face's panes) keep
// the standard answers.
bool isSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

enum { NameRoom = 256 };

class NamedAccessible final : public IAccessible, public IOleWindow {
public:
    NamedAccessible(IAccessible* standard, HWND window, AccessibleNameSource name)
        : standard_(standard), window_(window), name_(name) {
        InterlockedIncrement(&alive);
    }

    // IUnknown: the object is one COM identity for the interfaces it has
    // itself; the standard object's others (its children's enumeration) are
    // handed out as they are.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, IID_IAccessible))
            *out = static_cast<IAccessible*>(this);
        else if (IsEqualIID(iid, IID_IOleWindow))
            *out = static_cast<IOleWindow*>(this);
        else
            return standard_->QueryInterface(iid, out);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&refs_);
        if (left == 0) {
            standard_->Release();
            InterlockedDecrement(&alive);
            this->~NamedAccessible();
            free(this);
        }
        return static_cast<ULONG>(left);
    }

    // IOleWindow
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* out) override {
        if (!out) return E_POINTER;
        *out = window_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IDispatch: the standard object's would answer for itself, with the
    // window text for the name; clients call the interface directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
        if (!n) return E_POINTER;
        *n = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
        if (!isSelf(child)) return standard_->get_accName(child, out);
        if (!out) return E_POINTER;
        wchar_t name[NameRoom];
        name[0] = L'\0';
        name_(window_, name, NameRoom);
        name[NameRoom - 1] = L'\0';
        *out = calls.sysAllocString(name);
        return *out ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** p) override { return standard_->get_accParent(p); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* n) override { return standard_->get_accChildCount(n); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT c, IDispatch** d) override { return standard_->get_accChild(c, d); }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT c, BSTR* s) override { return standard_->get_accValue(c, s); }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT c, BSTR* s) override {
        return standard_->get_accDescription(c, s);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT c, VARIANT* r) override { return standard_->get_accRole(c, r); }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT c, VARIANT* s) override { return standard_->get_accState(c, s); }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT c, BSTR* s) override { return standard_->get_accHelp(c, s); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* f, VARIANT c, LONG* t) override {
        return standard_->get_accHelpTopic(f, c, t);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT c, BSTR* s) override {
        return standard_->get_accKeyboardShortcut(c, s);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* c) override { return standard_->get_accFocus(c); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* c) override { return standard_->get_accSelection(c); }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT c, BSTR* s) override {
        return standard_->get_accDefaultAction(c, s);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG f, VARIANT c) override { return standard_->accSelect(f, c); }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* x, LONG* y, LONG* w, LONG* h, VARIANT c) override {
        return standard_->accLocation(x, y, w, h, c);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG d, VARIANT s, VARIANT* e) override {
        return standard_->accNavigate(d, s, e);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* c) override { return standard_->accHitTest(x, y, c); }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT c) override { return standard_->accDoDefaultAction(c); }
    // The name is the program's: a client cannot set it.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT c, BSTR s) override { return standard_->put_accValue(c, s); }

private:
    ~NamedAccessible() = default;
    LONG refs_ = 1;
    IAccessible* standard_;
    HWND window_;
    AccessibleNameSource name_;
};

}  // namespace

LRESULT answerGetObject(HWND window, WPARAM wParam, LPARAM lParam, AccessibleNameSource name) {
    // lParam carries a LONG object id; on a 64-bit platform in a wider field.
    const LONG object = static_cast<LONG>(lParam);
    if ((object != OBJID_CLIENT && object != OBJID_WINDOW) || !name || !haveCalls())
        return DefWindowProcW(window, WM_GETOBJECT, wParam, lParam);
    IAccessible* standard = nullptr;
    if (FAILED(calls.createStdAccessibleObject(window, object, IID_IAccessible, reinterpret_cast<void**>(&standard))) ||
        !standard)
        return DefWindowProcW(window, WM_GETOBJECT, wParam, lParam);
    // The C runtime's allocation: the C++ one would bring in the runtime's
    // exception and thread support, with their ANSI imports.
    void* room = malloc(sizeof(NamedAccessible));
    NamedAccessible* named = room ? new (room) NamedAccessible(standard, window, name) : nullptr;
    if (!named) {
        standard->Release();
        return DefWindowProcW(window, WM_GETOBJECT, wParam, lParam);
    }
    // The result holds its own reference (a negative one is an error code,
    // and the platform's answer is then the default).
    const LRESULT result = calls.lresultFromObject(IID_IAccessible, wParam, static_cast<IAccessible*>(named));
    named->Release();
    return result > 0 ? result : DefWindowProcW(window, WM_GETOBJECT, wParam, lParam);
}

long namedAccessiblesAlive() { return alive; }
