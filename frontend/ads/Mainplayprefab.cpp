#include "frontend/ads/Mainplayprefab.h"

#include "ads/Adscaller.h"
#include "platform/Engine.h"
#include "platform/NewRun.h"

bool Mainplayprefab::onetime = true;
static eng::NewRunHook resetMainplayprefab([] { Mainplayprefab::onetime = true; });

void Mainplayprefab::Awake() {
    // Cleared only at the first start, so two hooks created in one frame both instantiate it.
    if (onetime) eng::E().Instantiate(xml_Readerobj);
}

void Mainplayprefab::Start() {
    eng::E().time.SetTimeScale(1);
    if (onetime) {
        onetime = false;
        if (eng::E().device.platform == eng::RuntimePlatform::Android && Adscaller::instance)
            Adscaller::instance->show_smartbanner();
        return;
    }
    if (!Adscaller::instance) return;
    Adscaller::instance->show_smartbanner();
    Adscaller::instance->on_levelselection();
}
