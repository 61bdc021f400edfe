/*
 * Works through two lists of promotion entries and brings their pictures into the cache. Start
 * begins both chains; ChainStep picks the current entry, LoadSaveEntry finds or downloads it, and
 * EntryDone moves the index on and calls ChainStep again. Both chains run the same code, with a
 * Chain of pointers choosing the list, index and flags. The object is destroyed once both
 * loadercheck flags are true.
 */
#include "ads/AdIcon_Loader.h"

#include "ads/AdIDs.h"
#include "ads/PromoCache.h"
#include "platform/Engine.h"
#include "platform/WebRequest.h"

// Static storage matters: LoadSaveEntry holds its Chain by reference across a co_await, so the
// Chain must outlive the wait.
const AdIcon_Loader::Chain AdIcon_Loader::kIcons{&AdIDs::Iconlist,
                                                 &AdIcon_Loader::iterateicon,
                                                 &AdIcon_Loader::temp_iconlink,
                                                 &AdIcon_Loader::icon_linkKey,
                                                 &AdIDs::icon_firstload,
                                                 &AdIDs::icon_iterate,
                                                 &AdIDs::icon_loadercheck};
const AdIcon_Loader::Chain AdIcon_Loader::kFullScreen{&AdIDs::FullInst_list,
                                                      &AdIcon_Loader::iteratefullinters,
                                                      &AdIcon_Loader::temp_fullinterslink,
                                                      &AdIcon_Loader::fullinters_linkKey,
                                                      &AdIDs::fullinters_firstload,
                                                      &AdIDs::fullinters_iterate,
                                                      &AdIDs::fullinters_loadercheck};

void AdIcon_Loader::Start() {
    eng::E().DontDestroyOnLoad(gameObject());
    icon_linkKey = promo::kIconSuffix;
    fullinters_linkKey = promo::kFullScreenSuffix;
    ChainStep(kIcons);
    ChainStep(kFullScreen);
}

// With three entries, indexes 0, 1 and 2 each start a routine and index 3 sets iterate and
// loadercheck. An empty or switched-off list sets loadercheck alone, so iterate still means that a
// whole list was cached.
void AdIcon_Loader::ChainStep(const Chain& chain) {
    const auto& list = *chain.list;
    if (!AdIDs::checkAdIcon || list.empty()) {
        *chain.loadercheck = true;
    } else if (this->*chain.index >= static_cast<int>(list.size())) {
        *chain.iterate = true;
        *chain.loadercheck = true;
    } else {
        this->*chain.temp = list[static_cast<size_t>(this->*chain.index)];
        StartCoroutine(LoadSaveEntry(chain));
        return;
    }
    FinishWhenBothDone();
}

eng::Routine AdIcon_Loader::LoadSaveEntry(const Chain& chain) {
    const std::string entry = this->*chain.temp;
    auto package = promo::PackageOf(entry);
    auto path = package ? promo::CachePath(*package, this->*chain.suffix) : std::nullopt;
    if (!path) {  // no file name to keep it under: nothing is downloaded
        eng::Log("Icon not find.");
        co_return;
    }
    eng::Texture picture;  // only whether it decodes matters here
    if (promo::LoadCached(*path, picture)) {
        EntryDone(chain);
        co_return;
    }
    auto request = eng::WebGetChecked(promo::Get_link(entry).value_or(""));
    co_await eng::WaitFor{request};
    // Bytes that are no image (an error page) or cannot be kept count as a failed download.
    if (request->failed() || !promo::KeepDownload(path, request->body, picture).kept) {
        // Returning without EntryDone leaves the index and loadercheck as they are, so this chain
        // stops here and the object stays alive.
        eng::Log("Icon not find.");
        co_return;
    }
    EntryDone(chain);
}

void AdIcon_Loader::EntryDone(const Chain& chain) {
    // Entry 0 alone is enough for the icon panel to start, so it is reported before the rest of
    // the list is done.
    if (this->*chain.index == 0) *chain.firstload = true;
    ++(this->*chain.index);
    ChainStep(chain);
}

void AdIcon_Loader::FinishWhenBothDone() {
    if (!AdIDs::icon_loadercheck || !AdIDs::fullinters_loadercheck) return;
    StopAllCoroutines();
    eng::E().Destroy(gameObject());
}
