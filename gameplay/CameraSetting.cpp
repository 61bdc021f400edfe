/*
 * Overwrites the active vehicle camera's distance and height once; with no active camera it logs
 * an error and changes nothing.
 */
#include "gameplay/CameraSetting.h"

#include "platform/Trace.h"

void CameraSetting::Start() {
    rccCam = eng::VehicleCamera::Active();
    if (!rccCam) {
        eng::LogError("CameraSetting: no active vehicle camera in the scene");
        return;
    }
    rccCam->distance = TPSDistance;
    rccCam->height = TPSHeight;
}
