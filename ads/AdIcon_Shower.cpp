/*
 * Shows one promotion icon from the cache or the web and swaps in further ones by timed
 * coroutines. OnEnable checks the settings and picks an entry; the load routines show a picture or
 * prepare the next one, and CallManageRoutine makes the swap and then lets switch_IconController
 * choose the next step. The temp_ fields hold the shown entry, the tempChild_ fields the next one,
 * and is_childimage tells that the next one is ready.
 */
#include "ads/AdIcon_Shower.h"

#include <exception>

#include "ads/AdIDs.h"
#include "ads/PromoCache.h"
#include "platform/Engine.h"
#include "platform/WebRequest.h"

namespace {
constexpr int kTextureSize = 250;
constexpr double kShowNextAfter = 2.5;  // real seconds into a rotation turn
constexpr double kTurnRest = 1.0;       // real seconds from the swap to the next switch step
constexpr double kCrossHidden = 10.0;   // game seconds
constexpr int kMissesBeforeRestart = 2;
constexpr int kNextIconPicks = 5;

// A missing entry counts as the empty string.
std::string IconEntry(size_t index) {
    return index < AdIDs::Iconlist.size() ? AdIDs::Iconlist[index] : std::string();
}
std::string PackageOf(const std::string& entry) {
    return promo::PackageOf(entry).value_or("");
}
std::optional<std::string> IconPath(const std::string& package) {
    return promo::CachePath(package, AdIDs::icon_linkKey.value_or(""));
}
size_t RandomIndex() {
    return static_cast<size_t>(eng::E().random.Range(0, static_cast<int>(AdIDs::Iconlist.size())));
}
}  // namespace

void AdIcon_Shower::OnEnable() {
    try {
        EnableSteps();
    } catch (const std::exception& e) {
        eng::Log(std::string("ex-") + e.what());
        Hide();
    }
}

// The raw image is switched off first and comes back only in ShowOnRawImage, so no old picture is
// seen while a new one loads. Clearing lastPackage_ makes the first icon after an enable come from
// its file or the web.
void AdIcon_Shower::EnableSteps() {
    tex = eng::Texture{};
    tex.width = tex.height = kTextureSize;
    lastPackage_.clear();
    if (auto raw = gameObject().GetComponent<eng::RawImage>()) raw->SetEnabled(false);
    if (AdIDs::Ads_Purchase) {
        Hide();
        return;
    }
    // With Check_AB off, a panel that has a cross is hidden, and one without goes on with
    // AdiconSwitch off; this class never sets that field back to true.
    if (!AdIDs::Check_AB) {
        AdiconSwitch = false;
        if (gameObject().FindChild("cross")) {
            Hide();
            return;
        }
    }
    if (AdIDs::is_ParsingDone && AdIDs::checkAdIcon && !AdIDs::Iconlist.empty()) {
        icon_Controller();
        switch_IconController();
    } else {
        Hide();
    }
}

void AdIcon_Shower::icon_Controller() {
    if (AdiconSwitch) {
        if (gameObject().childCount() > 0)
            adiconchild = gameObject().GetChild(0);
        else
            AdiconSwitch = false;
    }
    // A fully cached list allows a random pick. With only the first entry known to be cached,
    // entry 0 is taken; with neither, nothing is loaded here.
    if (AdIDs::icon_firstload && AdIDs::icon_iterate)
        temp_iconurl = IconEntry(RandomIndex());
    else if (AdIDs::icon_firstload)
        temp_iconurl = IconEntry(0);
    else
        return;
    temp_addpackage = PackageOf(temp_iconurl);
    loadicons();
}

void AdIcon_Shower::loadicons() {
    if (!AdiconSwitch) {
        StartCoroutine(LoadSave_Icon_Routine());
        return;
    }
    // Starting the next entry as a copy of the shown one gives loadnextimage something to differ
    // from. The copy must come first, because the child routine reads these fields when it starts.
    tempChild_iconurl = temp_iconurl;
    tempChild_addpackage = temp_addpackage;
    StartCoroutine(LoadSave_Icon_Routine());
    StartCoroutine(ChildObj_LoadSave_Icon_Routine());
    StartCoroutine(CallManageRoutine());
}

// The cache file is fixed when the routine starts: a rotation that changes the shared fields
// during the download must not file this icon's bytes under another app's name.
eng::Routine AdIcon_Shower::LoadSave_Icon_Routine() {
    const std::string entry = temp_iconurl, package = temp_addpackage;
    auto path = IconPath(package);
    if (path && CachedPicture(package, *path, tex)) {
        ShowOnRawImage(tex);
        co_return;
    }
    auto request = eng::WebGetChecked(promo::Get_link(entry).value_or(""));
    co_await eng::WaitFor{request};
    eng::Texture downloaded;
    // A decoded picture is enough here even if it could not be written to the cache; the
    // preloading routine asks for kept instead.
    if (request->failed() || !promo::KeepDownload(path, request->body, downloaded).picture) {
        eng::Log("icon not find");
        Hide();
        co_return;
    }
    Remember(package, downloaded);
    ShowOnRawImage(downloaded);
}

eng::Routine AdIcon_Shower::ChildObj_LoadSave_Icon_Routine() {
    const std::string entry = tempChild_iconurl, package = tempChild_addpackage;
    auto path = IconPath(package);
    eng::Texture picture;
    if (path && CachedPicture(package, *path, picture)) {
        is_childimage = true;
        co_return;
    }
    auto request = eng::WebGetChecked(promo::Get_link(entry).value_or(""));
    co_await eng::WaitFor{request};
    // Without a file to keep it in, the next icon could not be shown from the cache either.
    if (request->failed() || !promo::KeepDownload(path, request->body, picture).kept) {
        eng::Log("icon not find");
        if (adiconchild) adiconchild->SetActive(false);
        is_childimage = false;
        co_return;
    }
    Remember(package, picture);
    is_childimage = true;
}

bool AdIcon_Shower::CachedPicture(const std::string& package, const std::string& path,
                                  eng::Texture& into) {
    // An empty package never matches, since empty text stands both for nothing remembered and for
    // an entry without a package name.
    if (!lastPackage_.empty() && package == lastPackage_) {
        into.width = lastPicture_.width;
        into.height = lastPicture_.height;
        return true;
    }
    if (!promo::LoadCached(path, into)) return false;
    Remember(package, into);
    return true;
}

void AdIcon_Shower::Remember(const std::string& package, const eng::Texture& picture) {
    lastPackage_ = package;
    lastPicture_ = picture;
}

// The swap comes at 2.5 s and the next step at 3.5 s. After a swap is_childimage stays true in
// between, which is how switch_IconController knows to preload another icon.
eng::Routine AdIcon_Shower::CallManageRoutine() {
    co_await eng::WaitForSecondsRealtime{kShowNextAfter};
    if (is_childimage) {
        temp_iconurl = tempChild_iconurl;
        temp_addpackage = tempChild_addpackage;
        StartCoroutine(LoadSave_Icon_Routine());
    }
    co_await eng::WaitForSecondsRealtime{kTurnRest};
    switch_IconController();
}

// A ready icon sets loopturn back to 0. Otherwise two misses only raise it, from 0 to 1 to 2, and
// the third stops the running coroutines and picks anew.
void AdIcon_Shower::switch_IconController() {
    if (is_childimage) {
        loopturn = 0;
        loadnextimage();
    } else if (loopturn < kMissesBeforeRestart) {
        ++loopturn;
    } else {
        StopAllCoroutines();
        loopturn = 0;
        loadnextimage();
    }
}

void AdIcon_Shower::loadnextimage() {
    is_childimage = false;
    const std::string remembered = tempChild_iconurl;
    // Up to five draws look for an entry other than the last one; if all five give the same entry,
    // as a one-entry list can, it is kept.
    for (int i = 0; i < kNextIconPicks; ++i) {
        tempChild_iconurl = IconEntry(RandomIndex());
        if (tempChild_iconurl != remembered) break;
    }
    tempChild_addpackage = PackageOf(tempChild_iconurl);
    StartCoroutine(ChildObj_LoadSave_Icon_Routine());
    StartCoroutine(CallManageRoutine());
}

void AdIcon_Shower::ShowOnRawImage(const eng::Texture& picture) {
    auto raw = gameObject().GetComponent<eng::RawImage>();
    if (!raw) return;
    raw->SetEnabled(true);
    raw->texture = picture;
}

void AdIcon_Shower::Hide() {
    gameObject().SetActive(false);
}

void AdIcon_Shower::on_Icon_Click() {
    eng::Log("icon" + temp_addpackage);
    eng::E().device.OpenURL("market://details?id=" + temp_addpackage);
}

void AdIcon_Shower::OnCrossbtn() {
    // A second press while the panel is hidden must not schedule another return.
    if (!gameObject().activeInHierarchy()) return;
    Hide();
    Invoke("On_nowObject", kCrossHidden, &AdIcon_Shower::On_nowObject);
}

void AdIcon_Shower::On_nowObject() {
    gameObject().SetActive(true);
}
