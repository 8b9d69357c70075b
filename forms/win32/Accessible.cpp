// SPDX-License-Identifier: MIT
// The controls' accessible objects, through MSAA.
#include "Accessible.h"

#include "SystemLibrary.h"

#include <oleacc.h>
#include <servprov.h>

#include <initializer_list>

// The interfaces are named by __uuidof: MinGW's oleacc library has IID_IAccessible
// as an entry of the DLL, not as the GUID itself.
namespace {

// A function of a DLL loaded at run time, or none.
template <typename T> void Take(HMODULE module, const char *name, T &function)
{
    if (module)
        function = reinterpret_cast<T>(reinterpret_cast<void *>(GetProcAddress(module, name)));
}

// The system's accessibility DLLs, loaded when a screen reader first asks rather
// than at every start: most runs never meet one, and each DLL costs start-up time.
struct TOleAcc
{
    decltype(&CreateStdAccessibleObject) CreateStd = nullptr;
    decltype(&LresultFromObject) Lresult = nullptr;
    decltype(&SysAllocStringLen) AllocString = nullptr;
    decltype(&SysFreeString) FreeString = nullptr;

    static const TOleAcc &Get()
    {
        static const TOleAcc loaded = Load();
        return loaded;
    }

private:
    static TOleAcc Load()
    {
        TOleAcc api;
        const HMODULE oleacc = LoadSystemLibrary(L"oleacc.dll");
        const HMODULE oleaut = LoadSystemLibrary(L"oleaut32.dll");
        Take(oleacc, "CreateStdAccessibleObject", api.CreateStd);
        Take(oleacc, "LresultFromObject", api.Lresult);
        Take(oleaut, "SysAllocStringLen", api.AllocString);
        Take(oleaut, "SysFreeString", api.FreeString);
        return api;
    }
};

// UI Automation's notification, from Windows 10 1709, loaded at the first
// announcement. The provider is the one the system makes for any window; only
// IUnknown's Release is called on it, so that no UI Automation header is needed.
struct TUiAutomation
{
    // NotificationKind_ActionCompleted, NotificationProcessing_MostRecent
    static constexpr int ActionCompleted = 2;
    static constexpr int MostRecent = 3;

    BOOL(WINAPI *ClientsAreListening)() = nullptr;
    HRESULT(WINAPI *HostProviderFromHwnd)(HWND, IUnknown **) = nullptr;
    HRESULT(WINAPI *RaiseNotificationEvent)(IUnknown *, int, int, BSTR, BSTR) = nullptr;

    static const TUiAutomation &Get()
    {
        static const TUiAutomation loaded = Load();
        return loaded;
    }

private:
    static TUiAutomation Load()
    {
        TUiAutomation api;
        const HMODULE core = LoadSystemLibrary(L"uiautomationcore.dll");
        Take(core, "UiaClientsAreListening", api.ClientsAreListening);
        Take(core, "UiaHostProviderFromHwnd", api.HostProviderFromHwnd);
        Take(core, "UiaRaiseNotificationEvent", api.RaiseNotificationEvent);
        return api;
    }
};

// The system's object under another name: every call goes to it, except what the
// program says of the control itself: its name, and where it gives them, its role
// and its description.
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
    TNamedAccessible(IAccessible *inner, std::wstring name, long role, std::wstring description)
        : inner(inner)
        , name(std::move(name))
        , role(role)
        , description(std::move(description))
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
        if (Self(child) && !name.empty())
            return Give(name, result);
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
        if (!result)
            return E_POINTER;
        if (Self(child) && !description.empty())
            return Give(description, result);
        return inner->get_accDescription(child, result);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *result) override
    {
        if (!result)
            return E_POINTER;
        if (Self(child) && role != 0) {
            result->vt = VT_I4;
            result->lVal = role;
            return S_OK;
        }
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

    static bool Self(const VARIANT &child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }
    static HRESULT Give(const std::wstring &text, BSTR *result)
    {
        *result = TOleAcc::Get().AllocString(text.data(), UINT(text.size()));
        return *result ? S_OK : E_OUTOFMEMORY;
    }

    LONG references = 1;
    IAccessible *inner;
    IEnumVARIANT *innerChildren = nullptr;
    IOleWindow *innerWindow = nullptr;
    IServiceProvider *innerServices = nullptr;
    std::wstring name;
    long role;
    std::wstring description;
};

} // namespace

LRESULT NamedAccessibleObject(HWND window, WPARAM wParam, LPARAM lParam, const std::wstring &name)
{
    return AccessibleObject(window, wParam, lParam, name, 0, {});
}

LRESULT AccessibleObject(HWND window, WPARAM wParam, LPARAM lParam, const std::wstring &name, long role,
                         const std::wstring &description)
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
    auto *named = new TNamedAccessible(standard, name, role, description);
    const LRESULT result
        = api.Lresult(__uuidof(IAccessible), wParam, static_cast<IAccessible *>(named));
    named->Release();
    return result;
}

namespace {

// UI Automation's LiveSetting property and its value Polite.
constexpr GUID LiveSetting{0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr long Polite = 1;

} // namespace

bool MarkLiveRegion(HWND notice)
{
    IAccPropServices *services = SystemAccPropServices();
    if (!services)
        return false;
    VARIANT polite{};
    polite.vt = VT_I4;
    polite.lVal = Polite;
    const bool marked
        = SUCCEEDED(services->SetHwndProp(notice, DWORD(OBJID_CLIENT), CHILDID_SELF, LiveSetting, polite));
    services->Release();
    return marked;
}

void UnmarkLiveRegion(HWND notice)
{
    if (IAccPropServices *services = SystemAccPropServices()) {
        const MSAAPROPID properties[]{LiveSetting};
        services->ClearHwndProps(notice, DWORD(OBJID_CLIENT), CHILDID_SELF, properties, 1);
        services->Release();
    }
}

void AnnounceToReaders(HWND window, HWND notice, const std::wstring &text)
{
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, notice, OBJID_CLIENT, CHILDID_SELF);

    const TUiAutomation &uia = TUiAutomation::Get();
    const TOleAcc &ole = TOleAcc::Get();
    if (!uia.ClientsAreListening || !uia.HostProviderFromHwnd || !uia.RaiseNotificationEvent
        || !ole.AllocString || !ole.FreeString || !uia.ClientsAreListening())
        return;
    IUnknown *provider = nullptr;
    if (FAILED(uia.HostProviderFromHwnd(window, &provider)) || !provider)
        return;
    static const std::wstring activity = L"setclass-report";
    BSTR said = ole.AllocString(text.data(), UINT(text.size()));
    BSTR kind = ole.AllocString(activity.data(), UINT(activity.size()));
    if (said && kind)
        uia.RaiseNotificationEvent(provider, TUiAutomation::ActionCompleted, TUiAutomation::MostRecent,
                                   said, kind);
    ole.FreeString(said);
    ole.FreeString(kind);
    provider->Release();
}
