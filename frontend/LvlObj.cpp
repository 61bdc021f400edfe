#include "frontend/LvlObj.h"

#include "frontend/LvlSlct.h"
#include "platform/Trace.h"

void LvlObj::Lock() {
    if (btnLevel) btnLevel->onClick.RemoveAllListeners();
    SetMarks(true, false, false);
}

void LvlObj::Complete(int index) {
    ListenToSelect(index);
    SetMarks(false, false, true);
}

void LvlObj::PlayAble(int index) {
    ListenToSelect(index);
    SetMarks(false, true, false);
}

void LvlObj::WatchVideoFun() {
    eng::Log("111");
    if (btnLevel) {
        btnLevel->onClick.RemoveAllListeners();
        btnLevel->onClick.AddListener(self<LvlObj>(), [] {
            if (LvlSlct::instance) LvlSlct::instance->Watch_Vedio();
        });
    }
    SetMarks(false, false, false);
}

void LvlObj::ListenToSelect(int index) {
    if (!btnLevel) return;
    btnLevel->onClick.RemoveAllListeners();
    // The grid is looked up at click time: the one created last takes the click.
    btnLevel->onClick.AddListener(self<LvlObj>(), [index] {
        if (LvlSlct::instance) LvlSlct::instance->SelectLevel(index);
    });
}

void LvlObj::SetMarks(bool locked, bool playable, bool done) {
    if (lockobj) lockobj->SetActive(locked);
    if (play) play->SetActive(playable);
    if (complete) complete->SetActive(done);
}
