#include "frontend/ads/MenuAdLoader.h"

#include "ads/Adscaller.h"
#include "ads/ReaderXMLController.h"
#include "platform/Engine.h"

void EnableMenuAdLoader() {
    eng::E().time.SetTimeScale(1);
    if (Adscaller::instance) {
        Adscaller::instance->show_smartbanner();
        return;
    }
    auto& reader = ReaderXMLController::instance;
    if (!reader || reader->is_Available_adscallerobj) return;
    // Set first: a failure while the object is created must not lead to a second one.
    reader->is_Available_adscallerobj = true;
    reader->start_adscallerobj();
}
