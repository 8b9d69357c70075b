// SPDX-License-Identifier: MIT
#include "Accessible.h"

#include "SystemLibrary.h"

#include <oleacc.h>
#include <servprov.h>

#include <initializer_list>

// The interfaces are named by __uuidof: MinGW's oleacc library has IID_IAccessible
// as an entry of the DLL, not as the GUID itself.
namespace {

// The system's accessibility DLLs, loaded when a screen reader first asks rather
// than at every start: most runs never meet one, and each DLL costs start-up time.
struct TOleAcc
{
    decltype(&CreateStdAccessibleObject) CreateStd = nullptr;
    decltype(&LresultFromObject) Lresult = nullptr;
    decltype(&SysAllocStringLen) AllocString = nullptr;

    static const TOleAcc &Get()
    {
        static const TOleAcc loaded = Load();
        return loaded;
    }

private:
    template <typename T> static void Take(HMODULE module, const char *name, T &function)
    {
        if (module)
            function = reinterpret_cast<T>(reinterpret_cast<void *>(GetProcAddress(module, name)));
    }

    static TOleAcc Load()
    {
        TOleAcc api;
        const HMODULE oleacc = LoadSystemLibrary(L"oleacc.dll");
        const HMODULE oleaut = LoadSystemLibrary(L"oleaut32.dll");
        Take(oleacc, "CreateStdAccessibleObject", api.CreateStd);
        Take(oleacc, "LresultFromObject", api.Lresult);
        Take(oleaut, "SysAllocStringLen", api.AllocString);
        return api;
    }
};

// The system's object under another name: every call goes to it, except the name of
// the control itself.
//
// The system's object has more than IAccessible: IEnumVARIANT over its children,
// IOleWindow for its window and IServiceProvider for UI Automation's bridge, which a
// screen reader asks for. Of these, each one the system's object has, this object has
// too, passing its calls on, so that COM's rules of identity hold for them: whatever
// is asked of any of them comes back to this object, with the name, and IUnknown is
// always the same pointer. Any other interface the system's object has (as IAccIdentity
// on Windows) is handed on as the system's object's own: it is still there for a
// screen reader, but a query through it reaches the system's object, which speaks no
// name, and its IUnknown is the system object's. None of them names the control.
class TNamedAccessible final : public IAccessible,
                               public IEnumVARIANT,
                               public IOleWindow,
                               public IServiceProvider
{
public:
    TNamedAccessible(IAccessible *inner, std::wstring name)
        : inner(inner)
        , name(std::move(name))
    {
        inner->QueryInterface(__uuidof(IEnumVARIANT), reinterpret_cast<void **>(&innerChildren));
        inner->QueryInterface(__uuidof(IOleWindow), reinterpret_cast<void **>(&innerWindow));
        inner->QueryInterface(__uuidof(IServiceProvider),
                              reinterpret_cast<void **>(&innerServices));
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (IsEqualIID(iid, __uuidof(IUnknown)) || IsEqualIID(iid, __uuidof(IDispatch))
            || IsEqualIID(iid, __uuidof(IAccessible)))
            *object = static_cast<IAccessible *>(this);
        else if (IsEqualIID(iid, __uuidof(IEnumVARIANT)) && innerChildren)
            *object = static_cast<IEnumVARIANT *>(this);
        else if (IsEqualIID(iid, __uuidof(IOleWindow)) && innerWindow)
            *object = static_cast<IOleWindow *>(this);
        else if (IsEqualIID(iid, __uuidof(IServiceProvider)) && innerServices)
            *object = static_cast<IServiceProvider *>(this);
        else if (IsEqualIID(iid, __uuidof(IEnumVARIANT)) || IsEqualIID(iid, __uuidof(IOleWindow))
                 || IsEqualIID(iid, __uuidof(IServiceProvider)))
            return E_NOINTERFACE;
        else
            return inner->QueryInterface(iid, object);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&references)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&references);
        if (left == 0)
            delete this;
        return ULONG(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override
    {
        return inner->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo **info) override
    {
        return inner->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR *names, UINT count, LCID locale,
                                            DISPID *ids) override
    {
        return inner->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS *parameters, VARIANT *result, EXCEPINFO *exception,
                                     UINT *argumentError) override
    {
        return inner->Invoke(id, iid, locale, flags, parameters, result, exception, argumentError);
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *result) override
    {
        if (!result)
            return E_POINTER;
        if (child.vt == VT_I4 && child.lVal == CHILDID_SELF) {
            *result = TOleAcc::Get().AllocString(name.data(), UINT(name.size()));
            return *result ? S_OK : E_OUTOFMEMORY;
        }
        return inner->get_accName(child, result);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override
    {
        return inner->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long *count) override
    {
        return inner->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch **result) override
    {
        return inner->get_accChild(child, result);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR *result) override
    {
        return inner->get_accValue(child, result);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR *result) override
    {
        return inner->get_accDescription(child, result);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *result) override
    {
        return inner->get_accRole(child, result);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT *result) override
    {
        return inner->get_accState(child, result);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR *result) override
    {
        return inner->get_accHelp(child, result);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT child, long *topic) override
    {
        return inner->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR *result) override
    {
        return inner->get_accKeyboardShortcut(child, result);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *result) override
    {
        return inner->get_accFocus(result);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *result) override
    {
        return inner->get_accSelection(result);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR *result) override
    {
        return inner->get_accDefaultAction(child, result);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override
    {
        return inner->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long *left, long *top, long *width, long *height,
                                          VARIANT child) override
    {
        return inner->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT *result) override
    {
        return inner->accNavigate(direction, start, result);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT *result) override
    {
        return inner->accHitTest(x, y, result);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        return inner->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR value) override
    {
        return inner->put_accName(child, value);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return inner->put_accValue(child, value);
    }

    // IEnumVARIANT
    HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT *children, ULONG *fetched) override
    {
        return innerChildren->Next(count, children, fetched);
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override { return innerChildren->Skip(count); }
    HRESULT STDMETHODCALLTYPE Reset() override { return innerChildren->Reset(); }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT **copy) override
    {
        return innerChildren->Clone(copy);
    }

    // IOleWindow
    HRESULT STDMETHODCALLTYPE GetWindow(HWND *window) override
    {
        return innerWindow->GetWindow(window);
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL enter) override
    {
        return innerWindow->ContextSensitiveHelp(enter);
    }

    // IServiceProvider
    HRESULT STDMETHODCALLTYPE QueryService(REFGUID service, REFIID iid, void **object) override
    {
        return innerServices->QueryService(service, iid, object);
    }

private:
    ~TNamedAccessible()
    {
        for (IUnknown *part :
             std::initializer_list<IUnknown *>{innerChildren, innerWindow, innerServices})
            if (part)
                part->Release();
        inner->Release();
    }

    LONG references = 1;
    IAccessible *inner;
    IEnumVARIANT *innerChildren = nullptr;
    IOleWindow *innerWindow = nullptr;
    IServiceProvider *innerServices = nullptr;
    std::wstring name;
};

} // namespace

LRESULT NamedAccessibleObject(HWND window, WPARAM wParam, LPARAM lParam, const std::wstring &name)
{
    if (LONG(lParam) != LONG(OBJID_CLIENT))
        return 0;
    const TOleAcc &api = TOleAcc::Get();
    if (!api.CreateStd || !api.Lresult || !api.AllocString)
        return 0; // no screen-reader support here: the window's default answers
    IAccessible *standard = nullptr;
    if (FAILED(api.CreateStd(window, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void **>(&standard)))
        || !standard)
        return 0;
    auto *named = new TNamedAccessible(standard, name);
    const LRESULT result
        = api.Lresult(__uuidof(IAccessible), wParam, static_cast<IAccessible *>(named));
    named->Release();
    return result;
}
