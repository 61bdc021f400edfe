#pragma once
#include <string>

// Sends one of the game's plain analytics events and echoes it to the log, only when the
// analytics service is ready (AdIDs::Check_Firebase); otherwise nothing happens.
void SendGameEvent(const std::string& name);
