#include "ads/Adscaller.h"

#include "platform/NewRun.h"

eng::Ref<Adscaller> Adscaller::instance;
static eng::NewRunHook resetAdscaller([] { Adscaller::instance = nullptr; });

void Adscaller::on_GP_AD() {}
void Adscaller::on_pause_AD() {}
void Adscaller::on_exit_AD() {}
void Adscaller::on_levelselection() {}
void Adscaller::moreapps_Link() {}
void Adscaller::rateus_Link() {}
