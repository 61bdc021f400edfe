/*
 * Fills one picture slot from the promotion cache or, failing that, from the network. OnEnable
 * picks an entry from AdIDs::FullInst_list, derives the package from it and starts the coroutine
 * that obtains the picture and hands it to ShowPicture. The click handler uses the package
 * OnEnable stored, so the entry must be chosen before the button is pressed.
 */
#include "ads/FullScreen_IntersController.h"

#include "ads/AdIDs.h"
#include "ads/Adscaller.h"
#include "ads/PromoCache.h"
#include "platform/Engine.h"
#include "platform/WebRequest.h"

namespace {
constexpr int kTextureSize = 250;
}

void FullScreen_IntersController::OnEnable() {
    tex = eng::Texture{};
    tex.width = tex.height = kTextureSize;
    // Hidden until a picture has decoded, so no blank image covers the screen during a download.
    if (auto raw = gameObject().GetComponent<eng::RawImage>()) raw->SetEnabled(false);
    if (!AdIDs::checkAdIcon || !AdIDs::is_ParsingDone || AdIDs::Ads_Purchase) {
        eng::E().UnloadScene(kSceneName);
        return;
    }
    if (Adscaller::instance && Adscaller::instance->checkisrectangle)
        Adscaller::instance->hide_admob_mediumrectangle();
    const auto& list = AdIDs::FullInst_list;
    // With both flags set the index is random; with fullinters_firstload alone it stays 0. An
    // index outside the list, as with an empty list, gives an empty entry, and from that an empty
    // package and link.
    size_t index = 0;
    if (AdIDs::fullinters_firstload && AdIDs::fullinters_iterate)
        index = static_cast<size_t>(eng::E().random.Range(0, static_cast<int>(list.size())));
    else if (!AdIDs::fullinters_firstload)
        return;
    temp_iconurl = index < list.size() ? list[index] : std::string();
    temp_addpackage = promo::PackageOf(temp_iconurl).value_or("");
    StartCoroutine(LoadSave_Icon_Routine());
}

eng::Routine FullScreen_IntersController::LoadSave_Icon_Routine() {
    // Without a package name or a known suffix there is no path; the picture can still be
    // downloaded and shown, but it is not kept.
    auto path = promo::CachePath(temp_addpackage, AdIDs::fullinters_linkKey.value_or(""));
    // One decode per show: the cached file's, or the download's, which also decides its keeping.
    if (path && promo::LoadCached(*path, tex)) {
        ShowPicture(tex);
        co_return;
    }
    auto request = eng::WebGetChecked(promo::Get_link(temp_iconurl).value_or(""));
    co_await eng::WaitFor{request};
    eng::Texture downloaded;
    // A body that does not decode is no picture: it takes the error road, not the show.
    if (request->failed() || !promo::KeepDownload(path, request->body, downloaded).picture) {
        eng::Log("icon not find");
        gameObject().SetActive(false);
        co_return;
    }
    ShowPicture(downloaded);
}

void FullScreen_IntersController::ShowPicture(const eng::Texture& picture) {
    auto raw = gameObject().GetComponent<eng::RawImage>();
    if (!raw) return;
    raw->SetEnabled(true);
    raw->texture = picture;
}

void FullScreen_IntersController::on_ClickAdButton() {
    eng::E().device.OpenURL("market://details?id=" + temp_addpackage);
}

void FullScreen_IntersController::on_CloseButton() {
    eng::E().UnloadScene(kSceneName);
    if (Adscaller::instance) Adscaller::instance->show_smartbanner();
}
