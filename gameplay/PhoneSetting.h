#pragma once
// The in-game phone of free roam: dial pad, camera view and the seven travel destinations.
// Every operation is a phone button's handler.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Ui.h"

class PhoneSetting : public eng::Component {
  public:
    std::string dialpadtxt;  // digits dialled so far
    eng::Ref<eng::Text> displayText;
    eng::Ref<eng::Object> callbtn;
    eng::Ref<eng::Object> phone;
    eng::Ref<eng::Object> Homebtn;
    std::vector<eng::Ref<eng::Object>> home;  // the phone's screens; [24] is the camera screen
    eng::Ref<eng::RawImage> displayImage;
    eng::Ref<eng::Object> cameraToDisplay;  // the object of the camera the camera view shows
    eng::Ref<eng::Object> phoneset;         // the open phone panel
    eng::Ref<eng::Object> btnmobile;        // the button that opens the phone
    eng::Ref<eng::Object> playerHuman;      // moved when the player is on foot
    eng::Ref<eng::Object> beachPos, ParkingPlaza, Home, GasStation, Dockyard, RoofTop, Airport;
    // The last vehicle teleport: the frozen body and where it was put.
    eng::Ref<eng::Rigidbody> rigidBody;
    eng::Ref<eng::Object> DummyTarget;

    // Shows the call button; appends the digit while the number has at most 10 characters.
    void inputdial(std::string digit);
    void RemoveDigit();
    void Cameraview();
    void homefun();
    void GoTobeach() { GoTo(beachPos); }
    void GoToParkingPlaza() { GoTo(ParkingPlaza); }
    void GoToHome() { GoTo(Home); }
    void GoToGasStation() { GoTo(GasStation); }
    void GoToDockyard() { GoTo(Dockyard); }
    void GoToRoofTop() { GoTo(RoofTop); }
    void GoToAirport() { GoTo(Airport); }
    // Puts Target in front of the active camera (the vehicle's while driving, else the on-foot
    // one), facing where the camera looks, and shows it.
    void TeleportDummyCar(eng::Ref<eng::Object> Target);

  private:
    void GoTo(const eng::Ref<eng::Object>& destination);
    // The driven vehicle while one is shown, else the on-foot character.
    eng::Ref<eng::Object> MovedObject() const;
    void TeleportPlayer(eng::Object& player, eng::Object& target);
    // Releases the body frozen by the last vehicle teleport.
    void RbRepostion();
};
