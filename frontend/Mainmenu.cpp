#include "frontend/Mainmenu.h"

#include "platform/NewRun.h"

eng::Ref<Mainmenu> Mainmenu::instance;
static eng::NewRunHook resetMainmenu([] { Mainmenu::instance = nullptr; });
