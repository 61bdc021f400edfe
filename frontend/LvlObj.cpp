/*
 * Switches one level button between its states by pairing a click listener with the marks that
 * show. Each state first drops the listeners added by code, so marking a button again does not
 * stack a second action on one tap.
 */
#include "frontend/LvlObj.h"

#include "frontend/LvlSlct.h"
#include "platform/Trace.h"

void LvlObj::Lock() {
    btnLevel->onClick.RemoveAllListeners();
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
    btnLevel->onClick.RemoveAllListeners();
    btnLevel->onClick.AddListener(self<LvlObj>(),
                                  [me = self<LvlObj>()] { me->Grid()->Watch_Vedio(); });
    // All three marks go dark: this state has none of its own.
    SetMarks(false, false, false);
}

eng::Ref<LvlSlct> LvlObj::Grid() const {
    return grid_.assigned() ? grid_ : LvlSlct::instance;
}

void LvlObj::ListenToSelect(int index) {
    btnLevel->onClick.RemoveAllListeners();
    btnLevel->onClick.AddListener(self<LvlObj>(),
                                  [me = self<LvlObj>(), index] { me->Grid()->SelectLevel(index); });
}

void LvlObj::SetMarks(bool locked, bool playable, bool done) {
    lockobj->SetActive(locked);
    play->SetActive(playable);
    complete->SetActive(done);
}
